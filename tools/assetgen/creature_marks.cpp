#include "creature_marks.h"

#include <algorithm>
#include <cmath>

#include "core/team_colours.h"
#include "figure_ink.h"

namespace assetgen {

namespace {

using namespace figure;

constexpr double kInkWidth = 1.6;

Rgb teamRgb(int side) {
  const dedaru::TeamColour c = dedaru::teamColour(side);
  return rgb8(c.r, c.g, c.b);
}

// A ribbon end: an inked, round-capped curve of the team colour.
void ribbon(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
            double width, Rgb colour) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    setColour(cr, pass == 0 ? kInk : colour);
    cairo_set_line_width(cr, pass == 0 ? width + 2 * kInkWidth * 0.8 : width);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Side 1: a tall cap whose tip flops back, a rolled brim and a pompom.
void pointedCap(cairo_t* cr, Rgb colour, double flutter) {
  const double tipX = -17 - 3 * flutter, tipY = -36 + 2 * flutter;
  cairo_move_to(cr, -17, -6);
  cairo_curve_to(cr, -15, -19, -14, -29, tipX, tipY);
  cairo_curve_to(cr, -5, -33, 9, -24, 15, -11);
  cairo_curve_to(cr, 7, -17, -8, -16, -17, -6);
  cairo_close_path(cr);
  fillLit(cr, colour, -8, -26, 22);
  ink(cr, kInkWidth);
  // A stripe round the middle of the cone.
  cairo_move_to(cr, -15.5, -18);
  cairo_curve_to(cr, -9, -22, 0, -23, 7, -20);
  setColour(cr, lighter(colour, 0.65));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // The rolled brim.
  cairo_move_to(cr, -18, -5);
  cairo_curve_to(cr, -8, -16, 7, -17, 16, -10.5);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 6.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, lighter(colour, 0.8));
  cairo_set_line_width(cr, 3.6);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // The pompom.
  ellipsePath(cr, tipX - 1, tipY, 4.2, 4.2);
  shape(cr, kWhite, kInkWidth);
}

// Side 2: a round helmet over the top of the head, a brim above the eyes and a
// crest along its top; the ears stand out through it.
void crestedHelmet(cairo_t* cr, Rgb colour) {
  // The brim line, higher at the face so the eyes stay clear.
  const double backX = -21, backY = -3.5, frontX = 21, frontY = -11.5;
  // The crest first: the dome covers its foot.
  cairo_move_to(cr, -15, -13);
  cairo_curve_to(cr, -13, -25, -3, -30, 8, -27);
  cairo_curve_to(cr, 6, -24, 4, -21, 6, -17);
  cairo_close_path(cr);
  fillLit(cr, lighter(colour, 0.75), -6, -26, 12);
  ink(cr, kInkWidth);
  cairo_save(cr);
  cairo_move_to(cr, backX - 2, backY + 2);
  cairo_line_to(cr, frontX + 2, frontY + 2);
  cairo_line_to(cr, frontX + 2, -30);
  cairo_line_to(cr, backX - 2, -30);
  cairo_close_path(cr);
  cairo_clip(cr);
  ellipsePath(cr, 0, -0.5, 20.2, 18.6);
  fillLit(cr, colour, -7, -12, 24);
  ink(cr, kInkWidth);
  // A gloss on the dome and a row of rivets along the brim.
  gloss(cr, -6, -12, 5, 2.6, 0.55);
  cairo_restore(cr);
  inkedLine(cr, backX, backY, frontX, frontY, 4.6, darker(colour, 0.25), kInkWidth * 0.9);
  for (int i = 1; i <= 3; ++i) {
    const double t = i / 4.0;
    ellipsePath(cr, backX + (frontX - backX) * t, backY + (frontY - backY) * t, 1.0, 1.0);
    fillFlat(cr, lighter(colour, 0.7));
    cairo_new_path(cr);
  }
}

// Side 3: a band round the forehead, knotted at the back, its two long ends
// streaming out behind.
void headband(cairo_t* cr, Rgb colour, double flutter) {
  cairo_save(cr);
  ellipsePath(cr, 0, 0, 18.5 + 0.6, 17 + 0.6);
  cairo_clip(cr);
  cairo_move_to(cr, -22, -6);
  cairo_curve_to(cr, -8, -13, 8, -15, 22, -13);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 7.4);
  cairo_stroke_preserve(cr);
  setColour(cr, colour);
  cairo_set_line_width(cr, 4.6);
  cairo_stroke_preserve(cr);
  setColour(cr, lighter(colour, 0.5));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The two ends, then the knot over them.
  const double f = 4 * flutter;
  ribbon(cr, -17, -8, -24, -12 - f, -28, -4 - f, -35, -9 - 1.5 * f, 3.6, colour);
  ribbon(cr, -17, -7, -22, -2, -27, 3 - f, -32, 1 - 1.5 * f, 3.6, darker(colour, 0.15));
  ellipsePath(cr, -17.5, -7.5, 3.2, 3.0);
  shape(cr, colour, kInkWidth);
}

}  // namespace

void paintHeadgear(cairo_t* cr, int side, double flutter) {
  const Rgb colour = teamRgb(side);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (side == 1) pointedCap(cr, colour, flutter);
  if (side == 2) crestedHelmet(cr, colour);
  if (side == 3) headband(cr, colour, flutter);
  cairo_restore(cr);
}

void paintScarf(cairo_t* cr, int side, double neckX, double neckY, double lean, double flutter) {
  const Rgb colour = teamRgb(side);
  cairo_save(cr);
  cairo_translate(cr, neckX, neckY);
  cairo_rotate(cr, lean);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The loose end behind the neck, blown back.
  const double f = 3 * flutter;
  ribbon(cr, -10, 3, -16, 4 - f, -19, 10 - f, -25, 9 - 1.5 * f, 4.2, darker(colour, 0.15));
  // The band round the neck, sagging a little at the front.
  cairo_move_to(cr, -13, 1.5);
  cairo_curve_to(cr, -6, 7, 6, 7.5, 13, 2);
  cairo_line_to(cr, 13.5, 6.5);
  cairo_curve_to(cr, 6, 12, -6, 11.5, -13.5, 6);
  cairo_close_path(cr);
  fillLit(cr, colour, -2, 3, 14);
  ink(cr, kInkWidth);
  // The knot under the chin.
  ellipsePath(cr, 7, 8, 3.4, 3.1);
  shape(cr, colour, kInkWidth);
  cairo_restore(cr);
}

}  // namespace assetgen
