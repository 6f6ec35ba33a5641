// Effects: explosion frames, sparkles, smoke puffs, ground fires, rockets,
// missiles and bombs, rays, and the red "blocked" build preview. Quads (mode 4)
// carry soft alpha; colour-keyed sprites and BMPs are painted opaque on black.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "paint_kit.h"
#include "painters.h"

namespace assetgen {

namespace {
using namespace paint;
using namespace paint::palette;

// --- sparkles z1..z8: a twinkle growing from a point to a full star --------
void paintTwinkle(cairo_t* cr, int w, int h, int frame) {
  // z1 .. z8: the halo always fills the picture (z1 and z4 are also the light
  // and rapid shots, so even the first frame reads as a glowing ball); the
  // star spikes grow and turn through the series.
  const double t = frame / 7.0;
  const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
  glow(cr, cx, cy, r, withAlpha(hex(0xffd24a), 0.55 + 0.35 * t));
  const double spike = r * (0.5 + 0.45 * t);
  starPath(cr, cx, cy, spike, spike * 0.2, 4, t * 0.4);
  setRadial(cr, cx, cy, spike, withAlpha(kWhite, 1.0), withAlpha(hex(0xfff2a0), 0.0));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r * (0.2 + 0.06 * t), 0, 2 * M_PI);
  setRadial(cr, cx, cy, r * 0.26, kWhite, withAlpha(hex(0xfff6c0), 0.6));
  cairo_fill(cr);
}

// --- explosion: a fire ball that burns down into smoke ------------------------
// A round puff whose colour holds to 60 % of its radius before it falls off.
void puff(cairo_t* cr, double x, double y, double r, Colour c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, c.a * 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A ring of puffs of one colour at distance d from the centre, of radius about r.
void billows(cairo_t* cr, Rng& rng, double cx, double cy, int count, double d, double r, Colour c) {
  for (int i = 0; i < count; ++i) {
    const double a = i * 2 * M_PI / count + rng.uniform(-0.25, 0.25);
    const double dd = d * rng.uniform(0.85, 1.1);
    puff(cr, cx + dd * std::cos(a), cy + dd * std::sin(a), r * rng.uniform(0.85, 1.1), c);
  }
}

// Seven frames from the flash to the last wisp. Every frame is hot at its
// heart and sooty at its rim; the fire shrinks inside the smoke as it ages.
// The bursts draw hundreds of these over each other, so the rim of the cloud
// is smoke and its heart fire.
void paintBlast(cairo_t* cr, int w, int h, int frame) {
  Rng rng(3140 + frame);
  // The ball swells to the full picture over the first frames.
  const double grows[] = {0.5, 0.7, 0.86, 0.97, 1.0, 1.0, 1.0};
  const double cx = w / 2.0, cy = h / 2.0, maxR = (w / 2.0 - 1) * grows[frame];
  const double burnt[] = {0.0, 0.12, 0.3, 0.5, 0.7, 0.86, 1.0};     // 0 all fire .. 1 all smoke
  const double opacity[] = {1.0, 1.0, 0.95, 0.9, 0.8, 0.62, 0.42};  // the smoke thins out
  const double t = burnt[frame], a = opacity[frame];
  // Smoke: dark soot round a young fire ball, paler grey as it drifts.
  const Colour soot = mix(hex(0x3a2a26), hex(0x8c8688), t);
  const Colour smoke = mix(hex(0x5a4640), hex(0xaaa4a4), t);
  billows(cr, rng, cx, cy, 9, maxR * 0.58, maxR * 0.4, withAlpha(soot, a * (0.55 + 0.45 * t)));
  billows(cr, rng, cx, cy, 7, maxR * 0.38, maxR * 0.42, withAlpha(smoke, a * (0.35 + 0.6 * t)));
  // Fire: red, orange and a white-yellow core, smaller the further it has burnt.
  const double fire = maxR * (0.78 - 0.62 * t);
  billows(cr, rng, cx, cy, 6, fire * 0.42, fire * 0.55, withAlpha(mix(hex(0xd8281a), hex(0x8a2a1a), t), a));
  billows(cr, rng, cx, cy, 5, fire * 0.25, fire * 0.45, withAlpha(mix(hex(0xff7a12), hex(0xc0401a), t), a));
  puff(cr, cx, cy, fire * 0.5, withAlpha(mix(hex(0xffc630), hex(0xe06a1a), t), a));
  if (t < 0.6) glow(cr, cx, cy, fire * 0.42, withAlpha(hex(0xfff6d0), 1.0 - t * 1.5));
}

// --- pick-up and heal sparkles (fifteen frames, 1b..16b without 8b) ---------
void paintBurstSparkle(cairo_t* cr, int w, int h, int frame) {
  const double t = frame / 14.0;
  const double size = std::sin(std::min(1.0, t * 1.4) * M_PI * 0.5 + (t > 0.7 ? (t - 0.7) * 3 : 0));
  const double alpha = t < 0.6 ? 1.0 : std::max(0.15, 1.0 - (t - 0.6) * 2.0);
  const Colour halo =
      mix(mix(hex(0xffe14d), hex(0x5ae8ff), std::min(1.0, t * 2)), hex(0xff7ad8), std::max(0.0, t * 2 - 1));
  const double r = (0.3 + 0.7 * std::fabs(size)) * (w / 2.0 - 1);
  glow(cr, w / 2.0, h / 2.0, r, withAlpha(halo, 0.9 * alpha));
  starPath(cr, w / 2.0, h / 2.0, r * 0.9, r * 0.25, 4, t * 1.2);
  setColour(cr, withAlpha(lighter(halo, 0.7), alpha));
  cairo_fill(cr);
  starPath(cr, w / 2.0, h / 2.0, r * 0.45, r * 0.12, 4, t * 1.2 + M_PI / 4);
  setColour(cr, withAlpha(kWhite, alpha));
  cairo_fill(cr);
}

// --- wave shot: a ringed orb of energy (colour-keyed) ------------------------
void paintWaveOrb(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 1.5;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setRadial(cr, cx - 2, cy - 2, r, hex(0xffffff), hex(0xb04cff));
  fillInk(cr, 1.6);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
  strokeColour(cr, hex(0x6ef0ff), 2.2);
  cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * M_PI);
  setColour(cr, hex(0xfff6ff));
  cairo_fill(cr);
  starPath(cr, cx - r * 0.35, cy - r * 0.4, 3, 0.8, 4, 0);
  setColour(cr, kWhite);
  cairo_fill(cr);
}

// --- smoke puffs (BMP): a thickening, then thinning puff ---------------------
void paintSmoke(cairo_t* cr, int w, int h, int frame) {
  Rng rng(950 + frame);
  const double cx = w / 2.0, cy = h / 2.0;
  const double r = 4.5 + frame * 1.6;
  const Colour grey = mix(hex(0xd8d8e0), hex(0x9a9aa8), frame / 3.0);
  const int blobs = 4 + frame;
  double pts[8][3];
  for (int i = 0; i < blobs; ++i) {
    const double a = i * 2 * M_PI / blobs + rng.uniform(-0.3, 0.3);
    const double d = frame == 3 ? r * 0.95 : r * 0.55;
    const double br = (frame == 3 ? r * 0.32 : r * 0.6) * rng.uniform(0.8, 1.1);
    pts[i][0] = cx + d * std::cos(a);
    pts[i][1] = cy + d * std::sin(a);
    pts[i][2] = br;
  }
  for (int i = 0; i < blobs; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, pts[i][0], pts[i][1], pts[i][2], 0, 2 * M_PI);
  }
  if (frame < 3) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
  }
  strokeColour(cr, darker(grey, 0.5), 2.2);
  for (int i = 0; i < blobs; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, pts[i][0], pts[i][1], pts[i][2], 0, 2 * M_PI);
  }
  if (frame < 3) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
  }
  setRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.5, lighter(grey, 0.4), darker(grey, 0.1));
  cairo_fill(cr);
  (void)w;
  (void)h;
}

// --- ground fire (BMP, 148 x 108): tongues of flame dancing over 12 frames ---
// A tongue of flame: a wide foot narrowing to a curled tip, leaning with the draught.
void flameTongue(cairo_t* cr, double x, double bottom, double width, double height, double lean) {
  const double tipX = x + lean, tipY = bottom - height;
  cairo_move_to(cr, x - width / 2, bottom);
  cairo_curve_to(cr, x - width * 0.62, bottom - height * 0.35, x - width * 0.1 + lean * 0.3, bottom - height * 0.62,
                 tipX - width * 0.12, tipY + height * 0.12);
  cairo_curve_to(cr, tipX - width * 0.05, tipY + height * 0.05, tipX, tipY + height * 0.02, tipX, tipY);
  cairo_curve_to(cr, tipX + width * 0.22, tipY + height * 0.3, x + width * 0.42 + lean * 0.2, bottom - height * 0.42,
                 x + width / 2, bottom);
  cairo_close_path(cr);
}

void paintFire(cairo_t* cr, int w, int h, int frame) {
  const double phase = frame * 2 * M_PI / 12;
  const double bottom = h - 2.0;
  struct Tongue {
    double x, width, height, speed, offset;
  };
  const Tongue tongues[] = {{16, 26, 50, 1, 0.0}, {36, 34, 78, 2, 1.3},  {58, 34, 98, 1, 2.1},
                            {82, 38, 90, 2, 3.7}, {106, 32, 74, 1, 4.4}, {130, 26, 52, 2, 5.2},
                            {26, 20, 42, 3, 0.7}, {70, 22, 60, 3, 2.9},  {118, 20, 40, 1, 1.9}};
  // Four passes: the dark red body with its outline, then orange, yellow and
  // a white-hot core, each tongue smaller and lower than the last.
  const Colour colours[] = {hex(0xc8200e), hex(0xff6a10), hex(0xffc01e), hex(0xfff4b0)};
  const double scale[] = {1.0, 0.8, 0.56, 0.3};
  for (int pass = 0; pass < 4; ++pass) {
    for (const Tongue& t : tongues) {
      const double k = std::sin(phase * t.speed + t.offset);
      const double height = t.height * (0.78 + 0.22 * k) * scale[pass] + (pass ? 0 : 4);
      const double width = t.width * (pass == 0 ? 1.0 : 0.45 + 0.5 * scale[pass]);
      const double lean = 9 * std::sin(phase * t.speed + t.offset * 1.7) * (1.0 - 0.3 * pass);
      flameTongue(cr, t.x, bottom, width, height, lean);
      setColour(cr, colours[pass]);
      if (pass == 0) {
        cairo_fill_preserve(cr);
        strokeColour(cr, hex(0x6a140a), 2.0);
      } else {
        cairo_fill(cr);
      }
    }
  }
  // The glowing bed of embers along the ground.
  roundedRect(cr, 4, bottom - 7, w - 8.0, 8, 4);
  setLinear(cr, 0, bottom - 7, 0, bottom + 1, hex(0xffd040), hex(0xc02a0c));
  cairo_fill(cr);
  // Sparks flying up.
  Rng rng(2000 + frame);
  for (int i = 0; i < 7; ++i) {
    const double x = rng.uniform(10, w - 10.0), y = rng.uniform(22, h * 0.55);
    cairo_arc(cr, x, y, rng.uniform(1.4, 2.4), 0, 2 * M_PI);
    setColour(cr, i % 2 ? hex(0xffe04a) : hex(0xff8a1a));
    cairo_fill(cr);
  }
}

// --- rockets and missiles (colour-keyed) --------------------------------------
// Painted pointing right along +x in a 42 x 16 box, then turned as needed.
void rocketBody(cairo_t* cr, int flameVariant) {
  // Exhaust flame.
  const double len = flameVariant ? 14 : 10;
  cairo_move_to(cr, 9, 4.5);
  cairo_curve_to(cr, 9 - len * 0.5, 3, 9 - len, 6, 9 - len - 1, 8);
  cairo_curve_to(cr, 9 - len, 10, 9 - len * 0.5, 13, 9, 11.5);
  cairo_close_path(cr);
  setLinear(cr, 9 - len, 0, 9, 0, hex(0xff5a1a), hex(0xffe04a));
  cairo_fill_preserve(cr);
  strokeColour(cr, hex(0xa02a10), 1.0);
  // Fins.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 10, 8 + side * 3);
    cairo_line_to(cr, 7, 8 + side * 7.5);
    cairo_line_to(cr, 16, 8 + side * 3);
    cairo_close_path(cr);
    setColour(cr, kRed);
    fillInk(cr, 1.1);
  }
  // Body and nose.
  cairo_move_to(cr, 9, 4.5);
  cairo_line_to(cr, 31, 4.5);
  cairo_curve_to(cr, 37, 4.5, 41, 7, 41.5, 8);
  cairo_curve_to(cr, 41, 9, 37, 11.5, 31, 11.5);
  cairo_line_to(cr, 9, 11.5);
  cairo_close_path(cr);
  setLinear(cr, 0, 4.5, 0, 11.5, hex(0xf4f6fa), hex(0x8a96aa));
  fillInk(cr, 1.3);
  cairo_move_to(cr, 31, 4.5);
  cairo_curve_to(cr, 37, 4.5, 41, 7, 41.5, 8);
  cairo_curve_to(cr, 41, 9, 37, 11.5, 31, 11.5);
  cairo_close_path(cr);
  setColour(cr, kRed);
  fillInk(cr, 1.2);
  cairo_rectangle(cr, 20, 4.5, 3, 7);
  setColour(cr, kGold);
  cairo_fill(cr);
  cairo_move_to(cr, 11, 6.2);
  cairo_line_to(cr, 30, 6.2);
  strokeColour(cr, withAlpha(kWhite, 0.8), 1.0);
}

void paintRocket(cairo_t* cr, int w, int h, int variant) {
  // 0, 1: flying right; 2, 3: flying left; 4, 5: rising (nose up).
  const int flame = variant % 2;
  if (variant < 2) {
    rocketBody(cr, flame);
  } else if (variant < 4) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
    rocketBody(cr, flame);
  } else {
    cairo_translate(cr, 0, h);
    cairo_rotate(cr, -M_PI / 2);
    rocketBody(cr, flame);
  }
}

// Bomb, falling nose first.
void paintBomb(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0;
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 3, 10);
    cairo_line_to(cr, cx + side * 11, 1.5);
    cairo_line_to(cr, cx + side * 4, 1.5);
    cairo_close_path(cr);
    setColour(cr, hex(0x5a6a84));
    fillInk(cr, 1.2);
  }
  roundedRect(cr, cx - 2.5, 1, 5, 10, 1);
  setColour(cr, hex(0x5a6a84));
  fillInk(cr, 1.1);
  ellipsePath(cr, cx, h - 13.0, 10.5, 12);
  setRadial(cr, cx - 4, h - 18.0, 15, hex(0x8a9ab8), hex(0x2a3450));
  fillInk(cr, 1.6);
  cairo_move_to(cr, cx - 10, h - 17.0);
  cairo_line_to(cr, cx + 10, h - 17.0);
  strokeColour(cr, kGold, 2.0);
  cairo_arc(cr, cx - 4, h - 9.0, 2.2, 0, 2 * M_PI);
  setColour(cr, withAlpha(kWhite, 0.8));
  cairo_fill(cr);
}

// --- rays: a beam with a bright head on its leading end ---------------------
void beam(cairo_t* cr, int w, int h, bool right, Colour colour, bool soft) {
  if (!right) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double cy = h / 2.0;
  // The tail tapers away behind the head.
  cairo_move_to(cr, 0, cy);
  cairo_curve_to(cr, w * 0.5, cy - h * 0.18, w * 0.8, cy - h * 0.42, w - h * 0.5, cy - h * 0.45);
  cairo_arc(cr, w - h * 0.5, cy, h * 0.45, -M_PI / 2, M_PI / 2);
  cairo_curve_to(cr, w * 0.8, cy + h * 0.42, w * 0.5, cy + h * 0.18, 0, cy);
  cairo_close_path(cr);
  if (soft) {
    setLinear(cr, 0, 0, w, 0, withAlpha(colour, 0.0), withAlpha(colour, 0.95));
  } else {
    setLinear(cr, 0, 0, w, 0, darker(colour, 0.5), colour);
  }
  cairo_fill(cr);
  // Hot core line.
  cairo_move_to(cr, w * 0.2, cy);
  cairo_curve_to(cr, w * 0.6, cy - h * 0.06, w * 0.85, cy - h * 0.16, w - h * 0.5, cy - h * 0.18);
  cairo_arc(cr, w - h * 0.5, cy, h * 0.18, -M_PI / 2, M_PI / 2);
  cairo_curve_to(cr, w * 0.85, cy + h * 0.16, w * 0.6, cy + h * 0.06, w * 0.2, cy);
  cairo_close_path(cr);
  setLinear(cr, w * 0.2, 0, w, 0, withAlpha(kWhite, soft ? 0.0 : 1.0), kWhite);
  cairo_fill(cr);
  if (soft) glow(cr, w - h * 0.5, cy, h * 0.5, withAlpha(kWhite, 0.9));
}

void paintRay(cairo_t* cr, int w, int h, int right) { beam(cr, w, h, right, hex(0x5af0ff), false); }
void paintHeavyRay(cairo_t* cr, int w, int h, int right) { beam(cr, w, h, right, hex(0xff5ae0), true); }

// --- build preview "blocked": a red translucent cell with a cross ------------
void paintBlockedCell(cairo_t* cr, int w, int h, int) {
  roundedRect(cr, 1.5, 1.5, w - 3.0, h - 3.0, 5);
  setColour(cr, withAlpha(hex(0xff3030), 0.45));
  cairo_fill_preserve(cr);
  strokeColour(cr, withAlpha(hex(0xd01818), 0.95), 3);
  cairo_move_to(cr, 12, 12);
  cairo_line_to(cr, w - 12.0, h - 12.0);
  cairo_move_to(cr, w - 12.0, 12);
  cairo_line_to(cr, 12, h - 12.0);
  strokeColour(cr, withAlpha(hex(0xffe0e0), 0.95), 5);
}

// Effect sizes (free unless noted): sparkles 24 x 24 (one size for all, so a
// twinkle keeps its centre; z1 and z4 double as the light and rapid shots),
// explosion frames 64 x 64 (the bursts zoom them), burst sparkles 28 x 28,
// wave shot 30 x 30, smoke 24 x 24, fire 148 x 108, rockets 42 x 16, rising
// missiles 16 x 42, bomb 26 x 34, rays 96 x 12 and heavy rays 96 x 32 (drawn
// 10 px higher), the blocked preview 48 x 48 (forced).
constexpr Image kEffects[] = {
    {"sprite/z1.png", 24, 24, Store::kSoft, paintTwinkle, 0},
    {"sprite/z2.png", 24, 24, Store::kSoft, paintTwinkle, 1},
    {"sprite/z3.png", 24, 24, Store::kSoft, paintTwinkle, 2},
    {"sprite/z4.png", 24, 24, Store::kSoft, paintTwinkle, 3},
    {"sprite/z5.png", 24, 24, Store::kSoft, paintTwinkle, 4},
    {"sprite/z6.png", 24, 24, Store::kSoft, paintTwinkle, 5},
    {"sprite/z7.png", 24, 24, Store::kSoft, paintTwinkle, 6},
    {"sprite/z8.png", 24, 24, Store::kSoft, paintTwinkle, 7},
    {"sprite/bah.png", 64, 64, Store::kSoft, paintBlast, 0},
    {"sprite/bah1.png", 64, 64, Store::kSoft, paintBlast, 1},
    {"sprite/bah2.png", 64, 64, Store::kSoft, paintBlast, 2},
    {"sprite/bah3.png", 64, 64, Store::kSoft, paintBlast, 3},
    {"sprite/bah4.png", 64, 64, Store::kSoft, paintBlast, 4},
    {"sprite/bah5.png", 64, 64, Store::kSoft, paintBlast, 5},
    {"sprite/bah6.png", 64, 64, Store::kSoft, paintBlast, 6},
    {"sprite/bahh.png", 30, 30, Store::kKeyed, paintWaveOrb, 0},  // 321: the wave shot
    {"weapon/1b.png", 28, 28, Store::kSoft, paintBurstSparkle, 0},
    {"weapon/2b.png", 28, 28, Store::kSoft, paintBurstSparkle, 1},
    {"weapon/3b.png", 28, 28, Store::kSoft, paintBurstSparkle, 2},
    {"weapon/4b.png", 28, 28, Store::kSoft, paintBurstSparkle, 3},
    {"weapon/5b.png", 28, 28, Store::kSoft, paintBurstSparkle, 4},
    {"weapon/6b.png", 28, 28, Store::kSoft, paintBurstSparkle, 5},
    {"weapon/7b.png", 28, 28, Store::kSoft, paintBurstSparkle, 6},
    {"weapon/9b.png", 28, 28, Store::kSoft, paintBurstSparkle, 7},
    {"weapon/10b.png", 28, 28, Store::kSoft, paintBurstSparkle, 8},
    {"weapon/11b.png", 28, 28, Store::kSoft, paintBurstSparkle, 9},
    {"weapon/12b.png", 28, 28, Store::kSoft, paintBurstSparkle, 10},
    {"weapon/13b.png", 28, 28, Store::kSoft, paintBurstSparkle, 11},
    {"weapon/14b.png", 28, 28, Store::kSoft, paintBurstSparkle, 12},
    {"weapon/15b.png", 28, 28, Store::kSoft, paintBurstSparkle, 13},
    {"weapon/16b.png", 28, 28, Store::kSoft, paintBurstSparkle, 14},
    {"weapon/dym0.bmp", 24, 24, Store::kBmp, paintSmoke, 0},
    {"weapon/dym1.bmp", 24, 24, Store::kBmp, paintSmoke, 1},
    {"weapon/dym2.bmp", 24, 24, Store::kBmp, paintSmoke, 2},
    {"weapon/dym3.bmp", 24, 24, Store::kBmp, paintSmoke, 3},
    {"gfx/01.bmp", 148, 108, Store::kBmp, paintFire, 0},  // 2000..2009
    {"gfx/02.bmp", 148, 108, Store::kBmp, paintFire, 1},
    {"gfx/03.bmp", 148, 108, Store::kBmp, paintFire, 2},
    {"gfx/04.bmp", 148, 108, Store::kBmp, paintFire, 3},
    {"gfx/05.bmp", 148, 108, Store::kBmp, paintFire, 4},
    {"gfx/06.bmp", 148, 108, Store::kBmp, paintFire, 5},
    {"gfx/07.bmp", 148, 108, Store::kBmp, paintFire, 6},
    {"gfx/08.bmp", 148, 108, Store::kBmp, paintFire, 7},
    {"gfx/09.bmp", 148, 108, Store::kBmp, paintFire, 8},
    {"gfx/10.bmp", 148, 108, Store::kBmp, paintFire, 9},
    {"gfx/11.bmp", 148, 108, Store::kBmp, paintFire, 10},         // loaded, then replaced by 12
    {"gfx/12.bmp", 148, 108, Store::kBmp, paintFire, 11},         // 2010
    {"weapon/werh1.png", 42, 16, Store::kKeyed, paintRocket, 0},  // 954, 955 flying right
    {"weapon/werh2.png", 42, 16, Store::kKeyed, paintRocket, 1},
    {"weapon/werh3.png", 42, 16, Store::kKeyed, paintRocket, 2},  // 956, 957 flying left
    {"weapon/werh4.png", 42, 16, Store::kKeyed, paintRocket, 3},
    {"weapon/werh5.png", 16, 42, Store::kKeyed, paintRocket, 4},  // 958, 959 rising missile
    {"weapon/werh6.png", 16, 42, Store::kKeyed, paintRocket, 5},
    {"weapon/wniz.bmp", 26, 34, Store::kBmp, paintBomb, 0},          // 960 bombs
    {"weapon/1.bmp", 96, 12, Store::kBmp, paintRay, 1},              // 961 ray moving right
    {"weapon/2.bmp", 96, 12, Store::kBmp, paintRay, 0},              // 962 moving left
    {"weapon/1w.png", 96, 32, Store::kSoft, paintHeavyRay, 1},       // 963 heavy ray right
    {"weapon/2w.png", 96, 32, Store::kSoft, paintHeavyRay, 0},       // 964 left
    {"sprite/kras.png", 48, 48, Store::kSoft, paintBlockedCell, 0},  // 1012
};
}  // namespace

void paintEffects() { paint::paintAll(kEffects); }

}  // namespace assetgen
