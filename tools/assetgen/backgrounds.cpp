// Background layers. The sky is the game's clear colour, so every layer keeps
// its sky part pure black (transparent) and shows only land: the far layer
// (fon/fon1.png, a quarter of the camera's movement) has distant mountains
// and hills, the near layers (half the movement) hills, woods and ruins.
// Large areas are plain vertical gradients, which keep the files small.
#include <cmath>

#include "canvas.h"
#include "paint_kit.h"
#include "painters.h"

namespace assetgen {

namespace {
using namespace paint;
using namespace paint::palette;

// A rolling skyline: a sum of sines with the given wavelengths and phases.
struct Wave {
  double amplitude, wavelength, phase;
};

template <std::size_t N>
double skyline(double x, double base, const Wave (&waves)[N]) {
  double y = base;
  for (const Wave& w : waves) y += w.amplitude * std::sin(2 * M_PI * x / w.wavelength + w.phase);
  return y;
}

// Fills the land below a skyline with a vertical gradient, inks its top edge
// and lights the crest.
template <std::size_t N>
void hill(cairo_t* cr, int width, int height, double base, const Wave (&waves)[N], Colour top, Colour bottom,
          double rim) {
  cairo_move_to(cr, -2, height + 2);
  for (double x = -2; x <= width + 2; x += 3) cairo_line_to(cr, x, skyline(x, base, waves));
  cairo_line_to(cr, width + 2, height + 2);
  cairo_close_path(cr);
  setLinear(cr, 0, base - 60, 0, height, top, bottom);
  cairo_fill(cr);
  cairo_move_to(cr, -2, skyline(-2, base, waves) + rim * 1.2);
  for (double x = -2; x <= width + 2; x += 3) cairo_line_to(cr, x, skyline(x, base, waves) + rim * 1.2);
  strokeColour(cr, lighter(top, 0.35), rim);
  cairo_move_to(cr, -2, skyline(-2, base, waves));
  for (double x = -2; x <= width + 2; x += 3) cairo_line_to(cr, x, skyline(x, base, waves));
  strokeColour(cr, darker(top, 0.55), rim);
}

// A round-topped tree standing on a skyline point.
void roundTree(cairo_t* cr, double x, double ground, double size, Colour leaf, Colour trunk) {
  cairo_rectangle(cr, x - size * 0.08, ground - size * 0.9, size * 0.16, size * 0.95);
  setColour(cr, trunk);
  cairo_fill_preserve(cr);
  strokeColour(cr, darker(trunk, 0.5), 1.6);
  const double blobs[][3] = {{0, -1.05, 0.42}, {-0.3, -0.8, 0.32}, {0.3, -0.82, 0.33}, {0, -0.7, 0.3}};
  for (const auto& b : blobs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + b[0] * size, ground + b[1] * size, b[2] * size, 0, 2 * M_PI);
  }
  strokeColour(cr, darker(leaf, 0.55), 3.2);
  for (const auto& b : blobs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + b[0] * size, ground + b[1] * size, b[2] * size, 0, 2 * M_PI);
  }
  setLinear(cr, 0, ground - size * 1.5, 0, ground - size * 0.4, lighter(leaf, 0.2), darker(leaf, 0.15));
  cairo_fill(cr);
  cairo_arc(cr, x - size * 0.12, ground - size * 1.15, size * 0.2, M_PI * 1.05, M_PI * 1.6);
  strokeColour(cr, withAlpha(lighter(leaf, 0.5), 0.8), 2.0);
}

void pineTree(cairo_t* cr, double x, double ground, double size, Colour leaf) {
  cairo_rectangle(cr, x - size * 0.05, ground - size * 0.25, size * 0.1, size * 0.3);
  setColour(cr, hex(0x5a3a24));
  cairo_fill(cr);
  for (int tier = 0; tier < 3; ++tier) {
    const double top = ground - size * (1.05 - tier * 0.25), bottom = ground - size * (0.55 - tier * 0.2);
    const double half = size * (0.17 + tier * 0.07);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + half, bottom);
    cairo_line_to(cr, x - half, bottom);
    cairo_close_path(cr);
    setLinear(cr, x - half, 0, x + half, 0, lighter(leaf, 0.12), darker(leaf, 0.2));
    cairo_fill_preserve(cr);
    strokeColour(cr, darker(leaf, 0.55), 2.0);
  }
}

// A puffy cloud drawn into the far layer's sky (opaque, so it keys cleanly).
void cloud(cairo_t* cr, double x, double y, double s) {
  const double blobs[][3] = {
      {-1.0, 0.1, 0.55}, {-0.35, -0.25, 0.75}, {0.45, -0.15, 0.65}, {1.05, 0.15, 0.45}, {0.1, 0.2, 0.6}};
  for (const auto& b : blobs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + b[0] * s, y + b[1] * s, b[2] * s, 0, 2 * M_PI);
  }
  strokeColour(cr, hex(0x4a78c8), 3.0);
  for (const auto& b : blobs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + b[0] * s, y + b[1] * s, b[2] * s, 0, 2 * M_PI);
  }
  setLinear(cr, 0, y - s, 0, y + s * 0.8, kWhite, hex(0xc6dcfa));
  cairo_fill(cr);
}

// A mountain: two faces split at the ridge, a snow cap with a ragged edge.
void mountain(cairo_t* cr, double peakX, double peakY, double baseY, double halfW, Colour c) {
  const double lx = peakX - halfW, rx = peakX + halfW;
  cairo_move_to(cr, lx, baseY);
  cairo_curve_to(cr, lx + halfW * 0.5, baseY - (baseY - peakY) * 0.5, peakX - halfW * 0.2, peakY + 10, peakX, peakY);
  cairo_curve_to(cr, peakX + halfW * 0.25, peakY + 12, rx - halfW * 0.5, baseY - (baseY - peakY) * 0.45, rx, baseY);
  cairo_close_path(cr);
  setLinear(cr, 0, peakY, 0, baseY, lighter(c, 0.1), darker(c, 0.12));
  cairo_fill_preserve(cr);
  strokeColour(cr, darker(c, 0.45), 2.5);
  // Shadowed right face.
  cairo_move_to(cr, peakX, peakY);
  cairo_curve_to(cr, peakX + halfW * 0.1, peakY + (baseY - peakY) * 0.4, peakX - halfW * 0.1,
                 peakY + (baseY - peakY) * 0.7, peakX + halfW * 0.1, baseY);
  cairo_line_to(cr, rx, baseY);
  cairo_curve_to(cr, rx - halfW * 0.5, baseY - (baseY - peakY) * 0.45, peakX + halfW * 0.25, peakY + 12, peakX, peakY);
  cairo_close_path(cr);
  setColour(cr, withAlpha(darker(c, 0.35), 0.45));
  cairo_fill(cr);
  // Snow.
  const double snowY = peakY + (baseY - peakY) * 0.28;
  const double sw = halfW * 0.33;
  cairo_move_to(cr, peakX, peakY);
  cairo_curve_to(cr, peakX + sw * 0.4, peakY + 8, peakX + sw * 0.8, snowY - 14, peakX + sw, snowY - 6);
  cairo_line_to(cr, peakX + sw * 0.55, snowY);
  cairo_line_to(cr, peakX + sw * 0.2, snowY - 10);
  cairo_line_to(cr, peakX - sw * 0.15, snowY + 2);
  cairo_line_to(cr, peakX - sw * 0.5, snowY - 8);
  cairo_line_to(cr, peakX - sw * 0.95, snowY - 2);
  cairo_curve_to(cr, peakX - sw * 0.7, snowY - 18, peakX - sw * 0.3, peakY + 10, peakX, peakY);
  cairo_close_path(cr);
  setLinear(cr, 0, peakY, 0, snowY, kWhite, hex(0xd8e4ff));
  cairo_fill_preserve(cr);
  strokeColour(cr, darker(c, 0.3), 1.6);
}

// Far layer: clouds, a mountain range, then two bands of distant hills
// reaching the bottom of the picture.
void paintFarLayer(cairo_t* cr, int w, int h) {
  Rng rng(1190);
  for (int i = 0; i < 6; ++i)
    cloud(cr, 120 + i * 230 + rng.uniform(-40, 40), 90 + rng.uniform(0, 140), rng.uniform(34, 56));
  const Colour rock = hex(0x8e9ce0);
  for (int i = 0; i < 9; ++i) {
    const double px = 40 + i * 165 + rng.uniform(-30, 30);
    mountain(cr, px, 330 + rng.uniform(-40, 60), 640, 150 + rng.uniform(0, 60),
             mix(rock, hex(0xa49ad8), rng.uniform(0, 1)));
  }
  const Wave far[] = {{26, 520, 0.3}, {14, 230, 1.7}, {6, 97, 0.5}};
  hill(cr, w, h, 560, far, hex(0x86c8b4), hex(0x5a9a98), 3);
  const Wave nearer[] = {{30, 640, 2.1}, {12, 260, 0.4}, {5, 110, 2.6}};
  hill(cr, w, h, 690, nearer, hex(0x6cb894), hex(0x3e7a78), 3);
  Rng trees(1191);
  for (double x = 20; x < w; x += trees.uniform(40, 110))
    pineTree(cr, x, skyline(x, 690, nearer) + 10, trees.uniform(40, 60), hex(0x3e8a6e));
}

// Near layer, meadow: rolling hills with round trees.
void paintMeadow(cairo_t* cr, int w, int h, std::uint64_t seed, Colour grass) {
  Rng rng(seed);
  const Wave back[] = {{40, 700, rng.uniform(0, 6)}, {18, 310, rng.uniform(0, 6)}, {6, 120, rng.uniform(0, 6)}};
  hill(cr, w, h, 300, back, lighter(grass, 0.2), darker(grass, 0.25), 3);
  for (double x = 30; x < w; x += rng.uniform(90, 220))
    roundTree(cr, x, skyline(x, 300, back) + 12, rng.uniform(50, 75), darker(grass, 0.22), hex(0x7a4a2a));
  const Wave front[] = {{34, 900, rng.uniform(0, 6)}, {16, 340, rng.uniform(0, 6)}, {5, 130, rng.uniform(0, 6)}};
  hill(cr, w, h, 430, front, grass, darker(grass, 0.35), 3);
  for (double x = 60; x < w; x += rng.uniform(160, 340))
    roundTree(cr, x, skyline(x, 430, front) + 14, rng.uniform(65, 95), darker(grass, 0.12), hex(0x8a5a34));
  // Flower dots on the front hill.
  const Colour flowers[] = {kWhite, kGold, kPink};
  for (int i = 0; i < 140; ++i) {
    const double x = rng.uniform(0, w), y = skyline(x, 430, front) + rng.uniform(18, h - 440.0);
    cairo_arc(cr, x, y, rng.uniform(1.5, 2.8), 0, 2 * M_PI);
    setColour(cr, flowers[i % 3]);
    cairo_fill(cr);
  }
}

// Near layer, forest: ranks of pines on two ridges.
void paintForest(cairo_t* cr, int w, int h) {
  Rng rng(630);
  const Wave back[] = {{30, 560, 0.8}, {14, 250, 2.2}, {5, 90, 1.1}};
  hill(cr, w, h, 300, back, hex(0x4aa86a), hex(0x2a6a4a), 3);
  for (double x = 10; x < w; x += rng.uniform(26, 50))
    pineTree(cr, x, skyline(x, 300, back) + 14, rng.uniform(80, 120), hex(0x2f8a5a));
  const Wave front[] = {{26, 800, 2.9}, {10, 300, 0.6}};
  hill(cr, w, h, 420, front, hex(0x5cbc5a), hex(0x2f7a3e), 3);
  for (double x = 30; x < w; x += rng.uniform(50, 120))
    pineTree(cr, x, skyline(x, 420, front) + 16, rng.uniform(100, 150), hex(0x2a7a44));
}

// Near layer, ruins: a broken castle wall and towers on a hill.
void tower(cairo_t* cr, double x, double ground, double width, double height, bool broken) {
  const Colour st = hex(0xa8a4c0);
  const double top = ground - height;
  cairo_move_to(cr, x, ground);
  cairo_line_to(cr, x, top);
  if (broken) {
    cairo_line_to(cr, x + width * 0.3, top + 18);
    cairo_line_to(cr, x + width * 0.5, top + 6);
    cairo_line_to(cr, x + width * 0.75, top + 30);
    cairo_line_to(cr, x + width, top + 14);
  } else {
    const int merlons = 4;
    const double mw = width / (merlons * 2 - 1);
    for (int i = 0; i < merlons * 2 - 1; ++i) {
      const double mx = x + i * mw;
      if (i % 2) {
        cairo_line_to(cr, mx, top + 12);
        cairo_line_to(cr, mx + mw, top + 12);
      } else {
        cairo_line_to(cr, mx, top);
        cairo_line_to(cr, mx + mw, top);
      }
    }
  }
  cairo_line_to(cr, x + width, ground);
  cairo_close_path(cr);
  setLinear(cr, x, 0, x + width, 0, lighter(st, 0.15), darker(st, 0.25));
  cairo_fill_preserve(cr);
  strokeColour(cr, darker(st, 0.55), 3);
  // Courses and a window slit.
  for (double y = ground - 26; y > top + 26; y -= 26) {
    cairo_move_to(cr, x + 3, y);
    cairo_line_to(cr, x + width - 3, y);
    strokeColour(cr, withAlpha(darker(st, 0.4), 0.6), 1.5);
  }
  roundedRect(cr, x + width / 2 - 6, top + height * 0.35, 12, 26, 6);
  setColour(cr, hex(0x3a3656));
  cairo_fill(cr);
}

void paintRuins(cairo_t* cr, int w, int h) {
  Rng rng(640);
  const Wave back[] = {{36, 640, 1.3}, {14, 280, 0.2}, {5, 100, 2.0}};
  hill(cr, w, h, 330, back, hex(0x7cc46a), hex(0x4a8a4a), 3);
  double x = 80;
  for (int i = 0; x < w - 100; ++i) {
    const double width = rng.uniform(70, 110), height = rng.uniform(150, 260);
    tower(cr, x, skyline(x + width / 2, 330, back) + 30, width, height, i % 3 == 1);
    // A stretch of broken wall to the next tower.
    const double gap = rng.uniform(160, 320);
    const double wx = x + width, ground = skyline(wx + gap / 2, 330, back) + 30;
    cairo_move_to(cr, wx, ground);
    cairo_line_to(cr, wx, ground - 90);
    for (double t = 0; t <= 1.0; t += 0.125)
      cairo_line_to(cr, wx + gap * t, ground - 90 + std::fabs(std::sin(t * 9)) * 40 * t);
    cairo_line_to(cr, wx + gap, ground);
    cairo_close_path(cr);
    setLinear(cr, 0, ground - 90, 0, ground, hex(0xb8b4cc), hex(0x8a86a4));
    cairo_fill_preserve(cr);
    strokeColour(cr, hex(0x4a4668), 3);
    x += width + gap;
  }
  const Wave front[] = {{22, 760, 0.4}, {10, 290, 1.9}};
  hill(cr, w, h, 470, front, hex(0x62b850), hex(0x35803a), 3);
  for (double tx = 100; tx < w; tx += rng.uniform(240, 420))
    roundTree(cr, tx, skyline(tx, 470, front) + 14, rng.uniform(70, 100), hex(0x3a9a3e), hex(0x7a4a2a));
}

// The layers are hazed towards the sky so the playfield in front stands out.
constexpr Colour kHaze = hex(0xb4dcff);
constexpr double kFarHaze = 0.12, kNearHaze = 0.22;

void farLayer(cairo_t* cr, int w, int h, int) {
  paintFarLayer(cr, w, h);
  haze(cr, kHaze, kFarHaze);
}
void meadowLayer(cairo_t* cr, int w, int h, int variant) {
  paintMeadow(cr, w, h, variant == 0 ? 30 : 31, variant == 0 ? hex(0x62c24a) : hex(0x7ac844));
  haze(cr, kHaze, kNearHaze);
}
void forestLayer(cairo_t* cr, int w, int h, int) {
  paintForest(cr, w, h);
  haze(cr, kHaze, kNearHaze);
}
void ruinsLayer(cairo_t* cr, int w, int h, int) {
  paintRuins(cr, w, h);
  haze(cr, kHaze, kNearHaze);
}

// Layer sizes (free): the far layer covers the view from x = -110 at a quarter
// of the camera's movement (1400 wide), the near layers from x = -215 at half
// of it (1800 wide); all reach well below their skyline so that stacked
// layers leave no gaps.
constexpr Image kBackgrounds[] = {
    {"fon/fon1.png", 1400, 1000, Store::kKeyed, farLayer, 0},     // 119 far layer
    {"fon/1.png", 1800, 700, Store::kKeyed, meadowLayer, 0},      // 3, 280 meadow
    {"fon/fon1a.png", 1800, 700, Store::kKeyed, meadowLayer, 1},  // 283 second meadow
    {"sprite/63.png", 1800, 640, Store::kKeyed, forestLayer, 0},  // 281 forest
    {"sprite/64.png", 1800, 680, Store::kKeyed, ruinsLayer, 0},   // 282 ruins
};
}  // namespace

void paintBackgrounds() { paintAll(kBackgrounds); }

}  // namespace assetgen
