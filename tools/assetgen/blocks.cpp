// Solid blocks and one-way ledges. Every solid block fills its 48 x 48 cell
// with opaque pixels (shots stop on block pixels, and the build test assumes
// blocks fit their cell), and its pattern repeats every 48 px so walls tile.
#include <cmath>

#include "paint_kit.h"
#include "world_art.h"

namespace assetgen::paint {

namespace {
using namespace palette;
constexpr double kCell = 48;

void fillCell(cairo_t* cr, Colour c) {
  setColour(cr, c);
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  cairo_fill(cr);
}

// A soft top-left light and bottom-right shade over the whole cell, then a
// dark rim so neighbouring blocks read as separate cells.
void cellRim(cairo_t* cr, Colour base) {
  setLinear(cr, 0, 0, kCell, kCell, withAlpha(kWhite, 0.12), withAlpha(kInk, 0.18));
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.75, 0.75, kCell - 1.5, kCell - 1.5);
  strokeColour(cr, darker(base, 0.55), 1.5);
}

// One shaded, outlined stone (or brick) in a rounded rectangle.
void stone(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double r, Colour base, Colour line) {
  const Colour tint = mix(base, rng.below(2) ? lighter(base, 0.2) : darker(base, 0.12), rng.uniform(0, 0.8));
  roundedRect(cr, x, y, w, h, r);
  setLinear(cr, 0, y, 0, y + h, lighter(tint, 0.28), darker(tint, 0.18));
  cairo_fill_preserve(cr);
  strokeColour(cr, line, 1.2);
  // Lit top edge.
  cairo_move_to(cr, x + r, y + 1.6);
  cairo_line_to(cr, x + w - r, y + 1.6);
  strokeColour(cr, withAlpha(lighter(tint, 0.6), 0.8), 1.2);
  speckle(cr, rng, x + 2, y + 2, w - 4, h - 4, static_cast<int>(w * h / 40), withAlpha(darker(tint, 0.3), 0.5), 0.4,
          0.9);
  speckle(cr, rng, x + 2, y + 2, w - 4, h - 4, static_cast<int>(w * h / 90), withAlpha(lighter(tint, 0.5), 0.5), 0.3,
          0.7);
}

// Courses of bricks: `rows` rows, bricks `brickW` wide, every other row
// shifted by half a brick; both divide 48 so the wall tiles.
void brickCourses(cairo_t* cr, Rng& rng, int rows, double brickW, Colour brick, Colour mortar, double radius) {
  fillCell(cr, mortar);
  const double rowH = kCell / rows;
  for (int r = 0; r < rows; ++r) {
    const double shift = (r % 2) ? brickW / 2 : 0;
    for (double x = -brickW + shift; x < kCell; x += brickW)
      stone(cr, rng, x + 1, r * rowH + 1, brickW - 2, rowH - 2, radius, brick, darker(mortar, 0.45));
  }
}

// Jagged crack: a dark line with a lit lower edge, branching once.
void crack(cairo_t* cr, Rng& rng, double x, double y, double angle, double length, int branches) {
  double px = x, py = y;
  cairo_move_to(cr, px, py);
  const int steps = 5;
  double bx = 0, by = 0, ba = 0;
  for (int i = 0; i < steps; ++i) {
    const double a = angle + rng.uniform(-0.6, 0.6);
    px += std::cos(a) * length / steps;
    py += std::sin(a) * length / steps;
    cairo_line_to(cr, px, py);
    if (i == 2) bx = px, by = py, ba = a + (rng.below(2) ? 0.9 : -0.9);
  }
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 0.8, 0.9);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  strokeColour(cr, withAlpha(kWhite, 0.45), 1.0);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  strokeColour(cr, kInk, 1.8);
  cairo_path_destroy(path);
  if (branches > 0) crack(cr, rng, bx, by, ba, length * 0.45, branches - 1);
}

// A chipped-off corner: a recessed dark facet.
void chip(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, Colour base) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_close_path(cr);
  setColour(cr, darker(base, 0.55));
  cairo_fill_preserve(cr);
  strokeColour(cr, kInk, 1.2);
}

void greyStone(cairo_t* cr, Rng& rng) { brickCourses(cr, rng, 3, 24, kStone, kMortar, 3); }

void paintStoneWall(cairo_t* cr, int, int, int) {
  Rng rng(101);
  greyStone(cr, rng);
  cellRim(cr, kMortar);
}

// Rounded cobbles with moss growing over the top.
void paintMossyStone(cairo_t* cr, int, int, int) {
  Rng rng(102);
  const Colour base = hex(0x8f9a8a);
  fillCell(cr, hex(0x465044));
  const double cells[][4] = {{1, 1, 22, 14},   {24, 1, 23, 14}, {1, 16, 14, 15}, {16, 16, 18, 15},
                             {35, 16, 12, 15}, {1, 32, 20, 15}, {22, 32, 25, 15}};
  for (const auto& c : cells) stone(cr, rng, c[0], c[1], c[2], c[3], 5, base, hex(0x2a3028));
  // Moss: a wavy cap with drips, lit on top.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 48, 0);
  cairo_line_to(cr, 48, 7);
  const double drips[][2] = {{42, 9}, {37, 14}, {33, 8}, {27, 10}, {21, 17}, {16, 9}, {10, 11}, {5, 7}, {0, 7}};
  for (const auto& d : drips) cairo_line_to(cr, d[0], d[1]);
  cairo_close_path(cr);
  setLinear(cr, 0, 0, 0, 16, lighter(kMoss, 0.25), darker(kMoss, 0.2));
  cairo_fill_preserve(cr);
  strokeColour(cr, darker(kMoss, 0.6), 1.2);
  speckle(cr, rng, 2, 1, 44, 5, 14, lighter(kMoss, 0.5), 0.5, 1.1);
  cellRim(cr, hex(0x465044));
}

void rivet(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  setRadial(cr, x - r * 0.4, y - r * 0.4, r * 1.4, lighter(kSteel, 0.7), darker(kSteel, 0.4));
  fillInk(cr, 0.9);
}

// A riveted steel plate with a sheen across it.
void paintSteelPlate(cairo_t* cr, int, int, int) {
  setLinear(cr, 0, 0, 48, 48, lighter(kSteel, 0.25), darker(kSteel, 0.25));
  cairo_rectangle(cr, 0, 0, 48, 48);
  cairo_fill(cr);
  roundedRect(cr, 5, 5, 38, 38, 3);
  setLinear(cr, 0, 5, 0, 43, darker(kSteel, 0.15), lighter(kSteel, 0.15));
  cairo_fill_preserve(cr);
  strokeColour(cr, kSteelDark, 1.2);
  // Diagonal sheen.
  cairo_move_to(cr, 10, 43);
  cairo_line_to(cr, 43, 10);
  cairo_line_to(cr, 43, 18);
  cairo_line_to(cr, 18, 43);
  cairo_close_path(cr);
  setColour(cr, withAlpha(kWhite, 0.22));
  cairo_fill(cr);
  for (double x : {6.0, 42.0})
    for (double y : {6.0, 42.0}) rivet(cr, x, y, 2.6);
  cellRim(cr, kSteelDark);
}

// Warm sandstone in two wide courses with strata lines.
void paintSandstone(cairo_t* cr, int, int, int) {
  Rng rng(104);
  fillCell(cr, hex(0x9c7440));
  stone(cr, rng, 1, 1, 46, 22, 4, kSand, hex(0x6a4a22));
  stone(cr, rng, -23, 25, 46, 22, 4, kSand, hex(0x6a4a22));
  stone(cr, rng, 25, 25, 46, 22, 4, kSand, hex(0x6a4a22));
  for (double y : {9.0, 15.0, 34.0, 40.0}) {
    cairo_move_to(cr, 3, y);
    cairo_curve_to(cr, 16, y - 1.5, 30, y + 1.5, 45, y);
    strokeColour(cr, withAlpha(hex(0xa87c40), 0.6), 1.0);
  }
  cellRim(cr, hex(0x6a4a22));
}

// A dark steel crate: framed, braced and riveted.
void paintSteelCrate(cairo_t* cr, int, int, int) {
  const Colour base = hex(0x58708e);
  fillCell(cr, darker(base, 0.3));
  roundedRect(cr, 6, 6, 36, 36, 2);
  setLinear(cr, 0, 6, 0, 42, darker(base, 0.35), darker(base, 0.1));
  cairo_fill(cr);
  // Cross brace.
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, i ? 42 : 6, 6);
    cairo_line_to(cr, i ? 6 : 42, 42);
    strokeColour(cr, kInk, 7);
    cairo_move_to(cr, i ? 42 : 6, 6);
    cairo_line_to(cr, i ? 6 : 42, 42);
    strokeColour(cr, base, 4.5);
  }
  // Frame.
  cairo_rectangle(cr, 3, 3, 42, 42);
  setLinear(cr, 0, 0, 0, 48, lighter(base, 0.35), darker(base, 0.2));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  roundedRect(cr, 6, 6, 36, 36, 1);
  strokeColour(cr, kInk, 1.2);
  for (double x : {3.0, 24.0, 45.0})
    for (double y : {3.0, 45.0}) rivet(cr, x, y, 1.8);
  for (double y : {24.0})
    for (double x : {3.0, 45.0}) rivet(cr, x, y, 1.8);
  cellRim(cr, darker(base, 0.3));
}

// Earth with pebbles; `grassy` puts a lush grass cap on top.
void earth(cairo_t* cr, Rng& rng, bool grassy) {
  setLinear(cr, 0, 0, 0, 48, kEarth, darker(kEarth, 0.2));
  cairo_rectangle(cr, 0, 0, 48, 48);
  cairo_fill(cr);
  speckle(cr, rng, 0, 0, 48, 48, 40, withAlpha(kEarthDark, 0.5), 0.6, 1.4);
  for (int i = 0; i < 5; ++i) {
    const double x = 4 + rng.uniform(0, 38), y = (grassy ? 18 : 6) + rng.uniform(0, grassy ? 24 : 36);
    const double rx = rng.uniform(3, 5.5), ry = rng.uniform(2.2, 3.6);
    ellipsePath(cr, x, y, rx, ry);
    setLinear(cr, 0, y - ry, 0, y + ry, lighter(kStone, 0.35), darker(kStone, 0.15));
    fillInk(cr, 1.0);
  }
  if (!grassy) return;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 48, 0);
  for (int i = 0; i <= 8; ++i) {
    const double x = 48 - i * 6;
    cairo_line_to(cr, x, (i % 2) ? 15 : 11);
  }
  cairo_close_path(cr);
  setLinear(cr, 0, 0, 0, 15, lighter(kGrass, 0.3), kGrassDark);
  cairo_fill_preserve(cr);
  strokeColour(cr, darker(kGrassDark, 0.5), 1.2);
  // Blades along the top.
  for (int i = 0; i < 12; ++i) {
    const double x = 2 + i * 4 + rng.uniform(-1, 1);
    cairo_move_to(cr, x, 6);
    cairo_line_to(cr, x + rng.uniform(-1.5, 1.5), 2.5);
    strokeColour(cr, lighter(kGrass, 0.55), 1.0);
  }
}

void paintGrassEarth(cairo_t* cr, int, int, int) {
  Rng rng(117);
  earth(cr, rng, true);
  cellRim(cr, kEarthDark);
}

void paintEarth(cairo_t* cr, int, int, int) {
  Rng rng(118);
  earth(cr, rng, false);
  cellRim(cr, kEarthDark);
}

// Blue granite cobbles with a cap of snow.
void paintSnowGranite(cairo_t* cr, int, int, int) {
  Rng rng(119);
  const Colour base = hex(0x7a8fb8);
  fillCell(cr, hex(0x3c4766));
  const double cells[][4] = {{1, 1, 15, 15},   {17, 1, 14, 15}, {32, 1, 15, 15},  {1, 17, 22, 14},
                             {24, 17, 23, 14}, {1, 32, 13, 15}, {15, 32, 18, 15}, {34, 32, 13, 15}};
  for (const auto& c : cells) stone(cr, rng, c[0], c[1], c[2], c[3], 5, base, hex(0x262d44));
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 48, 0);
  cairo_line_to(cr, 48, 6);
  cairo_curve_to(cr, 44, 10, 40, 6, 36, 8);
  cairo_curve_to(cr, 32, 12, 27, 12, 24, 7);
  cairo_curve_to(cr, 20, 5, 15, 11, 10, 8);
  cairo_curve_to(cr, 6, 6, 3, 9, 0, 6);
  cairo_close_path(cr);
  setLinear(cr, 0, 0, 0, 11, kWhite, hex(0xcfe2ff));
  cairo_fill_preserve(cr);
  strokeColour(cr, hex(0x5a6a96), 1.2);
  cellRim(cr, hex(0x3c4766));
}

void redBricks(cairo_t* cr, Rng& rng) { brickCourses(cr, rng, 4, 24, kBrick, hex(0xc9b79c), 2); }

void planks(cairo_t* cr, Rng& rng) {
  fillCell(cr, kWoodDark);
  for (int i = 0; i < 3; ++i) {
    const double y = i * 16;
    const Colour tint = mix(kWood, lighter(kWood, 0.2), rng.uniform(0, 1));
    cairo_rectangle(cr, 0, y + 1, 48, 14);
    setLinear(cr, 0, y, 0, y + 16, lighter(tint, 0.2), darker(tint, 0.15));
    cairo_fill_preserve(cr);
    strokeColour(cr, darker(kWoodDark, 0.4), 1.2);
    // Grain.
    for (int g = 0; g < 3; ++g) {
      const double gy = y + 4 + g * 3.5 + rng.uniform(-0.8, 0.8);
      cairo_move_to(cr, 0, gy);
      cairo_curve_to(cr, 14, gy + rng.uniform(-2, 2), 30, gy + rng.uniform(-2, 2), 48, gy);
      strokeColour(cr, withAlpha(kWoodDark, 0.45), 0.8);
    }
    // A knot and the nails at the plank ends (the plank joins stagger).
    const double kx = 10 + rng.uniform(0, 28);
    ellipsePath(cr, kx, y + 8, 2.5, 1.6);
    strokeColour(cr, withAlpha(kWoodDark, 0.8), 1.0);
    const double joint = (i % 2) ? 24 : 8;
    cairo_move_to(cr, joint, y + 1);
    cairo_line_to(cr, joint, y + 15);
    strokeColour(cr, darker(kWoodDark, 0.4), 1.2);
    for (double nx : {joint - 3, joint + 3}) {
      cairo_arc(cr, nx, y + 8, 1.3, 0, 2 * M_PI);
      setColour(cr, hex(0x9aa4b4));
      fillInk(cr, 0.6);
    }
  }
}

void paintBricks(cairo_t* cr, int, int, int) {
  Rng rng(121);
  redBricks(cr, rng);
  cellRim(cr, hex(0x8a6a4a));
}

void paintPlanks(cairo_t* cr, int, int, int) {
  Rng rng(122);
  planks(cr, rng);
  cellRim(cr, kWoodDark);
}

void paintCrackedBricks(cairo_t* cr, int, int, int) {
  Rng rng(121);
  redBricks(cr, rng);
  chip(cr, 48, 0, 34, 0, 48, 12, kBrick);
  chip(cr, 0, 48, 0, 37, 10, 48, kBrick);
  Rng cracks(123);
  crack(cr, cracks, 14, 0, 1.2, 30, 1);
  crack(cr, cracks, 48, 26, 2.8, 26, 1);
  crack(cr, cracks, 30, 48, -1.9, 20, 0);
  cellRim(cr, hex(0x8a6a4a));
}

void paintCrackedPlanks(cairo_t* cr, int, int, int) {
  Rng rng(122);
  planks(cr, rng);
  chip(cr, 36, 16, 48, 16, 48, 27, kWood);
  chip(cr, 0, 17, 9, 17, 0, 26, kWood);
  Rng cracks(124);
  crack(cr, cracks, 20, 0, 1.4, 32, 1);
  crack(cr, cracks, 48, 40, 3.3, 24, 1);
  cellRim(cr, kWoodDark);
}

// The marked block: teal stone with a golden emblem.
void paintMarkedBlock(cairo_t* cr, int, int, int) {
  Rng rng(142);
  brickCourses(cr, rng, 3, 24, hex(0x6fb2b0), hex(0x2f5a60), 3);
  cairo_arc(cr, 24, 24, 11, 0, 2 * M_PI);
  setRadial(cr, 21, 21, 14, lighter(kGold, 0.5), darker(kGold, 0.3));
  fillInk(cr, 1.6);
  starPath(cr, 24, 24.5, 7.5, 3.2, 5, 0);
  setColour(cr, hex(0xfff3b0));
  fillInk(cr, 1.0);
  cellRim(cr, hex(0x2f5a60));
}

// The dark back-wall tile for cave and house interiors (decoration, not solid).
void paintBackWall(cairo_t* cr, int, int, int) {
  Rng rng(106);
  brickCourses(cr, rng, 3, 24, hex(0x4a4e6e), hex(0x2a2c40), 3);
  setColour(cr, withAlpha(hex(0x1a1a30), 0.25));
  cairo_rectangle(cr, 0, 0, 48, 48);
  cairo_fill(cr);
}

// One-way ledge of planks on two brackets (91 x 48, only the top is walked on).
void paintPlankLedge(cairo_t* cr, int w, int, int) {
  Rng rng(134);
  for (double bx : {10.0, w - 18.0}) {
    // Triangular bracket under the planks.
    cairo_move_to(cr, bx, 12);
    cairo_line_to(cr, bx + 8, 12);
    cairo_line_to(cr, bx + 8, 14);
    cairo_line_to(cr, bx + 2.5, 42);
    cairo_line_to(cr, bx, 42);
    cairo_close_path(cr);
    setLinear(cr, bx, 0, bx + 8, 0, kWood, kWoodDark);
    fillInk(cr, 1.4);
    cairo_move_to(cr, bx + 1, 40);
    cairo_line_to(cr, bx + 7, 15);
    strokeColour(cr, withAlpha(lighter(kWood, 0.4), 0.7), 1.0);
  }
  // Three planks side by side.
  const double pw = (w - 2.0) / 3;
  for (int i = 0; i < 3; ++i) {
    const double x = 1 + i * pw;
    const double dy = (i == 1) ? 0.8 : 0;
    roundedRect(cr, x, 1 + dy, pw - 1, 12, 2.5);
    const Colour tint = mix(kWood, lighter(kWood, 0.25), rng.uniform(0, 1));
    setLinear(cr, 0, 1, 0, 13, lighter(tint, 0.3), darker(tint, 0.2));
    fillInk(cr, 1.4);
    cairo_move_to(cr, x + 3, 5 + dy);
    cairo_curve_to(cr, x + pw / 3, 4 + dy, x + pw * 0.6, 7 + dy, x + pw - 4, 5.5 + dy);
    strokeColour(cr, withAlpha(kWoodDark, 0.5), 0.8);
    cairo_move_to(cr, x + 3, 2.8 + dy);
    cairo_line_to(cr, x + pw - 4, 2.8 + dy);
    strokeColour(cr, withAlpha(kWhite, 0.35), 1.0);
    for (double nx : {x + 3.5, x + pw - 4.5}) {
      cairo_arc(cr, nx, 9 + dy, 1.2, 0, 2 * M_PI);
      setColour(cr, hex(0x9aa4b4));
      fillInk(cr, 0.6);
    }
  }
}

// One-way stone ledge: a slab with grass on top and roots and moss below.
void paintStoneLedge(cairo_t* cr, int w, int, int) {
  Rng rng(137);
  // Roots hanging under the slab.
  for (int i = 0; i < 5; ++i) {
    const double x = 10 + i * (w - 20) / 4.0 + rng.uniform(-3, 3);
    const double len = rng.uniform(10, 26);
    cairo_move_to(cr, x, 14);
    cairo_curve_to(cr, x - 3, 14 + len / 3, x + 3, 14 + len * 0.66, x + rng.uniform(-2, 2), 14 + len);
    strokeColour(cr, kInk, 3.2);
    cairo_move_to(cr, x, 14);
    cairo_curve_to(cr, x - 3, 14 + len / 3, x + 3, 14 + len * 0.66, x + rng.uniform(-2, 2), 14 + len);
    strokeColour(cr, (i % 2) ? kLeaf : darker(kEarth, 0.1), 1.6);
  }
  // The slab, rough underside.
  cairo_move_to(cr, 1, 4);
  cairo_line_to(cr, w - 1, 4);
  cairo_line_to(cr, w - 2, 13);
  for (int i = 1; i < 9; ++i) cairo_line_to(cr, w - 2 - i * (w - 4) / 9.0, (i % 2) ? 19 : 15);
  cairo_line_to(cr, 2, 14);
  cairo_close_path(cr);
  setLinear(cr, 0, 4, 0, 19, lighter(kStone, 0.2), darker(kStone, 0.3));
  fillInk(cr, 1.5);
  speckle(cr, rng, 4, 7, w - 8, 8, 30, withAlpha(darker(kStone, 0.35), 0.6), 0.5, 1.0);
  for (double x : {w * 0.3, w * 0.62}) {
    cairo_move_to(cr, x, 6);
    cairo_line_to(cr, x + 2, 11);
    cairo_line_to(cr, x - 1, 15);
    strokeColour(cr, darker(kStone, 0.4), 1.0);
  }
  // Grass cap.
  roundedRect(cr, 0.5, 0.5, w - 1, 6, 3);
  setLinear(cr, 0, 0, 0, 7, lighter(kGrass, 0.35), kGrassDark);
  fillInk(cr, 1.2);
  for (int i = 0; i < 14; ++i) {
    const double x = 4 + i * (w - 8) / 13.0;
    cairo_move_to(cr, x, 4);
    cairo_line_to(cr, x + rng.uniform(-1, 1), 1.5);
    strokeColour(cr, lighter(kGrass, 0.6), 0.9);
  }
}

// Block and ledge sizes: forced by the cell grid (solid blocks 48 x 48, fully
// opaque; the two one-way ledges 91 x 48, walked on along their top row).
constexpr Image kBlocks[] = {
    {"sprite/1.png", 48, 48, Store::kKeyed, paintStoneWall, 0},       // 9 spawn, 10 wall: grey stone
    {"sprite/2.png", 48, 48, Store::kKeyed, paintMossyStone, 0},      // 11 mossy cobbles
    {"sprite/3.png", 48, 48, Store::kKeyed, paintSteelPlate, 0},      // 12 riveted steel
    {"sprite/4.png", 48, 48, Store::kKeyed, paintSandstone, 0},       // 13 sandstone
    {"sprite/6.png", 48, 48, Store::kKeyed, paintBackWall, 0},        // 15 back wall (decoration)
    {"sprite/7.png", 48, 48, Store::kKeyed, paintSteelCrate, 0},      // 16 steel crate
    {"sprite/8.png", 48, 48, Store::kKeyed, paintGrassEarth, 0},      // 17 grass on earth
    {"sprite/9.png", 48, 48, Store::kKeyed, paintEarth, 0},           // 18 earth
    {"sprite/10.png", 48, 48, Store::kKeyed, paintSnowGranite, 0},    // 19 snowy granite
    {"sprite/11.png", 48, 48, Store::kKeyed, paintBricks, 0},         // 21 bricks (also build preview 1011)
    {"sprite/12.png", 48, 48, Store::kKeyed, paintPlanks, 0},         // 22 planks
    {"sprite/13.png", 48, 48, Store::kKeyed, paintCrackedBricks, 0},  // 23 cracked bricks
    {"sprite/14.png", 48, 48, Store::kKeyed, paintCrackedPlanks, 0},  // 24 cracked planks
    {"sprite/116.png", 48, 48, Store::kKeyed, paintMarkedBlock, 0},   // 42 marked block
    {"sprite/108.png", 91, 48, Store::kKeyed, paintPlankLedge, 0},    // 34 plank ledge
    {"sprite/111.png", 91, 48, Store::kKeyed, paintStoneLedge, 0},    // 37 stone ledge
};
}  // namespace

void paintBlocks() { paintAll(kBlocks); }

}  // namespace assetgen::paint
