// The eighteen artifacts, each drawn as what its name says.
#include <array>
#include <cmath>

#include "figure_ink.h"
#include "icon_painters.h"

namespace assetgen::icon {

using namespace figure;

namespace {

// Usual outline width, in the same units as the coordinates, which run from roughly 0 to 32 each
// way with y growing downwards. Smaller details scale it down or use a thinner width of their own.
constexpr double kW = 1.3;
constexpr Rgb kGold = rgb8(255, 200, 50);
constexpr Rgb kLeather = rgb8(170, 105, 55);
constexpr Rgb kCork = rgb8(190, 135, 80);

// A round-bottomed glass vial with a cork, filled with a coloured liquid.
void vial(cairo_t* cr, Rgb liquid) {
  // The glass outline is needed three times, for the back fill, the clip and the final ink, and
  // clipping uses the path up, so it is rebuilt on each call.
  auto tube = [cr] {
    cairo_move_to(cr, 10, 7);
    cairo_line_to(cr, 22, 7);
    cairo_line_to(cr, 22, 24);
    cairo_curve_to(cr, 22, 32, 10, 32, 10, 24);
    cairo_close_path(cr);
  };
  tube();
  fillFlat(cr, rgb8(225, 240, 250));
  cairo_new_path(cr);
  // The clip below can only be widened again by restoring, so the save must come before it.
  cairo_save(cr);
  tube();
  cairo_clip(cr);
  // The liquid's wavy surface and straight sides run well past the glass, from x 0 to 32; the clip
  // trims them to the inner walls, and the pale glass stays visible above the surface.
  cairo_move_to(cr, 0, 14);
  cairo_curve_to(cr, 12, 12, 20, 16, 32, 13);
  cairo_line_to(cr, 32, 32);
  cairo_line_to(cr, 0, 32);
  cairo_close_path(cr);
  fillLit(cr, liquid, 13, 18, 16);
  // The fill kept the liquid's path; without this the first bubble would fill it again in
  // translucent white.
  cairo_new_path(cr);
  // Bubbles.
  for (const auto& b :
       {std::array<double, 3>{14, 25, 1.4}, std::array<double, 3>{18, 20, 1.0}, std::array<double, 3>{15.5, 17, 0.8}}) {
    ellipsePath(cr, b[0], b[1], b[2], b[2]);
    fillFlat(cr, kWhite, 0.7);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  // Outlined only after the restore, because the clip would cut away the outer half of the stroke,
  // and after the liquid, which would otherwise cover the inner half.
  tube();
  ink(cr, kW);
  gloss(cr, 12.5, 17, 1.2, 5, 0.9);
  // Lip and cork.
  roundedRectPath(cr, 8.5, 5.5, 15, 3, 1.2);
  shape(cr, rgb8(210, 230, 240), kW);
  // Painted after the lip, so the cork's bottom edge at y 6.5 overlaps the lip, which starts at
  // 5.5.
  roundedRectPath(cr, 11.5, 1, 9, 5.5, 1.5);
  shape(cr, kCork, kW);
}

// The light sits up and left by 0.4 r on both axes, about 0.57 r from the centre. The far rim is
// then about 1.57 r away, just within the gradient's 1.6 r, so the shade deepens right across the
// coin.
void coin(cairo_t* cr, double cx, double cy, double r) {
  ellipsePath(cr, cx, cy, r, r);
  fillLit(cr, kGold, cx - r * 0.4, cy - r * 0.4, r * 1.6);
  ink(cr, kW);
  ellipsePath(cr, cx, cy, r * 0.62, r * 0.62);
  setColour(cr, darker(kGold, 0.3));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

// Only builds the path, with the nose on the left and the tail on the right. The curves reach
// three quarters of h, not h itself: with len 28 and h 8 around (15, 20), the nose is at x 1, the
// tail edge at x 29 and the body spans y 14 to 26.
void fishShape(cairo_t* cr, double cx, double cy, double len, double h) {
  cairo_move_to(cr, cx - len * 0.5, cy);
  cairo_curve_to(cr, cx - len * 0.3, cy - h, cx + len * 0.2, cy - h, cx + len * 0.3, cy);
  cairo_line_to(cr, cx + len * 0.5, cy - h * 0.7);
  cairo_line_to(cr, cx + len * 0.5, cy + h * 0.7);
  cairo_line_to(cr, cx + len * 0.3, cy);
  cairo_curve_to(cr, cx + len * 0.2, cy + h, cx - len * 0.3, cy + h, cx - len * 0.5, cy);
  cairo_close_path(cr);
}

void stinkLine(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - 2, y - 2, x + 2, y - 4, x, y - 6);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Keeps the path so the narrower green stroke can run along the same curve. Widths of 3.2 and
  // 1.6 leave 0.8 of ink on each side.
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(150, 230, 90));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

}  // namespace

// Paints the stem before the cap, because the cap's lower rim sags to almost y 19 and hides the
// stem's open-looking top edge at y 16.
void flyAgaric(cairo_t* cr) {
  // Stem with its little skirt.
  cairo_move_to(cr, 12, 16);
  cairo_curve_to(cr, 11, 23, 10, 28, 9.5, 30);
  cairo_line_to(cr, 22.5, 30);
  cairo_curve_to(cr, 22, 28, 21, 23, 20, 16);
  cairo_close_path(cr);
  fillVertical(cr, rgb8(255, 250, 235), rgb8(220, 205, 180), 16, 30);
  ink(cr, kW);
  cairo_move_to(cr, 11, 20);
  cairo_curve_to(cr, 14, 22.5, 18, 22.5, 21, 20);
  ink(cr, kW);
  // The red cap with white spots.
  cairo_move_to(cr, 1.5, 17);
  cairo_curve_to(cr, 1.5, 6, 9, 1.5, 16, 1.5);
  cairo_curve_to(cr, 23, 1.5, 30.5, 6, 30.5, 17);
  cairo_curve_to(cr, 22, 19.5, 10, 19.5, 1.5, 17);
  cairo_close_path(cr);
  fillLit(cr, rgb8(230, 40, 40), 11, 5, 22);
  ink(cr, kW);
  // Each entry is x, y and radius, with the height squashed to 85 percent. The ink stroke clears
  // the path, so the spots do not pile up from one turn to the next.
  for (const auto& d : {std::array<double, 3>{9, 8, 2.3}, std::array<double, 3>{17, 5.5, 2},
                        std::array<double, 3>{24, 10, 2.4}, std::array<double, 3>{14, 13.5, 1.8},
                        std::array<double, 3>{5.5, 14, 1.4}, std::array<double, 3>{21, 15.5, 1.3}}) {
    ellipsePath(cr, d[0], d[1], d[2], d[2] * 0.85);
    fillFlat(cr, rgb8(255, 250, 240));
    ink(cr, 0.7);
  }
}

// Spout and handle go down before the body, which then overlaps their inner ends; the foot, lid
// and knob are stacked on top afterwards.
void magicLamp(cairo_t* cr) {
  // Spout, body, handle and lid of a golden oil lamp, with a wisp of magic.
  cairo_move_to(cr, 20, 19);
  cairo_curve_to(cr, 25, 18, 27, 13, 31, 12);
  cairo_curve_to(cr, 29, 16, 27, 22, 21, 24);
  cairo_close_path(cr);
  shape(cr, kGold, kW);
  cairo_move_to(cr, 6, 17);
  cairo_curve_to(cr, 3, 18, 1, 21, 3, 24);
  cairo_curve_to(cr, 5, 26, 7, 24, 7, 22);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 3.4);
  // Same two-stroke outline as the stink lines: 3.4 of ink under 1.6 of gold leaves 0.9 on each
  // side. The round caps are still set from the ink call that finished the spout.
  cairo_stroke_preserve(cr);
  setColour(cr, kGold);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  ellipsePath(cr, 14, 21, 10, 6);
  fillLit(cr, kGold, 10, 18, 14);
  ink(cr, kW);
  roundedRectPath(cr, 8, 26, 12, 3.5, 1.2);
  shape(cr, darker(kGold, 0.15), kW);
  ellipsePath(cr, 14, 14.5, 5, 2);
  shape(cr, kGold, kW);
  ellipsePath(cr, 14, 12, 1.8, 1.8);
  shape(cr, rgb8(230, 60, 160), kW * 0.8);
  gloss(cr, 10, 19, 3, 1.5, 0.9);
  // Magic smoke curling out of the spout.
  cairo_move_to(cr, 30, 11);
  cairo_curve_to(cr, 27, 7, 31, 5, 28, 2);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 3.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(210, 160, 255));
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  // With no turn, the four long points face up, right, down and left.
  starPath(cr, 22, 5, 4.4, 1.9, 4, 0);
  fillFlat(cr, rgb8(255, 240, 130));
  ink(cr, 0.7);
}

// The three bloods share one vial and differ only in the base colour, from which the liquid's
// light and dark shades are derived.
void yellowBlood(cairo_t* cr) { vial(cr, rgb8(250, 215, 40)); }
void redBlood(cairo_t* cr) { vial(cr, rgb8(220, 30, 40)); }
void blueBlood(cairo_t* cr) { vial(cr, rgb8(50, 110, 240)); }

void fishPotion(cairo_t* cr) {
  // A round bottle of sea-green potion with a fish on its label.
  auto bottle = [cr] {
    cairo_move_to(cr, 12, 8);
    cairo_line_to(cr, 20, 8);
    cairo_line_to(cr, 20, 11);
    cairo_curve_to(cr, 27, 13, 30, 18, 30, 22);
    cairo_curve_to(cr, 30, 28, 24, 31, 16, 31);
    cairo_curve_to(cr, 8, 31, 2, 28, 2, 22);
    cairo_curve_to(cr, 2, 18, 5, 13, 12, 11);
    cairo_close_path(cr);
  };
  bottle();
  fillLit(cr, rgb8(40, 190, 170), 10, 16, 22);
  ink(cr, kW);
  gloss(cr, 8, 17, 2, 3.5, 0.8);
  // The fish faces left, with its nose at x 9 and its tail edge at x 24; the eye is placed to
  // match, near the nose.
  fishShape(cr, 16.5, 22.5, 15, 5);
  fillLit(cr, rgb8(255, 160, 60), 13, 20, 10);
  ink(cr, kW * 0.9);
  ellipsePath(cr, 12.5, 21.5, 1.1, 1.1);
  fillFlat(cr, kInk);
  // Without this the eye would still be in the path when the cork is shaped: it would be filled
  // and inked with the cork, and the measured box would stretch from y 2 down to 22.6, moving the
  // light.
  cairo_new_path(cr);
  roundedRectPath(cr, 11, 2, 10, 7, 2);
  shape(cr, kCork, kW);
}

// Works from back to front: pouch, frill, string, coin. Pouch and frill meet at the neck points
// (10, 10) and (20, 10), and the string starts and ends half a unit beyond them to cover that
// seam.
void purse(cairo_t* cr) {
  // A leather pouch tied at the neck, a coin in front.
  cairo_move_to(cr, 10, 10);
  cairo_curve_to(cr, 2, 14, 1, 28, 9, 30);
  cairo_line_to(cr, 21, 30);
  cairo_curve_to(cr, 29, 28, 28, 14, 20, 10);
  cairo_close_path(cr);
  fillLit(cr, kLeather, 10, 16, 20);
  ink(cr, kW);
  // Frilled top.
  cairo_move_to(cr, 10, 10);
  cairo_curve_to(cr, 6, 6, 8, 2, 11, 4);
  cairo_curve_to(cr, 13, 1, 17, 1, 19, 4);
  cairo_curve_to(cr, 22, 2, 24, 6, 20, 10);
  cairo_close_path(cr);
  shape(cr, lighter(kLeather, 0.15), kW);
  // Drawstring.
  cairo_move_to(cr, 9.5, 10);
  cairo_curve_to(cr, 13, 12, 17, 12, 20.5, 10);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 2.8);
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(230, 60, 60));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  gloss(cr, 9, 17, 2, 3, 0.5);
  coin(cr, 22, 24, 6);
  // A short upright mark struck on the coin, which has to follow the coin call or its fill would
  // hide it.
  cairo_move_to(cr, 21, 21);
  cairo_line_to(cr, 21, 27);
  setColour(cr, darker(kGold, 0.4));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

void carrot(cairo_t* cr) {
  // Leaves.
  for (const auto& l :
       {std::array<double, 3>{-0.5, 6, 0}, std::array<double, 3>{0.25, 7, 0}, std::array<double, 3>{1.0, 5.5, 0}}) {
    cairo_save(cr);
    // Moves the origin to the crown of the carrot, so that each leaf turns around its own base.
    // The ellipse is centred l[1] above the origin and l[1] high either way, which puts its lower
    // end exactly on the pivot.
    cairo_translate(cr, 22, 9);
    // The turns come to -1.1, -0.35 and 0.4 radians; negative values lean to the left.
    cairo_rotate(cr, -0.6 + l[0]);
    ellipsePath(cr, 0, -l[1], 2.3, l[1]);
    fillLit(cr, rgb8(80, 190, 60), -1, -l[1], l[1] * 1.5);
    ink(cr, kW * 0.9);
    // Undoes the move and turn before the next leaf; otherwise the transforms would add up and the
    // root would be drawn out of place.
    cairo_restore(cr);
  }
  // Root, lying diagonally.
  cairo_move_to(cr, 3, 30);
  cairo_curve_to(cr, 8, 23, 14, 14, 18, 10);
  cairo_curve_to(cr, 21, 7, 26, 11, 24, 15);
  cairo_curve_to(cr, 20, 21, 11, 27, 3, 30);
  cairo_close_path(cr);
  fillLit(cr, rgb8(250, 130, 30), 16, 12, 18);
  ink(cr, kW);
  setColour(cr, rgb8(180, 80, 20));
  cairo_set_line_width(cr, 1);
  // The three creases are gathered into one path and drawn by the single stroke after the loop,
  // with the colour and width set just before it.
  for (const auto& r : {std::array<double, 4>{15, 15, 18, 17}, std::array<double, 4>{10, 21, 13, 22.5},
                        std::array<double, 4>{17, 12, 20, 13.5}}) {
    cairo_move_to(cr, r[0], r[1]);
    cairo_line_to(cr, r[2], r[3]);
  }
  cairo_stroke(cr);
  gloss(cr, 15, 13, 3, 1.3, 0.6);
}

// The layers matter: back legs go under the body, the belly patch over it, and the front feet over
// the belly. The eyes, smile and cheeks come last.
void swampToad(cairo_t* cr) {
  const Rgb green = rgb8(90, 170, 60);
  // Back legs, body, front feet.
  ellipsePath(cr, 6, 25, 5.5, 4.5);
  shape(cr, darker(green, 0.1), kW);
  ellipsePath(cr, 26, 25, 5.5, 4.5);
  shape(cr, darker(green, 0.1), kW);
  ellipsePath(cr, 16, 20, 12, 9.5);
  fillLit(cr, green, 11, 15, 16);
  ink(cr, kW);
  ellipsePath(cr, 16, 24, 7, 5);
  fillFlat(cr, rgb8(230, 230, 150));
  // The belly has no outline, so its path has to be dropped by hand, or the first foot would be
  // filled and inked together with it.
  cairo_new_path(cr);
  ellipsePath(cr, 11, 29, 3.5, 2);
  shape(cr, green, kW);
  ellipsePath(cr, 21, 29, 3.5, 2);
  shape(cr, green, kW);
  // Spots.
  for (const auto& s :
       {std::array<double, 3>{8, 18, 1.6}, std::array<double, 3>{24, 17, 1.4}, std::array<double, 3>{21, 13.5, 1.1}}) {
    ellipsePath(cr, s[0], s[1], s[2], s[2]);
    fillFlat(cr, rgb8(50, 110, 40));
    cairo_new_path(cr);
  }
  // Bulging eyes.
  for (double x : {10.0, 22.0}) {
    // Each eye is three nested ellipses: a green lid of radius 5, a yellow ball of 3.2 and a
    // narrow upright pupil. The lids reach y 4.5, above the body's top at 10.5, which makes them
    // bulge.
    ellipsePath(cr, x, 9.5, 5, 5);
    fillLit(cr, green, x - 2, 7, 6);
    ink(cr, kW);
    ellipsePath(cr, x, 9.5, 3.2, 3.2);
    fillFlat(cr, rgb8(255, 235, 90));
    ink(cr, kW * 0.7);
    ellipsePath(cr, x + 0.5, 9.8, 1.0, 2.4);
    fillFlat(cr, kInk);
    cairo_new_path(cr);
  }
  // A wide smile.
  cairo_move_to(cr, 9, 17.5);
  cairo_curve_to(cr, 13, 21, 19, 21, 23, 17.5);
  ink(cr, kW);
  ellipsePath(cr, 7, 16, 1.8, 1.1);
  // The cheeks are partly transparent, so the green beneath tints them.
  fillFlat(cr, rgb8(255, 130, 130), 0.6);
  cairo_new_path(cr);
  ellipsePath(cr, 25, 16, 1.8, 1.1);
  fillFlat(cr, rgb8(255, 130, 130), 0.6);
  cairo_new_path(cr);
}

void ferretSword(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 16, 16);
  // Lets the sword be drawn lying along the x axis and then tilts it point up to the right. The
  // tip at x 19 lands near (29.4, 2.6) and the pommel's end at x -18.5 near (2.9, 29.1), so
  // changes in length must allow for the tilt.
  cairo_rotate(cr, -M_PI / 4);
  // A wicked wavy blade of dark steel.
  cairo_move_to(cr, -4, -2.6);
  // The upper edge is mirrored by the lower one around y 0; changing one control point means
  // changing its partner too.
  cairo_curve_to(cr, 2, -4.2, 6, -1.2, 11, -3.2);
  cairo_curve_to(cr, 14, -3.6, 16, -1.5, 19, 0);
  cairo_curve_to(cr, 16, 1.5, 14, 3.6, 11, 3.2);
  cairo_curve_to(cr, 6, 1.2, 2, 4.2, -4, 2.6);
  cairo_close_path(cr);
  // The gradient is set in the tilted space, so it shades across the blade's width and not down
  // the picture.
  fillVertical(cr, rgb8(235, 225, 250), rgb8(120, 100, 150), -4, 4);
  ink(cr, kW);
  cairo_move_to(cr, -3, 0);
  cairo_line_to(cr, 15, 0);
  setColour(cr, rgb8(120, 90, 160), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Spiky guard, grip and pommel with a red eye.
  cairo_move_to(cr, -4, -8);
  cairo_line_to(cr, -2, -3);
  cairo_line_to(cr, -2, 3);
  cairo_line_to(cr, -4, 8);
  cairo_line_to(cr, -7, 3);
  cairo_line_to(cr, -7, -3);
  cairo_close_path(cr);
  shape(cr, rgb8(140, 60, 170), kW);
  // The grip overlaps the guard's rear edge by one unit, and the pommel then covers the grip's far
  // end, so no gaps show at the joints.
  roundedRectPath(cr, -14, -2, 8, 4, 1.5);
  shape(cr, rgb8(90, 50, 40), kW);
  ellipsePath(cr, -15.5, 0, 3, 3);
  shape(cr, rgb8(140, 60, 170), kW);
  ellipsePath(cr, -4.5, 0, 1.6, 1.6);
  fillFlat(cr, rgb8(255, 40, 40));
  ink(cr, kW * 0.6);
  cairo_restore(cr);
}

void ammunitionBox(cairo_t* cr) {
  // Cartridges sticking out of an olive crate.
  for (int i = 0; i < 4; ++i) {
    const double x = 6.5 + i * 5;
    // Odd cartridges sit 2 units lower, giving tops at y 3.5 and 5.5. Their lower ends, at 13.5
    // and 15.5, disappear behind the crate and its rim, which are painted afterwards.
    roundedRectPath(cr, x, 3.5 + (i % 2) * 2, 4, 10, 1.8);
    fillVertical(cr, rgb8(255, 220, 120), rgb8(200, 140, 40), 3, 14);
    ink(cr, kW * 0.8);
  }
  cairo_move_to(cr, 2, 12);
  cairo_line_to(cr, 30, 12);
  cairo_line_to(cr, 28.5, 30);
  cairo_line_to(cr, 3.5, 30);
  cairo_close_path(cr);
  fillVertical(cr, rgb8(140, 160, 80), rgb8(80, 95, 45), 12, 30);
  ink(cr, kW);
  roundedRectPath(cr, 1.5, 11, 29, 4, 1);
  shape(cr, rgb8(110, 130, 60), kW);
  // Yellow warning band with the bullet mark.
  cairo_rectangle(cr, 3.5, 19, 25, 5);
  fillFlat(cr, rgb8(250, 210, 50));
  ink(cr, kW * 0.8);
  // Five slanted stripes, 5 units apart, each 2.5 wide and shifted 2 to the left at the bottom.
  // They form one path that is filled once after the loop.
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 5 + i * 5, 19.4);
    cairo_line_to(cr, 7.5 + i * 5, 19.4);
    cairo_line_to(cr, 5.5 + i * 5, 23.6);
    cairo_line_to(cr, 3 + i * 5, 23.6);
    cairo_close_path(cr);
  }
  fillFlat(cr, rgb8(60, 55, 40));
  cairo_new_path(cr);
}

// The outline starts and ends in the dip at (16, 9); the stalk begins just below it, at y 9.5, so
// it looks rooted in the fruit.
void apple(cairo_t* cr) {
  cairo_move_to(cr, 16, 9);
  cairo_curve_to(cr, 10, 5, 2, 8, 2.5, 17);
  cairo_curve_to(cr, 3, 25, 9, 31, 13, 30);
  cairo_curve_to(cr, 15, 29.5, 17, 29.5, 19, 30);
  cairo_curve_to(cr, 23, 31, 29, 25, 29.5, 17);
  cairo_curve_to(cr, 30, 8, 22, 5, 16, 9);
  cairo_close_path(cr);
  fillLit(cr, rgb8(235, 40, 50), 10, 13, 22);
  ink(cr, kW);
  gloss(cr, 9, 14, 2.5, 4, 0.9);
  // Stalk and leaf.
  cairo_move_to(cr, 16, 9.5);
  cairo_curve_to(cr, 16, 6, 17, 4, 18.5, 2);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  // The stroke keeps the stalk's path for the brown one that follows, leaving 0.8 of ink on either
  // side.
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(120, 70, 30));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_move_to(cr, 18, 5);
  cairo_curve_to(cr, 20, 1, 26, 1, 28, 3);
  cairo_curve_to(cr, 25, 7, 21, 7, 18, 5);
  cairo_close_path(cr);
  shape(cr, rgb8(90, 190, 60), kW);
}

void rottenFish(cairo_t* cr) {
  // The body spans y 14 to 26 at its fullest, which is what the longest rib, at x 13, is measured
  // against. Resizing the fish means moving the bones and the eye.
  fishShape(cr, 15, 20, 28, 8);
  fillLit(cr, rgb8(150, 170, 130), 10, 16, 18);
  ink(cr, kW);
  // Bones showing through a bite, a crossed-out eye, green stink.
  cairo_move_to(cr, 13, 14);
  cairo_line_to(cr, 13, 26);
  cairo_move_to(cr, 17, 14.5);
  cairo_line_to(cr, 17, 25.5);
  cairo_move_to(cr, 10, 20);
  cairo_line_to(cr, 21, 20);
  setColour(cr, rgb8(90, 100, 80));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  // Two crossing strokes centred on (6, 18) stand in for the eye, close to the nose on the left.
  cairo_move_to(cr, 4.5, 16.5);
  cairo_line_to(cr, 7.5, 19.5);
  cairo_move_to(cr, 7.5, 16.5);
  cairo_line_to(cr, 4.5, 19.5);
  ink(cr, kW);
  ellipsePath(cr, 23, 23, 1.6, 1.2);
  fillFlat(cr, rgb8(110, 130, 90));
  cairo_new_path(cr);
  // Each line rises 6 units from its start, so these end at y 4, 2 and 4, clear of the top edge.
  stinkLine(cr, 9, 10);
  stinkLine(cr, 15, 8);
  stinkLine(cr, 21, 10);
  ellipsePath(cr, 26.5, 6, 1.6, 1.1);  // a fly
  fillFlat(cr, rgb8(60, 60, 70));
  ink(cr, 0.6);
}

// The coils are painted from the bottom up, so each one covers the upper edge of the one beneath:
// they span y 21.5 to 30.5, 16.5 to 24.5 and about 12 to 19. The tip goes on after them, and the
// face last.
void foxDropping(cairo_t* cr) {
  const Rgb brown = rgb8(140, 85, 45);
  // A swirl of three coils with a little tip.
  ellipsePath(cr, 16, 26, 13, 4.5);
  fillLit(cr, brown, 11, 23, 14);
  ink(cr, kW);
  ellipsePath(cr, 16, 20.5, 9.5, 4);
  fillLit(cr, brown, 12, 18, 11);
  ink(cr, kW);
  ellipsePath(cr, 16, 15.5, 6, 3.4);
  fillLit(cr, brown, 14, 13, 8);
  ink(cr, kW);
  cairo_move_to(cr, 12.5, 14);
  cairo_curve_to(cr, 14, 8, 18, 10, 17, 6);
  cairo_curve_to(cr, 20, 9, 20, 13, 19, 14);
  cairo_close_path(cr);
  fillLit(cr, brown, 16, 10, 6);
  ink(cr, kW);
  gloss(cr, 12, 24.5, 3, 1.2, 0.6);
  gloss(cr, 13, 19.5, 2.5, 1, 0.6);
  stinkLine(cr, 6, 14);
  stinkLine(cr, 26, 13);
  // A cheeky face: this one belongs to a fennec.
  for (double x : {13.5, 18.5}) {
    ellipsePath(cr, x, 20.5, 1.1, 1.4);
    fillFlat(cr, kInk);
    cairo_new_path(cr);
  }
  cairo_move_to(cr, 14, 24.5);
  cairo_curve_to(cr, 15, 26, 17, 26, 18, 24.5);
  ink(cr, kW * 0.8);
}

void seaCrown(cairo_t* cr) {
  // A golden crown with pearl tips, a sea-blue gem and a shell in the middle.
  cairo_move_to(cr, 3, 26);
  cairo_line_to(cr, 2, 10);
  cairo_line_to(cr, 9, 17);
  cairo_line_to(cr, 16, 6);
  cairo_line_to(cr, 23, 17);
  cairo_line_to(cr, 30, 10);
  cairo_line_to(cr, 29, 26);
  cairo_close_path(cr);
  fillLit(cr, kGold, 10, 12, 24);
  ink(cr, kW);
  // The band is painted over the crown's base line at y 26, hiding it, and gives the three pearls
  // a place to sit.
  roundedRectPath(cr, 2, 24, 28, 5.5, 1.5);
  shape(cr, rgb8(40, 170, 190), kW);
  for (double x : {7.0, 16.0, 25.0}) {
    ellipsePath(cr, x, 26.8, 1.5, 1.5);
    fillFlat(cr, rgb8(250, 250, 255));
    ink(cr, 0.6);
  }
  // Each pearl is centred one unit above a spike, and its radius of 2.3 covers the sharp point.
  for (const auto& p : {std::array<double, 2>{2, 9}, std::array<double, 2>{16, 5}, std::array<double, 2>{30, 9}}) {
    ellipsePath(cr, p[0], p[1], 2.3, 2.3);
    fillLit(cr, rgb8(245, 240, 255), p[0] - 0.8, p[1] - 0.8, 3);
    ink(cr, kW * 0.8);
  }
  // Scallop shell.
  cairo_move_to(cr, 16, 22.5);
  cairo_line_to(cr, 11.5, 16);
  cairo_curve_to(cr, 12, 12, 20, 12, 20.5, 16);
  cairo_close_path(cr);
  fillLit(cr, rgb8(255, 170, 180), 14, 14, 8);
  ink(cr, kW * 0.9);
  // The ribs are translucent and meet at one spot, so they are gathered into a single stroke;
  // stroking them one by one would darken the place where they overlap.
  setColour(cr, kInk, 0.7);
  cairo_set_line_width(cr, 0.7);
  for (double x : {13.5, 16.0, 18.5}) {
    cairo_move_to(cr, 16, 22);
    cairo_line_to(cr, x, 14);
  }
  cairo_stroke(cr);
  ellipsePath(cr, 6, 20, 1.8, 2.2);
  shape(cr, rgb8(50, 120, 255), kW * 0.8);
  ellipsePath(cr, 26, 20, 1.8, 2.2);
  shape(cr, rgb8(50, 120, 255), kW * 0.8);
}

// The shoulder guards are painted first so that the breastplate covers their inner parts and they
// seem to sit behind it.
void ancientArmour(cairo_t* cr) {
  const Rgb bronze = rgb8(205, 140, 70);
  // Shoulder guards.
  ellipsePath(cr, 6, 9, 5.5, 4.5);
  shape(cr, darker(bronze, 0.1), kW);
  ellipsePath(cr, 26, 9, 5.5, 4.5);
  shape(cr, darker(bronze, 0.1), kW);
  // Breastplate.
  cairo_move_to(cr, 7, 6);
  cairo_curve_to(cr, 11, 8, 21, 8, 25, 6);
  cairo_curve_to(cr, 27, 13, 26, 20, 24, 24);
  cairo_curve_to(cr, 22, 29, 19, 31, 16, 31);
  cairo_curve_to(cr, 13, 31, 10, 29, 8, 24);
  cairo_curve_to(cr, 6, 20, 5, 13, 7, 6);
  cairo_close_path(cr);
  fillLit(cr, bronze, 12, 12, 22);
  ink(cr, kW);
  // Neck line, ridge and muscle lines.
  cairo_move_to(cr, 11, 7.5);
  cairo_curve_to(cr, 13, 11.5, 19, 11.5, 21, 7.5);
  ink(cr, kW);
  // The neck line's ink call changed both colour and width, so both are set again for the thinner
  // bronze lines.
  setColour(cr, darker(bronze, 0.4));
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, 16, 12);
  cairo_line_to(cr, 16, 29);
  cairo_move_to(cr, 10, 17);
  cairo_curve_to(cr, 12, 19.5, 14, 19.5, 16, 17.5);
  cairo_curve_to(cr, 18, 19.5, 20, 19.5, 22, 17);
  cairo_stroke(cr);
  gloss(cr, 11.5, 14, 2.5, 3.5, 0.7);
  for (const auto& r : {std::array<double, 2>{9.5, 23}, std::array<double, 2>{22.5, 23}}) {
    ellipsePath(cr, r[0], r[1], 1.2, 1.2);
    fillFlat(cr, rgb8(255, 230, 150));
    ink(cr, 0.6);
  }
}

void boots(cairo_t* cr) {
  // A pair of brown leather boots, one behind the other.
  auto boot = [cr](double dx, double dy, Rgb c) {
    // dx and dy shift the whole boot, letting one outline serve for both. The shaft, cuff and sole
    // are each finished with shape, which clears the path before the next part.
    cairo_move_to(cr, 4 + dx, 2 + dy);
    cairo_line_to(cr, 14 + dx, 2 + dy);
    cairo_line_to(cr, 14 + dx, 17 + dy);
    cairo_curve_to(cr, 19 + dx, 18 + dy, 24 + dx, 19 + dy, 24 + dx, 23 + dy);
    cairo_line_to(cr, 24 + dx, 25 + dy);
    cairo_line_to(cr, 3 + dx, 25 + dy);
    cairo_close_path(cr);
    shape(cr, c, kW);
    roundedRectPath(cr, 3 + dx, 1 + dy, 12, 4, 1.2);
    shape(cr, darker(c, 0.2), kW);
    roundedRectPath(cr, 2.5 + dx, 23 + dy, 22, 3.5, 1.2);
    shape(cr, rgb8(90, 60, 40), kW);
    for (double y : {9.0, 13.0}) line(cr, 6 + dx, y + dy, 12 + dx, y + dy, 1.0, lighter(c, 0.5));
  };
  // The darker boot goes first, shifted right and down, so the front one overlaps it. Its sole
  // then reaches x 31 and y 28.5, which leaves little room for a larger shift.
  boot(6.5, 2, rgb8(150, 90, 45));
  boot(0, 0, rgb8(190, 120, 60));
}

void leatherShield(cairo_t* cr) {
  ellipsePath(cr, 16, 16, 14.5, 14.5);
  fillLit(cr, kLeather, 11, 10, 22);
  ink(cr, kW);
  // Stitched rim, cross straps and a boss.
  ellipsePath(cr, 16, 16, 11.5, 11.5);
  setColour(cr, rgb8(250, 220, 170));
  cairo_set_line_width(cr, 1.0);
  const double dash[2] = {2, 1.6};
  // Dashes of 2 with gaps of 1.6 make the stitches. The round caps left by ink add half the line
  // width at both ends, so a stitch looks about 3 long with a gap of 0.6.
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // Dashes stay set on the context, so they are switched off here; the straps and the later
  // outlines would come out broken otherwise.
  cairo_set_dash(cr, nullptr, 0, 0);
  line(cr, 5.5, 9, 26.5, 23, 3.5, darker(kLeather, 0.35));
  line(cr, 26.5, 9, 5.5, 23, 3.5, darker(kLeather, 0.35));
  // The boss goes on after the straps and hides their crossing, which falls on the shield's
  // centre.
  ellipsePath(cr, 16, 16, 4.5, 4.5);
  fillLit(cr, rgb8(200, 200, 210), 14.5, 14.5, 6);
  ink(cr, kW);
  for (int i = 0; i < 4; ++i) {
    // Puts the rivets on the diagonals of the stitched ring, the first near (24.1, 24.1). The
    // straps run at a flatter angle, about 34 degrees, so the rivets sit beside their ends.
    const double a = M_PI / 4 + i * M_PI / 2;
    ellipsePath(cr, 16 + 11.5 * std::cos(a), 16 + 11.5 * std::sin(a), 1.3, 1.3);
    fillFlat(cr, rgb8(220, 220, 230));
    ink(cr, 0.6);
  }
}

}  // namespace assetgen::icon
