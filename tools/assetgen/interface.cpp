// Interface pictures: the pointer (also the probe of every shot hit test), the
// target mark, the selection frames, the side display board with a well under
// every slot and readout, and the small board of the turn banner, the level-up
// choice and the pass question.
#include <cmath>

#include "canvas.h"
#include "paint_kit.h"
#include "painters.h"

namespace assetgen {

namespace {
using namespace paint;
using namespace paint::palette;

// --- the pointer: tip at (0, 0), opaque down to row 31, columns 0..22 --------
void paintPointer(cairo_t* cr, int, int, int) {
  cairo_move_to(cr, 0.5, 0.5);
  cairo_line_to(cr, 0.5, 25);
  cairo_line_to(cr, 6.5, 19.5);
  cairo_line_to(cr, 11, 31.2);
  cairo_line_to(cr, 16.5, 29);
  cairo_line_to(cr, 12, 18);
  cairo_line_to(cr, 22.2, 18);
  cairo_close_path(cr);
  setLinear(cr, 0, 0, 14, 26, kWhite, hex(0xffd860));
  fillInk(cr, 1.8);
  // A lit inner edge.
  cairo_move_to(cr, 3, 6);
  cairo_line_to(cr, 3, 18);
  strokeColour(cr, withAlpha(kWhite, 0.9), 1.2);
  // The tip pixel itself is solid ink, so the probe starts exactly at (0, 0).
  cairo_rectangle(cr, 0, 0, 2, 2);
  setColour(cr, kInk);
  cairo_fill(cr);
}

// --- target mark: a ringed crosshair ------------------------------------------
void paintTarget(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0, cy = h / 2.0;
  cairo_arc(cr, cx, cy, 11, 0, 2 * M_PI);
  strokeColour(cr, kInk, 5);
  cairo_arc(cr, cx, cy, 11, 0, 2 * M_PI);
  strokeColour(cr, kRed, 2.6);
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    cairo_move_to(cr, cx + 6 * std::cos(a), cy + 6 * std::sin(a));
    cairo_line_to(cr, cx + 15.5 * std::cos(a), cy + 15.5 * std::sin(a));
    strokeColour(cr, kInk, 4.6);
    cairo_move_to(cr, cx + 6 * std::cos(a), cy + 6 * std::sin(a));
    cairo_line_to(cr, cx + 15.5 * std::cos(a), cy + 15.5 * std::sin(a));
    strokeColour(cr, kWhite, 2.2);
  }
  cairo_arc(cr, cx, cy, 2.2, 0, 2 * M_PI);
  setColour(cr, kRed);
  fillInk(cr, 1.2);
}

// --- selection frames ------------------------------------------------------------
// A 2-px ring: the outer pixel dark gold, the inner bright; the centre stays black.
void paintSlotFrame(cairo_t* cr, int w, int h, int) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  setColour(cr, hex(0xc8841a));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  setColour(cr, hex(0xffe870));
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 2, 2, w - 4, h - 4);
  cairo_fill(cr);
}

// Corner brackets around a cell.
void paintCornerFrame(cairo_t* cr, int w, int h, int) {
  const double arm = 10;
  const double corners[][4] = {
      {1.5, 1.5, 1, 1}, {w - 1.5, 1.5, -1, 1}, {1.5, h - 1.5, 1, -1}, {w - 1.5, h - 1.5, -1, -1}};
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& c : corners) {
      cairo_move_to(cr, c[0] + c[2] * arm, c[1]);
      cairo_line_to(cr, c[0], c[1]);
      cairo_line_to(cr, c[0], c[1] + c[3] * arm);
      strokeColour(cr, pass ? kGold : kInk, pass ? 1.6 : 3.4);
    }
}

// --- boards ------------------------------------------------------------------------
constexpr Colour kPanel = hex(0x2c3150);
constexpr Colour kWell = hex(0x1b1f36);
constexpr Colour kTrim = hex(0xe0a640);

// The wooden body of a board with a gold trim.
void boardBody(cairo_t* cr, int w, int h) {
  roundedRect(cr, 0.5, 0.5, w - 1.0, h - 1.0, 9);
  setLinear(cr, 0, 0, 0, h, hex(0xb98250), hex(0x7a4a2a));
  cairo_fill_preserve(cr);
  strokeColour(cr, kInk, 1.6);
  // Plank seams.
  for (double y = 24; y < h - 4; y += 26) {
    cairo_move_to(cr, 6, y);
    cairo_line_to(cr, w - 6.0, y);
    strokeColour(cr, withAlpha(hex(0x5a341a), 0.5), 1.0);
  }
  roundedRect(cr, 2.5, 2.5, w - 5.0, h - 5.0, 7);
  strokeColour(cr, kTrim, 1.4);
}

// A recessed panel: darker inside, shadow on top, light on the bottom edge.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Colour fill) {
  roundedRect(cr, x, y, w, h, r);
  setLinear(cr, 0, y, 0, y + h, darker(fill, 0.25), fill);
  cairo_fill_preserve(cr);
  strokeColour(cr, kInk, 1.4);
  cairo_move_to(cr, x + r, y + h - 0.8);
  cairo_line_to(cr, x + w - r, y + h - 0.8);
  strokeColour(cr, withAlpha(lighter(fill, 0.45), 0.8), 1.0);
}

// A 32 x 32 slot well whose top-left is where the icon is drawn.
void slotWell(cairo_t* cr, double x, double y) {
  roundedRect(cr, x + 1, y + 1, 30, 30, 4);
  setLinear(cr, 0, y, 0, y + 32, darker(kWell, 0.35), lighter(kWell, 0.08));
  cairo_fill_preserve(cr);
  strokeColour(cr, hex(0x0e1020), 1.2);
  cairo_move_to(cr, x + 5, y + 30.4);
  cairo_line_to(cr, x + 27, y + 30.4);
  strokeColour(cr, withAlpha(hex(0x8a94c8), 0.6), 1.0);
}

void rivet(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y, 2.4, 0, 2 * M_PI);
  setRadial(cr, x - 0.8, y - 0.8, 3, hex(0xfff0b0), hex(0xa86a1a));
  fillInk(cr, 0.9);
}

// Small label icons for the readouts: a star for experience, a crystal for crystals.
void starIcon(cairo_t* cr, double cx, double cy) {
  starPath(cr, cx, cy, 6.5, 2.8, 5, 0);
  setRadial(cr, cx - 1.5, cy - 2, 7, hex(0xfff6b0), hex(0xf0a020));
  fillInk(cr, 1.2);
}

void crystalIcon(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx - 3, cy - 5.5);
  cairo_line_to(cr, cx + 3, cy - 5.5);
  cairo_line_to(cr, cx + 6, cy - 2);
  cairo_line_to(cr, cx, cy + 6);
  cairo_line_to(cr, cx - 6, cy - 2);
  cairo_close_path(cr);
  setLinear(cr, cx - 6, 0, cx + 6, 0, hex(0xb8fff2), hex(0x1ab8a0));
  fillInk(cr, 1.1);
  cairo_move_to(cr, cx - 6, cy - 2);
  cairo_line_to(cr, cx + 6, cy - 2);
  strokeColour(cr, withAlpha(hex(0x0a6a5a), 0.8), 0.8);
}

// The side display board, 340 x 130, drawn at (0, H - 130). Board coordinates:
// weapon slots (20 + 32 i, 22) with the ammunition line under them at y 55,
// artifact slots (13 + 32 j, 82), skill slots (155 + 32 k, 82) with their
// levels at (167 + 32 k, 114), the pass-turn button (300, 83), experience
// at y 26 and crystals at y 60 ending near x 320.
void paintDisplayBoard(cairo_t* cr, int w, int h, int) {
  boardBody(cr, w, h);
  // Weapon row: eight wells and the ammunition strip.
  panel(cr, 14, 16, 268, 56, 6, kPanel);
  for (int i = 0; i < 8; ++i) slotWell(cr, 20 + 32 * i, 22);
  roundedRect(cr, 19, 55.5, 258, 13, 3);
  setColour(cr, kWell);
  cairo_fill(cr);
  // Artifact row.
  panel(cr, 8, 77, 139, 42, 6, kPanel);
  for (int j = 0; j < 4; ++j) slotWell(cr, 13 + 32 * j, 82);
  // Skill row with the level strip under it.
  panel(cr, 150, 77, 139, 51, 6, kPanel);
  for (int k = 0; k < 4; ++k) {
    slotWell(cr, 155 + 32 * k, 82);
    roundedRect(cr, 163 + 32 * k, 114.5, 16, 12.5, 3);
    setColour(cr, kWell);
    cairo_fill(cr);
  }
  // Readouts: experience and crystals, each labelled by its icon.
  panel(cr, 286, 5, 48, 72, 6, kPanel);
  roundedRect(cr, 289, 24, 42, 18, 4);
  setColour(cr, kWell);
  cairo_fill(cr);
  roundedRect(cr, 289, 58, 42, 18, 4);
  setColour(cr, kWell);
  cairo_fill(cr);
  starIcon(cr, 310, 14.5);
  crystalIcon(cr, 310, 50);
  // Pass-turn button seat.
  panel(cr, 296, 80, 40, 39, 6, kPanel);
  slotWell(cr, 300, 83);
  for (double x : {7.0, 143.0}) rivet(cr, x, 8);
  rivet(cr, 7, 124);
  rivet(cr, 333, 124);
}

// The banner board, 196 x 100: a thin rim so that the pass question's first
// line (y 5) and the level-up icons (32, 28) and (128, 28) sit on the panel.
void paintBannerBoard(cairo_t* cr, int w, int h, int) {
  roundedRect(cr, 0.5, 0.5, w - 1.0, h - 1.0, 8);
  setLinear(cr, 0, 0, 0, h, hex(0xb98250), hex(0x7a4a2a));
  cairo_fill_preserve(cr);
  strokeColour(cr, kInk, 1.6);
  roundedRect(cr, 3.5, 3.5, w - 7.0, h - 7.0, 6);
  setLinear(cr, 0, 3, 0, h - 3.0, darker(kPanel, 0.2), lighter(kPanel, 0.05));
  cairo_fill_preserve(cr);
  strokeColour(cr, kTrim, 1.4);
  // A faint gold flourish along the bottom.
  cairo_move_to(cr, 40, h - 12.0);
  cairo_curve_to(cr, 70, h - 18.0, 126, h - 6.0, 156, h - 12.0);
  strokeColour(cr, withAlpha(kTrim, 0.5), 1.4);
  for (double x : {9.0, w - 9.0})
    for (double y : {9.0, h - 9.0}) {
      cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
      setColour(cr, kTrim);
      cairo_fill(cr);
    }
}

// Interface sizes: the pointer 32 x 32 (forced: it is the shot probe), the
// frames 36 x 36, the boards 340 x 130 and 196 x 100 (forced by the layout),
// the target 32 x 32.
constexpr Image kInterface[] = {
    {"gfx/str.png", 32, 32, Store::kKeyed, paintPointer, 0},            // 1
    {"gfx/rama.png", 36, 36, Store::kKeyed, paintCornerFrame, 0},       // 2
    {"gfx/target.png", 32, 32, Store::kKeyed, paintTarget, 0},          // 6
    {"gfx/rama1.png", 36, 36, Store::kKeyed, paintSlotFrame, 0},        // 7
    {"gfx/doska2.png", 340, 130, Store::kKeyed, paintDisplayBoard, 0},  // 1009
    {"gfx/doska.png", 196, 100, Store::kKeyed, paintBannerBoard, 0},    // 1010
};
}  // namespace

void paintInterface() { paint::paintAll(kInterface); }

}  // namespace assetgen
