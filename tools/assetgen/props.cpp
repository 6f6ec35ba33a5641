// The world's working objects: the explosive barrel, the animated barrel,
// chests, lamps, crystals, water, springs, the portal, fence pieces and the
// invisible collision box.
#include <algorithm>
#include <cmath>

#include "paint_kit.h"
#include "world_art.h"

namespace assetgen::paint {

namespace {
using namespace palette;

// --- explosive barrel: red drum with a hazard sign, stands on the floor -----
void paintExplosiveBarrel(cairo_t* cr, int w, int h, int) {
  // On the 48 x 40 canvas this gives a body from x 7 to 41 and from y 4 to 38.5; the ribs, the
  // shine and the triangle use fixed heights, so another canvas height would not move them.
  const double x0 = 7, x1 = w - 7, top = 4, bottom = h - 1.5;
  // Body with rounded shoulders.
  cairo_move_to(cr, x0 + 2, top + 3);
  // The control points lie 1.5 px outside x0, but the curve only reaches about 0.6 px outside it,
  // so the side bulges gently.
  cairo_curve_to(cr, x0 - 1.5, 14, x0 - 1.5, 26, x0 + 2, bottom - 3);
  cairo_curve_to(cr, x0 + 8, bottom + 0.5, x1 - 8, bottom + 0.5, x1 - 2, bottom - 3);
  cairo_curve_to(cr, x1 + 1.5, 26, x1 + 1.5, 14, x1 - 2, top + 3);
  cairo_close_path(cr);
  // A light stop between two darker ones, running across the width, makes the flat shape read as a
  // cylinder; the right side is darker than the left.
  setLinear3(cr, x0, 0, x1, 0, darker(kRed, 0.2), lighter(kRed, 0.3), darker(kRed, 0.45));
  fillInk(cr, 1.8);
  // Ribs.
  for (double y : {11.0, 30.0}) {
    // Each rib sags in the middle to follow the round body. The wide ink stroke goes first and the
    // thin highlight, 0.6 px higher at its ends, goes on top, so ink stays visible around it.
    cairo_move_to(cr, x0 - 0.5, y);
    cairo_curve_to(cr, x0 + 10, y + 2.5, x1 - 10, y + 2.5, x1 + 0.5, y);
    strokeColour(cr, kInk, 3.2);
    cairo_move_to(cr, x0 + 0.5, y - 0.6);
    cairo_curve_to(cr, x0 + 10, y + 1.7, x1 - 10, y + 1.7, x1 - 0.5, y - 0.6);
    strokeColour(cr, hex(0xff9a8a), 1.0);
  }
  // Lid.
  ellipsePath(cr, w / 2.0, top + 3, (x1 - x0) / 2 - 2, 3.2);
  setLinear(cr, 0, top, 0, top + 6, lighter(kRed, 0.5), darker(kRed, 0.2));
  fillInk(cr, 1.4);
  ellipsePath(cr, w / 2.0 + 7, top + 3, 2.5, 1.2);
  setColour(cr, hex(0x6a1a1a));
  cairo_fill(cr);
  // Hazard triangle with a flame mark.
  const double cx = w / 2.0, cy = 21.5;
  cairo_move_to(cr, cx, cy - 8);
  cairo_line_to(cr, cx + 8.5, cy + 6);
  cairo_line_to(cr, cx - 8.5, cy + 6);
  cairo_close_path(cr);
  setColour(cr, kFlame);
  fillInk(cr, 1.6);
  // The third curve ends on the starting point, so the flame is a closed shape without an explicit
  // close.
  cairo_move_to(cr, cx, cy - 3.5);
  cairo_curve_to(cr, cx + 4.5, cy + 1, cx + 3, cy + 4.5, cx, cy + 4.5);
  cairo_curve_to(cr, cx - 3, cy + 4.5, cx - 4, cy + 1, cx - 1, cy - 1);
  cairo_curve_to(cr, cx - 0.5, cy + 1, cx + 0.5, cy, cx, cy - 3.5);
  setColour(cr, kInk);
  cairo_fill(cr);
  // Shine.
  cairo_move_to(cr, x0 + 5, 9);
  cairo_line_to(cr, x0 + 5, 34);
  strokeColour(cr, withAlpha(kWhite, 0.55), 2.0);
}

// --- animated barrel: a wooden cask of bubbling green goo (3 frames) --------
void paintGooBarrel(cairo_t* cr, int w, int h, int frame) {
  // The cask starts at y 14 to leave room above the rim for the bubbles, whose positions below are
  // fixed canvas coordinates.
  const double x0 = 9, x1 = w - 9, top = 14, bottom = h - 1.5;
  cairo_move_to(cr, x0 + 1, top);
  cairo_curve_to(cr, x0 - 3, top + 12, x0 - 3, bottom - 12, x0 + 1, bottom);
  cairo_line_to(cr, x1 - 1, bottom);
  cairo_curve_to(cr, x1 + 3, bottom - 12, x1 + 3, top + 12, x1 - 1, top);
  cairo_close_path(cr);
  setLinear3(cr, x0, 0, x1, 0, darker(kWood, 0.25), lighter(kWood, 0.2), darker(kWood, 0.45));
  fillInk(cr, 1.8);
  for (double x : {x0 + 9.0, w / 2.0, x1 - 9.0}) {
    cairo_move_to(cr, x, top + 2);
    // Staves bend outwards by 15% of their distance from the centre: the one at x 18 is pulled 0.9
    // px left, the middle one stays straight and the one at x 30 is pulled 0.9 px right.
    cairo_curve_to(cr, x + (x - w / 2.0) * 0.15, top + 14, x + (x - w / 2.0) * 0.15, bottom - 14, x, bottom - 1);
    strokeColour(cr, withAlpha(kWoodDark, 0.7), 1.0);
  }
  // The hoops lie at y 21 and 39.5, and are drawn after the staves so that they cover them.
  for (double y : {top + 7.0, bottom - 7.0}) {
    cairo_move_to(cr, x0 - 1.2, y);
    cairo_line_to(cr, x1 + 1.2, y);
    strokeColour(cr, kInk, 3.6);
    cairo_move_to(cr, x0 - 0.5, y - 0.5);
    cairo_line_to(cr, x1 + 0.5, y - 0.5);
    strokeColour(cr, hex(0xa8b2c2), 1.4);
  }
  // Goo at the rim, with bubbles that rise and pop across the frames.
  ellipsePath(cr, w / 2.0, top, (x1 - x0) / 2, 4);
  setLinear(cr, 0, top - 4, 0, top + 4, hex(0xb8ff5a), hex(0x4cbf2a));
  fillInk(cr, 1.5);
  // The curve reaches three quarters of this offset, so the drip hangs 3, about 4.1 and about 5.3
  // px below y 16 in frames 0, 1 and 2. Its path stays open, so the ink line leaves out the top
  // edge where it meets the goo.
  const double drip = 4 + frame * 1.5;
  cairo_move_to(cr, x0 + 6, top + 2);
  cairo_curve_to(cr, x0 + 6, top + 2 + drip, x0 + 10, top + 2 + drip, x0 + 10, top + 2);
  setColour(cr, hex(0x7ce03a));
  fillInk(cr, 1.0);
  // Indexed by frame, which must be 0..2; each entry is x, y and radius. The first bubble climbs
  // from y 10 to 6 to 4 while its radius goes 3.5, 4.5, 2.2. A radius of 0 marks an unused place.
  const double bubbles[3][3][3] = {{{18, 10, 3.5}, {29, 12, 2}, {0, 0, 0}},
                                   {{19, 6, 4.5}, {30, 10, 2.8}, {24, 12, 1.6}},
                                   {{18, 4, 2.2}, {31, 7, 3.5}, {24, 10, 2.4}}};
  for (const auto& b : bubbles[frame]) {
    if (b[2] <= 0) continue;
    cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
    setColour(cr, hex(0x9cf25a));
    fillInk(cr, 1.0);
    // The highlight is offset by 35% of the radius up and to the left, so it stays inside bubbles
    // of every size in the table.
    cairo_arc(cr, b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.3, 0, 2 * M_PI);
    setColour(cr, kWhite);
    cairo_fill(cr);
  }
}

// --- chests: closed and open with gold -----------------------------------
void chestBody(cairo_t* cr, double top) {
  // The bottom edge is fixed at y 42 and only the top moves: 20 for the closed chest gives a body
  // 22 px high, 22 for the open one gives 20 px.
  roundedRect(cr, 4, top, 40, 42 - top, 2.5);
  setLinear(cr, 0, top, 0, 42, lighter(kWood, 0.1), darker(kWood, 0.3));
  fillInk(cr, 1.8);
  for (double x : {10.0, 38.0}) {
    cairo_rectangle(cr, x - 2.5, top, 5, 42 - top);
    setLinear(cr, 0, top, 0, 42, lighter(kGold, 0.3), darker(kGold, 0.35));
    fillInk(cr, 1.0);
  }
}

// Coordinates are fixed for a 48 x 44 canvas, as the size arguments are ignored. Zero draws the
// closed chest and returns early; any other value draws the open one.
void paintChest(cairo_t* cr, int, int, int open) {
  if (!open) {
    chestBody(cr, 20);
    // Domed lid.
    cairo_move_to(cr, 4, 21);
    cairo_line_to(cr, 4, 13);
    cairo_curve_to(cr, 4, 4, 44, 4, 44, 13);
    cairo_line_to(cr, 44, 21);
    cairo_close_path(cr);
    setLinear(cr, 0, 6, 0, 21, lighter(kWood, 0.35), darker(kWood, 0.1));
    fillInk(cr, 1.8);
    for (double x : {10.0, 38.0}) {
      cairo_move_to(cr, x, 7.5);
      cairo_line_to(cr, x, 21);
      // Ink 6.5 px wide under gold 4 px wide leaves a rim of 1.25 px on each side of the strap.
      strokeColour(cr, kInk, 6.5);
      cairo_move_to(cr, x, 7.5);
      cairo_line_to(cr, x, 21);
      strokeColour(cr, kGold, 4.0);
    }
    // Lock.
    roundedRect(cr, 20, 17, 8, 10, 2);
    setLinear(cr, 0, 17, 0, 27, lighter(kGold, 0.5), darker(kGold, 0.3));
    fillInk(cr, 1.2);
    // The round hole and the slot go into one path and are filled together, forming a single
    // keyhole.
    cairo_arc(cr, 24, 21, 1.3, 0, 2 * M_PI);
    cairo_rectangle(cr, 23.4, 21, 1.2, 3.5);
    setColour(cr, kInk);
    cairo_fill(cr);
    return;
  }
  // Open: lid thrown back, the inside full of gold.
  cairo_move_to(cr, 6, 18);
  cairo_line_to(cr, 2, 4);
  cairo_curve_to(cr, 8, 1, 40, 1, 46, 4);
  cairo_line_to(cr, 42, 18);
  cairo_close_path(cr);
  setLinear(cr, 0, 2, 0, 18, darker(kWood, 0.45), darker(kWood, 0.15));
  fillInk(cr, 1.8);
  chestBody(cr, 22);
  // Gold heap and sparkles.
  cairo_move_to(cr, 5, 23);
  cairo_curve_to(cr, 8, 12, 16, 14, 20, 15);
  cairo_curve_to(cr, 26, 10, 34, 13, 37, 16);
  cairo_curve_to(cr, 41, 15, 44, 19, 43, 23);
  cairo_close_path(cr);
  setLinear(cr, 0, 11, 0, 23, hex(0xfff29a), darker(kGold, 0.2));
  fillInk(cr, 1.4);
  const double coins[][2] = {{13, 18}, {22, 15}, {31, 17}, {38, 20}, {18, 21}};
  for (const auto& c : coins) {
    ellipsePath(cr, c[0], c[1], 3, 2);
    setColour(cr, lighter(kGold, 0.25));
    fillInk(cr, 0.9);
  }
  // Four points with a small inner radius turn the star helper into a sparkle.
  starPath(cr, 28, 8, 4.5, 1.4, 4, 0);
  setColour(cr, kWhite);
  fillInk(cr, 0.8);
  starPath(cr, 12, 11, 3, 1, 4, 0);
  setColour(cr, kWhite);
  fillInk(cr, 0.8);
}

// --- hanging lamp with a flickering flame (9 frames) ------------------------
void paintLamp(cairo_t* cr, int w, int, int frame) {
  const double cx = w / 2.0;
  // The first wave runs once and the second twice over nine frames. Both are back at their
  // starting value at frame 9, so the step from frame 8 to frame 0 is no larger than a normal one.
  // A different frame count needs both divisors changed, and the one in the rays below.
  const double flicker = std::sin(frame * 2.0 * M_PI / 9.0);
  const double flicker2 = std::sin(frame * 4.0 * M_PI / 9.0 + 1.0);
  // Chain links from the ceiling.
  for (int i = 0; i < 3; ++i) {
    // Wide and narrow links alternate, as in a chain seen from the front. They are 5.2 px tall at
    // a spacing of 4.5, so neighbours overlap, and the cap drawn next covers the end of the last
    // one.
    ellipsePath(cr, cx, 2.5 + i * 4.5, i % 2 ? 1.2 : 2.2, 2.6);
    strokeColour(cr, kInk, 2.6);
    ellipsePath(cr, cx, 2.5 + i * 4.5, i % 2 ? 1.2 : 2.2, 2.6);
    strokeColour(cr, hex(0xb0b8c8), 1.1);
  }
  // Cap.
  cairo_move_to(cr, cx - 11, 20);
  cairo_line_to(cr, cx - 4, 13);
  cairo_line_to(cr, cx + 4, 13);
  cairo_line_to(cr, cx + 11, 20);
  cairo_close_path(cr);
  setLinear(cr, 0, 13, 0, 20, hex(0x6a7a96), hex(0x2e3850));
  fillInk(cr, 1.5);
  // Light rays around the glass, growing and shrinking with the flame.
  for (int i = 0; i < 6; ++i) {
    // The first three rays point right at -0.6, 0 and 0.6 radians. The sign flip mirrors the other
    // three to the left, so ray i and ray i + 3 sit at the same height.
    const double a = (i < 3 ? 0.0 : M_PI) + (i % 3 - 1) * (i < 3 ? 0.6 : -0.6);  // three each side
    // The length runs between 3.5 and 6 px, and the 1.7 per ray shifts each ray's phase so they do
    // not pulse together.
    const double len = 3.5 + 2.5 * (0.5 + 0.5 * std::sin(frame * 2.0 * M_PI / 9.0 + i * 1.7));
    const double r0 = 13, cy = 30;
    cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
    cairo_line_to(cr, cx + (r0 + len) * std::cos(a), cy + (r0 + len) * std::sin(a));
    strokeColour(cr, hex(0xffe36a), 2.2);
  }
  // Glass with the light inside: the brightness breathes with the flame.
  roundedRect(cr, cx - 9, 20, 18, 19, 3);
  // Mapping the sine from -1..1 to 0..1 keeps the mix weight in range, since mix does not clamp.
  const Colour warm = mix(hex(0xffd060), hex(0xfff2b0), 0.5 + 0.5 * flicker);
  setRadial(cr, cx, 31, 13, warm, mix(hex(0xff9a30), hex(0xffc050), 0.5 + 0.5 * flicker2));
  fillInk(cr, 1.5);
  // Flame.
  const double fh = 9 + 2.2 * flicker, lean = 1.6 * flicker2;
  cairo_move_to(cr, cx + lean, 35 - fh);
  cairo_curve_to(cr, cx + 4, 29, cx + 4, 35, cx, 35.5);
  cairo_curve_to(cr, cx - 4, 35, cx - 4, 29, cx + lean, 35 - fh);
  setLinear(cr, 0, 35 - fh, 0, 35.5, hex(0xfffbe0), hex(0xff7a1a));
  cairo_fill_preserve(cr);
  strokeColour(cr, hex(0xd04a10), 0.9);
  // Frame bars and base.
  for (double x : {cx - 9.0, cx + 9.0}) {
    cairo_move_to(cr, x, 20);
    cairo_line_to(cr, x, 39);
    strokeColour(cr, kInk, 2.4);
  }
  cairo_move_to(cr, cx - 10, 40);
  cairo_line_to(cr, cx + 10, 40);
  cairo_line_to(cr, cx + 6, 44);
  cairo_line_to(cr, cx - 6, 44);
  cairo_close_path(cr);
  setLinear(cr, 0, 40, 0, 44, hex(0x6a7a96), hex(0x2e3850));
  fillInk(cr, 1.4);
  cairo_move_to(cr, cx - 6.5, 22.5);
  cairo_line_to(cr, cx - 6.5, 30);
  strokeColour(cr, withAlpha(kWhite, 0.8), 1.5);
}

// --- crystal: a six-sided gem turning about its upright axis (10 frames) -----
void paintGem(cairo_t* cr, int w, int h, int frame) {
  // With h at 48 the table is at y 22, the girdle at y 29 and the point at y 45, so the gem fills
  // the lower half of its cell.
  const double cx = w / 2.0, girdle = h - 19.0, topY = girdle - 10.0, bottomY = h - 3.0, tableY = girdle - 7.0;
  const double R = 12.0, tableR = 6.5;
  // Each frame turns the gem by 6 degrees. Frame 10 would be 60 degrees, which looks the same as
  // frame 0 because the six facets are alike.
  const double turn = frame * (2 * M_PI / 6) / 10.0;  // a sixth of a turn per cycle: seamless loop
  const Colour base = kCrystal;
  double minX = cx, maxX = cx;
  for (int k = 0; k < 6; ++k) {
    const double a0 = turn + k * M_PI / 3, a1 = a0 + M_PI / 3, am = a0 + M_PI / 6;
    // Sine gives the sideways position and cosine the depth towards the viewer, so a facet is kept
    // when its middle direction has a positive cosine. In frame 1 the middles are at 36, 96, 156,
    // 216, 276 and 336 degrees, and only 36, 276 and 336 pass.
    if (std::cos(am) <= 0) continue;  // facing away
    const double x0 = cx + R * std::sin(a0), x1 = cx + R * std::sin(a1);
    const double t0 = cx + tableR * std::sin(a0), t1 = cx + tableR * std::sin(a1);
    // The outline needs the outermost girdle corners, which move with the turn: 10.4 px from the
    // centre in frame 0 and the full 12 px in frame 5.
    minX = std::min({minX, x0, x1});
    maxX = std::max({maxX, x0, x1});
    // The brightest direction is -0.6 radians, which is left of the centre because x grows with
    // the sine. The light stays fixed while the facets turn through it, and that makes the
    // rotation visible.
    const double light = std::cos(am + 0.6);  // lit from the upper left
    const Colour face = mix(darker(base, 0.35), lighter(base, 0.55), 0.5 + 0.5 * light);
    // Crown facet.
    cairo_move_to(cr, t0, tableY);
    cairo_line_to(cr, t1, tableY);
    cairo_line_to(cr, x1, girdle);
    cairo_line_to(cr, x0, girdle);
    cairo_close_path(cr);
    setColour(cr, lighter(face, 0.15));
    cairo_fill_preserve(cr);
    strokeColour(cr, darker(base, 0.5), 0.8);
    // Pavilion facet down to the point.
    cairo_move_to(cr, x0, girdle);
    cairo_line_to(cr, x1, girdle);
    cairo_line_to(cr, cx, bottomY);
    cairo_close_path(cr);
    setColour(cr, darker(face, 0.12));
    cairo_fill_preserve(cr);
    strokeColour(cr, darker(base, 0.5), 0.8);
  }
  // Table on top.
  cairo_move_to(cr, cx - tableR * 0.95, tableY);
  cairo_line_to(cr, cx + tableR * 0.95, tableY);
  strokeColour(cr, lighter(base, 0.7), 1.0);
  (void)topY;
  // Silhouette in ink.
  cairo_move_to(cr, cx - tableR, tableY);
  cairo_line_to(cr, cx + tableR, tableY);
  cairo_line_to(cr, maxX, girdle);
  cairo_line_to(cr, cx, bottomY);
  cairo_line_to(cr, minX, girdle);
  cairo_close_path(cr);
  strokeColour(cr, kInk, 1.6);
  // A glint that travels across the crown.
  const double gx = cx - 8 + frame * 1.6;
  starPath(cr, gx, tableY + 2.5, frame % 5 == 0 ? 4.5 : 2.5, 0.9, 4, 0);
  setColour(cr, kWhite);
  cairo_fill(cr);
}

// --- water: waves that repeat every 48 px so tiles join (7 frames) ---------
// Rows 48..84 stay pure black: only the top cell is drawn, the rest is the
// depth at which a body is held. The waves stay in the top ten rows, so a
// tile stacked under another shows only small gaps between the crests.
double waveY(double x, int frame) {
  const double p = frame * 2 * M_PI / 7;
  // The two waves are 48 and 24 px long, so the height at x 0 equals the height at x 48. They
  // travel in opposite directions and complete one and two whole cycles in 7 frames, which closes
  // the loop in time as well. The result stays between 2.8 and 9.2.
  return 6 + 2.2 * std::sin(x * 2 * M_PI / 48 + p) + 1.0 * std::sin(x * 4 * M_PI / 48 - 2 * p);
}

void paintWater(cairo_t* cr, int, int, int frame) {
  cairo_move_to(cr, 0, waveY(0, frame));
  // The loop includes x 48, so the surface ends exactly on the tile edge at the height where the
  // next tile begins.
  for (double x = 1; x <= 48; x += 1) cairo_line_to(cr, x, waveY(x, frame));
  cairo_line_to(cr, 48, 48);
  cairo_line_to(cr, 0, 48);
  cairo_close_path(cr);
  setLinear(cr, 0, 5, 0, 48, hex(0x5cc0ff), hex(0x1a5ec8));
  cairo_fill(cr);
  // Foam line along the crest, and a darker line under it.
  cairo_move_to(cr, 0, waveY(0, frame) + 0.8);
  for (double x = 1; x <= 48; x += 1) cairo_line_to(cr, x, waveY(x, frame) + 0.8);
  strokeColour(cr, hex(0x123a80), 1.8);
  cairo_move_to(cr, 0, waveY(0, frame) + 2.4);
  for (double x = 1; x <= 48; x += 1) cairo_line_to(cr, x, waveY(x, frame) + 2.4);
  strokeColour(cr, kFoam, 1.8);
  // Glints drifting sideways, wrapped at the tile edge.
  const double glints[][3] = {{6, 20, 7}, {30, 26, 9}, {16, 35, 6}, {38, 41, 5}};
  for (const auto& g : glints) {
    // The shift is 48 / 7, about 6.9 px a frame, so after seven frames each glint has crossed the
    // whole tile and is back where it began.
    const double x = std::fmod(g[0] + frame * 48.0 / 7, 48.0);
    // A second copy one tile to the left supplies the part that leaves on the right. In frame 2
    // the glint from x 30 covers about 43.7 to 52.7, and its copy covers -4.3 to 4.7.
    for (double dx : {-48.0, 0.0}) {
      cairo_move_to(cr, x + dx, g[1]);
      cairo_line_to(cr, x + dx + g[2], g[1]);
      strokeColour(cr, withAlpha(kFoam, 0.75), 1.4);
    }
  }
}

// --- springs: at rest, compressed and extended -------------------------------
void paintSpring(cairo_t* cr, int w, int, int state) {
  const double cx = w / 2.0;
  // State 0 is at rest and 1 is compressed; any other value gives the extended height. A larger y
  // means a lower pad, and the coil below follows from it.
  const double padY = state == 0 ? 20 : state == 1 ? 31 : 5;  // top of the pad
  // Base plate.
  roundedRect(cr, 5, 41, w - 10, 7, 2);
  setLinear(cr, 0, 41, 0, 48, hex(0x8a98b0), hex(0x3e4a66));
  fillInk(cr, 1.5);
  // Coil: a zigzag of rounded turns from the pad down to the base.
  const int turns = 4;
  // The coil starts at 6 px below the pad's top, inside its 7 px thickness, so the pad drawn later
  // hides the end of the wire. Four turns share the rest: 3.75 px each at rest, 1 px compressed
  // and 7.5 px extended.
  const double top = padY + 6, bottom = 41;
  const double step = (bottom - top) / turns;
  // The whole zigzag is drawn in ink first and then in metal, so the ink of one turn does not cut
  // across the metal of another.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, cx - 11, bottom);
    for (int i = 0; i < turns; ++i) {
      // Each corner sits in the middle of its step, alternating right and left; the wire starts at
      // the left of the base and ends under the middle of the pad.
      const double y = bottom - (i + 0.5) * step;
      cairo_line_to(cr, (i % 2) ? cx - 11 : cx + 11, y);
    }
    cairo_line_to(cr, cx, top);
    strokeColour(cr, pass ? hex(0xd8e0ee) : kInk, pass ? 2.2 : 4.6);
  }
  // Pad.
  roundedRect(cr, 7, padY, w - 14, 7, 3);
  setLinear(cr, 0, padY, 0, padY + 7, lighter(kRed, 0.4), darker(kRed, 0.25));
  fillInk(cr, 1.6);
  cairo_move_to(cr, 11, padY + 2);
  cairo_line_to(cr, w - 11, padY + 2);
  strokeColour(cr, withAlpha(kWhite, 0.6), 1.2);
  // Only the extended pad, with its top at y 5, gets these lines; they use the rows from 0.5 to 3
  // above it.
  if (state == 2) {
    // Motion lines above the launched pad.
    for (double x : {cx - 12, cx, cx + 12}) {
      cairo_move_to(cr, x, 3);
      cairo_line_to(cr, x, 0.5);
      strokeColour(cr, kWhite, 1.6);
    }
  }
}

// --- portal: a glowing swirl in a ring, 48 x 44 ------------------------------
void paintPortal(cairo_t* cr, int w, int h, int) {
  // Half the canvas less 2 px leaves room for the outline; a 48 x 44 canvas gives radii 22 and 20.
  const double cx = w / 2.0, cy = h / 2.0, rx = w / 2.0 - 2, ry = h / 2.0 - 2;
  ellipsePath(cr, cx, cy, rx, ry);
  // The gradient is a circle of radius rx, while the shape is only ry high, so its top and bottom
  // edges stop slightly short of the darkest shade.
  setRadial(cr, cx, cy, rx, hex(0xfff0ff), hex(0x5a1aa8));
  fillInk(cr, 2.0);
  // Spiral arms.
  for (int arm = 0; arm < 3; ++arm) {
    // The three arms start a third of a turn apart.
    const double base = arm * 2 * M_PI / 3;
    cairo_move_to(cr, cx, cy);
    for (double t = 0; t <= 1.0; t += 0.05) {
      // The arm turns by up to 4.2 radians, about 240 degrees, while its radius grows to at most
      // 92% of the portal's. Scaling by rx and ry separately makes the spiral follow the ellipse.
      const double a = base + t * 4.2, r = t * 0.92;
      cairo_line_to(cr, cx + rx * r * std::cos(a), cy + ry * r * std::sin(a));
    }
    strokeColour(cr, arm == 1 ? hex(0x6ef0ff) : hex(0xe88aff), 3.0);
  }
  ellipsePath(cr, cx, cy, 5, 4.5);
  setColour(cr, kWhite);
  cairo_fill(cr);
  // Inner rim.
  ellipsePath(cr, cx, cy, rx - 3, ry - 3);
  strokeColour(cr, withAlpha(hex(0xd8a0ff), 0.9), 1.6);
  starPath(cr, cx + 12, cy - 10, 3.5, 1.0, 4, 0);
  setColour(cr, kWhite);
  cairo_fill(cr);
  // No colour is set for this star: cairo_fill clears the path but keeps the source, so it uses
  // the white set for the star before.
  starPath(cr, cx - 13, cy + 9, 2.5, 0.8, 4, 0);
  cairo_fill(cr);
}

// --- fence pieces ------------------------------------------------------------
// Front pickets (fence_0000..0007) are drawn 12 px low, in front of the units:
// 48 x 36 with gaps, so a unit behind them stays visible.
void picket(cairo_t* cr, double x, double top, double bottom, Colour c, bool broken) {
  // x is the left edge and the picket is 7 px wide. A whole one comes to a point at top; a broken
  // one ends in a jagged edge 5 to 9 px lower.
  cairo_move_to(cr, x, bottom);
  if (broken) {
    cairo_line_to(cr, x, top + 8);
    cairo_line_to(cr, x + 2.5, top + 5);
    cairo_line_to(cr, x + 4.5, top + 9);
    cairo_line_to(cr, x + 7, top + 6);
  } else {
    cairo_line_to(cr, x, top + 4);
    cairo_line_to(cr, x + 3.5, top);
    cairo_line_to(cr, x + 7, top + 4);
  }
  cairo_line_to(cr, x + 7, bottom);
  cairo_close_path(cr);
  // The gradient runs across the picket's own width, so pickets at different places are shaded
  // alike.
  setLinear(cr, x, 0, x + 7, 0, lighter(c, 0.3), darker(c, 0.2));
  fillInk(cr, 1.4);
}

// y is the upper edge and the rail is 4 px high. Rails are drawn before pickets and posts, which
// then cover them.
void rail(cairo_t* cr, double x0, double x1, double y, Colour c) {
  cairo_rectangle(cr, x0, y, x1 - x0, 4);
  setLinear(cr, 0, y, 0, y + 4, lighter(c, 0.15), darker(c, 0.3));
  fillInk(cr, 1.3);
}

void flower(cairo_t* cr, double x, double y, Colour petal) {
  // Five petals sit 72 degrees apart around the centre. The golden disc is drawn after them to
  // cover their inner ends, and the whole flower reaches about 5 px from (x, y).
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    cairo_arc(cr, x + 2.6 * std::cos(a), y + 2.6 * std::sin(a), 2.0, 0, 2 * M_PI);
    setColour(cr, petal);
    fillInk(cr, 0.8);
  }
  cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
  setColour(cr, kGold);
  fillInk(cr, 0.7);
}

// The kind selects the variant: 0 plain, 1 with a post on the left, 2 with a post on the right, 3
// with flowers, 4 damaged, 5 a gate, 6 low pickets with flowers and ivy, 7 pale wood. The gate is
// drawn completely in its own branch and returns; the others share the rails and pickets below.
void paintFrontFence(cairo_t* cr, int w, int h, int kind) {
  const Colour wood = kind == 7 ? hex(0xf2efe6) : hex(0xd9a066);
  const double bottom = h - 0.5;
  if (kind == 5) {  // a gate with a crossbar and a latch
    rail(cr, 0, w, 12, wood);
    rail(cr, 0, w, 26, wood);
    // The gate's pickets end 4 px above the normal foot, and the last one, at x 41 and 7 px wide,
    // ends exactly at the tile edge.
    for (double x : {2.0, 12.0, 22.0, 32.0, 41.0}) picket(cr, x, 5, bottom - 4, wood, false);
    cairo_move_to(cr, 4, 30);
    cairo_line_to(cr, 44, 13);
    strokeColour(cr, kInk, 5);
    cairo_move_to(cr, 4, 30);
    cairo_line_to(cr, 44, 13);
    strokeColour(cr, wood, 3);
    cairo_arc(cr, 40, 21, 2, 0, 2 * M_PI);
    setColour(cr, hex(0x9aa4b4));
    fillInk(cr, 0.8);
    return;
  }
  const bool leftPost = kind == 1, rightPost = kind == 2;
  // Rails run to the tile edge so that neighbouring pieces join. On the side with a post they stop
  // 8 px short and end underneath it, as the post covers x 1 to 10 or 38 to 47.
  rail(cr, leftPost ? 8 : 0, rightPost ? w - 8 : w, 13, wood);
  rail(cr, leftPost ? 8 : 0, rightPost ? w - 8 : w, 26, wood);
  // The pitch is 12 px, leaving 5 px gaps between 7 px pickets. The next tile's first picket is at
  // 48 + 3.5 = 51.5, again 12 px after 39.5, so the rhythm continues across the joint.
  const double xs[] = {3.5, 15.5, 27.5, 39.5};
  for (int i = 0; i < 4; ++i) {
    // The picket beside a post would overlap it: the first spans 3.5 to 10.5 and the last 39.5 to
    // 46.5.
    if ((leftPost && i == 0) || (rightPost && i == 3)) continue;
    if (kind == 4 && i == 2) continue;  // a missing picket
    // The damaged kind leaves out the third picket and breaks the second; kind 6 has pickets 8 px
    // shorter than the rest.
    picket(cr, xs[i], kind == 6 ? 12 : 4, bottom, wood, kind == 4 && i == 1);
  }
  if (kind == 4) {  // the missing picket lies in the grass
    // The shift and rotation apply to this one board, and the restore keeps them from moving
    // whatever is drawn after it. The negative angle lifts its right end.
    cairo_save(cr);
    cairo_translate(cr, 28, 33);
    cairo_rotate(cr, -0.15);
    cairo_rectangle(cr, -2, -2.5, 16, 4.5);
    setColour(cr, wood);
    fillInk(cr, 1.2);
    cairo_restore(cr);
  }
  if (leftPost || rightPost) {
    // The post is 9 px wide, and its cap sticks out by 1 px on each side, so the cap of the right
    // post ends at x 48, the tile edge.
    const double x = leftPost ? 1 : w - 10;
    roundedRect(cr, x, 1, 9, h - 1.5, 1.5);
    setLinear(cr, x, 0, x + 9, 0, lighter(kWoodDark, 0.35), darker(kWoodDark, 0.1));
    fillInk(cr, 1.5);
    roundedRect(cr, x - 1, 0.5, 11, 4, 1.5);
    setColour(cr, lighter(kWoodDark, 0.2));
    fillInk(cr, 1.2);
  }
  if (kind == 3 || kind == 6) {  // flowers (and ivy) along the foot
    for (int i = 0; i < 6; ++i) {
      const double x = 4 + i * 8;
      cairo_move_to(cr, x, h);
      // Stems stand 8 px apart, and their tips alternate between 14 and 10 px above the bottom.
      cairo_curve_to(cr, x - 2, h - 6, x + 2, h - 10, x, h - 14 + (i % 2) * 4);
      strokeColour(cr, kGrassDark, 1.4);
    }
    const Colour colours[] = {kPink, kGold, hex(0x9ad0ff), kRed};
    // Adding kind shifts the colour order: kind 3 starts with red, kind 6 with pale blue. Four
    // flowers and four colours mean none repeats within a piece.
    for (int i = 0; i < 4; ++i) flower(cr, 6 + i * 12, h - 12 + (i % 2) * 4, colours[(i + kind) % 4]);
  }
  if (kind == 6) {
    // The vine enters and leaves at y 16, so it continues into a neighbouring piece of the same
    // kind. The path is built twice because each stroke consumes it.
    cairo_move_to(cr, 0, 16);
    cairo_curve_to(cr, 12, 22, 20, 10, 30, 17);
    cairo_curve_to(cr, 38, 22, 42, 14, 48, 16);
    strokeColour(cr, kInk, 3.2);
    cairo_move_to(cr, 0, 16);
    cairo_curve_to(cr, 12, 22, 20, 10, 30, 17);
    cairo_curve_to(cr, 38, 22, 42, 14, 48, 16);
    strokeColour(cr, kLeaf, 1.8);
    for (double x : {9.0, 22.0, 36.0}) {
      ellipsePath(cr, x, 17, 3, 2);
      setColour(cr, lighter(kLeaf, 0.2));
      fillInk(cr, 0.8);
    }
  }
}

// Back railings (fence_0010..0017), decoration behind the units: 48 x 48 with
// the railing standing on the floor of the cell.
void paintBackFence(cairo_t* cr, int w, int h, int kind) {
  // The kind selects the variant: 0 plain, 1 and 2 with a stone post at the left or right, 3 with
  // a lamp post in the middle, 4 taller bars with gold tips, 5 a stone balustrade, 6 with a bent
  // bar, 7 with ivy. The balustrade shares only the stone colour and returns early.
  const Colour iron = hex(0x4a5672);
  const Colour stoneBase = hex(0xa6a2b4);
  if (kind == 5) {  // stone balustrade
    roundedRect(cr, 0, 16, w, 6, 2);
    setLinear(cr, 0, 16, 0, 22, lighter(stoneBase, 0.3), darker(stoneBase, 0.2));
    fillInk(cr, 1.4);
    // The balusters are 12 px apart, and 42 + 12 is 48 + 6, so the spacing holds across two joined
    // pieces.
    for (double x : {6.0, 18.0, 30.0, 42.0}) {
      cairo_move_to(cr, x - 3, 22);
      cairo_curve_to(cr, x - 6, 30, x - 2, 34, x - 3, 42);
      cairo_line_to(cr, x + 3, 42);
      cairo_curve_to(cr, x + 2, 34, x + 6, 30, x + 3, 22);
      cairo_close_path(cr);
      setLinear(cr, x - 5, 0, x + 5, 0, lighter(stoneBase, 0.3), darker(stoneBase, 0.25));
      fillInk(cr, 1.2);
    }
    roundedRect(cr, 0, 42, w, 6, 1.5);
    setLinear(cr, 0, 42, 0, 48, stoneBase, darker(stoneBase, 0.3));
    fillInk(cr, 1.4);
    return;
  }
  const bool leftPost = kind == 1, rightPost = kind == 2, lampPost = kind == 3;
  // Stone footing.
  roundedRect(cr, 0, h - 7, w, 7, 1.5);
  setLinear(cr, 0, h - 7, 0, h, stoneBase, darker(stoneBase, 0.3));
  fillInk(cr, 1.3);
  // Rails and bars with spear tips.
  for (double y : {18.0, 34.0}) {
    // As on the front fence, rails reach the tile edge except on a post's side, where they end
    // beneath the stone.
    cairo_move_to(cr, leftPost ? 8 : 0, y);
    cairo_line_to(cr, rightPost ? w - 8 : w, y);
    strokeColour(cr, kInk, 3.6);
    cairo_move_to(cr, leftPost ? 8 : 0, y);
    cairo_line_to(cr, rightPost ? w - 8 : w, y);
    strokeColour(cr, iron, 1.8);
  }
  for (int i = 0; i < 5; ++i) {
    // Five bars at a pitch of 9.6 fill 48 px, with half a pitch at each edge, so the gap between
    // the last bar and the next tile's first is 9.6 as well.
    const double x = 4.8 + i * 9.6;
    if ((leftPost && i == 0) || (rightPost && i == 4)) continue;
    // Only the middle bar of kind 6 is bent. It swings from x 24 over to x 33 and gets no spear
    // tip, as that is placed for a straight bar.
    const bool bent = kind == 6 && i == 2;
    const double top = (kind == 4) ? 7 : 11;
    cairo_move_to(cr, x, h - 7);
    if (bent)
      cairo_curve_to(cr, x, 28, x + 6, 24, x + 9, 22);
    else
      cairo_line_to(cr, x, top);
    strokeColour(cr, kInk, 3.4);
    cairo_move_to(cr, x, h - 7);
    if (bent)
      cairo_curve_to(cr, x, 28, x + 6, 24, x + 9, 22);
    else
      cairo_line_to(cr, x, top);
    strokeColour(cr, iron, 1.6);
    if (!bent) {
      // The tip's base lies 1 px below the bar's top and so hides the rounded end of the stroke.
      // The apex is at y 7, or at y 1 for the taller gold kind.
      cairo_move_to(cr, x, top - (kind == 4 ? 6 : 4));
      cairo_line_to(cr, x + 2.5, top + 1);
      cairo_line_to(cr, x - 2.5, top + 1);
      cairo_close_path(cr);
      setColour(cr, kind == 4 ? kGold : hex(0x7a88a8));
      fillInk(cr, 1.0);
    }
  }
  if (leftPost || rightPost || lampPost) {
    // The side posts stand at x 0.5 and 37.5, where a bar was skipped. The lamp post stands at x
    // 19 to 29 without skipping one: the post, its cap and the globe are drawn over the middle bar
    // and its tip.
    const double x = leftPost ? 0.5 : rightPost ? w - 10.5 : w / 2.0 - 5;
    const double top = lampPost ? 16 : 6;
    // Subtracting top and 6 from h puts the foot at y 42 for both post heights, 1 px below the
    // footing's upper edge at 41, so no gap shows.
    roundedRect(cr, x, top, 10, h - top - 6, 1.5);
    setLinear(cr, x, 0, x + 10, 0, lighter(stoneBase, 0.3), darker(stoneBase, 0.3));
    fillInk(cr, 1.4);
    roundedRect(cr, x - 1, top - 3, 12, 4, 1.5);
    setColour(cr, lighter(stoneBase, 0.2));
    fillInk(cr, 1.2);
    if (lampPost) {
      cairo_arc(cr, x + 5, top - 8, 5.5, 0, 2 * M_PI);
      // The gradient's centre is shifted 1 px up and left of the globe's, which puts the bright
      // spot off centre.
      setRadial(cr, x + 4, top - 9, 6, hex(0xfffbe0), hex(0xffb040));
      fillInk(cr, 1.4);
    } else {
      cairo_arc(cr, x + 5, top - 5.5, 3.5, 0, 2 * M_PI);
      setColour(cr, lighter(stoneBase, 0.3));
      fillInk(cr, 1.2);
    }
  }
  if (kind == 7) {  // ivy climbing the bars
    cairo_move_to(cr, 2, h - 6);
    cairo_curve_to(cr, 10, 30, 20, 36, 26, 20);
    cairo_curve_to(cr, 30, 12, 38, 22, 46, 14);
    strokeColour(cr, kInk, 3.0);
    cairo_move_to(cr, 2, h - 6);
    cairo_curve_to(cr, 10, 30, 20, 36, 26, 20);
    cairo_curve_to(cr, 30, 12, 38, 22, 46, 14);
    strokeColour(cr, kLeaf, 1.6);
    // Leaf centres are fixed points chosen along the vine above; they are drawn after it, so
    // changing the curve means moving these too.
    const double leaves[][2] = {{6, 36}, {14, 30}, {22, 28}, {27, 18}, {34, 17}, {42, 16}};
    for (const auto& l : leaves) {
      ellipsePath(cr, l[0], l[1], 3.2, 2.2);
      setColour(cr, lighter(kLeaf, 0.2));
      fillInk(cr, 0.8);
    }
  }
}

// --- collision box: never drawn, only its opaque rectangle counts ----------
void paintCollisionBox(cairo_t* cr, int w, int h, int) {
  // The fill covers the full canvas, so the opaque area equals the image size. The colour must not
  // be black, which counts as transparent in a BMP.
  setColour(cr, hex(0xc83cc8));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

// Sizes: the barrel (48 x 40, drawn 8 px low to stand on the floor), water
// (48 x 85 with rows 48..84 black), the portal (48 x 44), springs and the
// collision box (48 x 48) are forced by the rules; the rest fill their cell.
constexpr Image kProps[] = {
    {"sprite/15.bmp", 48, 40, Store::kBmp, paintExplosiveBarrel, 0},       // 25
    {"sprite/barrell0000.png", 48, 48, Store::kKeyed, paintGooBarrel, 0},  // 92 (95 repeats 93)
    {"sprite/barrell0001.png", 48, 48, Store::kKeyed, paintGooBarrel, 1},
    {"sprite/barrell0002.png", 48, 48, Store::kKeyed, paintGooBarrel, 2},
    {"sprite/chest_0000.png", 48, 44, Store::kKeyed, paintChest, 0},    // 27, drawn 4 px low
    {"sprite/chest_0001.png", 48, 44, Store::kKeyed, paintChest, 1},    // 28
    {"sprite/top_lamp_0000.png", 48, 48, Store::kKeyed, paintLamp, 0},  // 58..66
    {"sprite/top_lamp_0001.png", 48, 48, Store::kKeyed, paintLamp, 1},
    {"sprite/top_lamp_0002.png", 48, 48, Store::kKeyed, paintLamp, 2},
    {"sprite/top_lamp_0003.png", 48, 48, Store::kKeyed, paintLamp, 3},
    {"sprite/top_lamp_0004.png", 48, 48, Store::kKeyed, paintLamp, 4},
    {"sprite/top_lamp_0005.png", 48, 48, Store::kKeyed, paintLamp, 5},
    {"sprite/top_lamp_0006.png", 48, 48, Store::kKeyed, paintLamp, 6},
    {"sprite/top_lamp_0007.png", 48, 48, Store::kKeyed, paintLamp, 7},
    {"sprite/top_lamp_0008.png", 48, 48, Store::kKeyed, paintLamp, 8},
    {"sprite/gem_0000.png", 48, 48, Store::kKeyed, paintGem, 0},  // 67..76, gem in the lower part
    {"sprite/gem_0001.png", 48, 48, Store::kKeyed, paintGem, 1},
    {"sprite/gem_0002.png", 48, 48, Store::kKeyed, paintGem, 2},
    {"sprite/gem_0003.png", 48, 48, Store::kKeyed, paintGem, 3},
    {"sprite/gem_0004.png", 48, 48, Store::kKeyed, paintGem, 4},
    {"sprite/gem_0005.png", 48, 48, Store::kKeyed, paintGem, 5},
    {"sprite/gem_0006.png", 48, 48, Store::kKeyed, paintGem, 6},
    {"sprite/gem_0007.png", 48, 48, Store::kKeyed, paintGem, 7},
    {"sprite/gem_0008.png", 48, 48, Store::kKeyed, paintGem, 8},
    {"sprite/gem_0009.png", 48, 48, Store::kKeyed, paintGem, 9},
    {"sprite/water3_0000.png", 48, 85, Store::kKeyed, paintWater, 0},  // 77..83
    {"sprite/water3_0001.png", 48, 85, Store::kKeyed, paintWater, 1},
    {"sprite/water3_0002.png", 48, 85, Store::kKeyed, paintWater, 2},
    {"sprite/water3_0003.png", 48, 85, Store::kKeyed, paintWater, 3},
    {"sprite/water3_0004.png", 48, 85, Store::kKeyed, paintWater, 4},
    {"sprite/water3_0005.png", 48, 85, Store::kKeyed, paintWater, 5},
    {"sprite/water3_0006.png", 48, 85, Store::kKeyed, paintWater, 6},
    {"sprite/100.png", 48, 48, Store::kKeyed, paintSpring, 0},             // 250 at rest
    {"sprite/101.png", 48, 48, Store::kKeyed, paintSpring, 1},             // compressed
    {"sprite/102.png", 48, 48, Store::kKeyed, paintSpring, 2},             // extended
    {"sprite/77.png", 48, 44, Store::kKeyed, paintPortal, 0},              // 30
    {"sprite/fence_0000.png", 48, 36, Store::kKeyed, paintFrontFence, 0},  // 100..107, drawn 12 px low
    {"sprite/fence_0001.png", 48, 36, Store::kKeyed, paintFrontFence, 1},
    {"sprite/fence_0002.png", 48, 36, Store::kKeyed, paintFrontFence, 2},
    {"sprite/fence_0003.png", 48, 36, Store::kKeyed, paintFrontFence, 3},
    {"sprite/fence_0004.png", 48, 36, Store::kKeyed, paintFrontFence, 4},
    {"sprite/fence_0005.png", 48, 36, Store::kKeyed, paintFrontFence, 5},
    {"sprite/fence_0006.png", 48, 36, Store::kKeyed, paintFrontFence, 6},
    {"sprite/fence_0007.png", 48, 36, Store::kKeyed, paintFrontFence, 7},
    {"sprite/fence_0010.png", 48, 48, Store::kKeyed, paintBackFence, 0},  // 84..91
    {"sprite/fence_0011.png", 48, 48, Store::kKeyed, paintBackFence, 1},
    {"sprite/fence_0012.png", 48, 48, Store::kKeyed, paintBackFence, 2},
    {"sprite/fence_0013.png", 48, 48, Store::kKeyed, paintBackFence, 3},
    {"sprite/fence_0014.png", 48, 48, Store::kKeyed, paintBackFence, 4},
    {"sprite/fence_0015.png", 48, 48, Store::kKeyed, paintBackFence, 5},
    {"sprite/fence_0016.png", 48, 48, Store::kKeyed, paintBackFence, 6},
    {"sprite/fence_0017.png", 48, 48, Store::kKeyed, paintBackFence, 7},
    {"sprite/0.bmp", 48, 48, Store::kBmp, paintCollisionBox, 0},  // 96, 97
};
}  // namespace

// paintAll takes the row count from the array type, so a new picture needs only a new row. Its
// variant must be one the painter knows; paintGooBarrel, for example, uses it directly as an index
// into a table of three frames.
void paintProps() { paintAll(kProps); }

}  // namespace assetgen::paint
