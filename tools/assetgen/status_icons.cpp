/*
 * Draws four small status icons as cairo vector paths. paintStatusIcon picks one painter by number
 * and brackets it in a save and restore, so line settings changed inside do not reach the caller.
 * Painters work back to front, later shapes covering earlier ones. A fill leaves its path in place
 * so that ink can outline the same shape, which is why a path that was filled but not inked is
 * dropped before the next one.
 */
#include "status_icons.h"

#include <array>
#include <cmath>

#include "figure_ink.h"

namespace assetgen {

namespace {

using namespace figure;

constexpr double kInkWidth = 1.5;

// An empty hourglass with a red cross: the side cannot pay for that.
void notEnoughPoints(cairo_t* cr) {
  // Glass.
  cairo_move_to(cr, 8, 6);
  cairo_line_to(cr, 22, 6);
  // The sides mirror about x = 15, and the waist at y = 16 is 16.5 - 13.5 = 3 units wide.
  cairo_curve_to(cr, 22, 12, 16.5, 14, 16.5, 16);
  cairo_curve_to(cr, 16.5, 18, 22, 20, 22, 26);
  cairo_line_to(cr, 8, 26);
  cairo_curve_to(cr, 8, 20, 13.5, 18, 13.5, 16);
  cairo_curve_to(cr, 13.5, 14, 8, 12, 8, 6);
  cairo_close_path(cr);
  fillVertical(cr, rgb8(225, 245, 255), rgb8(150, 200, 230), 6, 26);
  ink(cr, kInkWidth);
  // The last grains at the bottom.
  ellipsePath(cr, 15, 24.5, 3.5, 1.2);
  fillFlat(cr, rgb8(240, 200, 110));
  cairo_new_path(cr);
  gloss(cr, 11, 10, 1.5, 3, 0.8);
  // Wooden caps.
  roundedRectPath(cr, 5, 3, 20, 4, 1.5);
  // Painted after the glass so that the caps, y 3 to 7 and 25 to 29, cover its ends at 6 and 26.
  shape(cr, rgb8(170, 105, 50), kInkWidth);
  roundedRectPath(cr, 5, 25, 20, 4, 1.5);
  shape(cr, rgb8(170, 105, 50), kInkWidth);
  // Red cross badge.
  ellipsePath(cr, 24, 22, 7, 7);
  shape(cr, rgb8(230, 50, 50), kInkWidth);
  line(cr, 21, 19, 27, 25, 2.4, kWhite);
  line(cr, 27, 19, 21, 25, 2.4, kWhite);
}

// A golden star with sparkles: something was picked up.
void itemFound(cairo_t* cr) {
  starPath(cr, 15, 17, 12.5, 5.5, 5, 0);
  fillLit(cr, rgb8(255, 205, 40), 12, 11, 15);
  ink(cr, kInkWidth);
  gloss(cr, 12.5, 13, 3.5, 2.5, 0.85);
  for (const auto& s : {std::array<double, 3>{26, 6, 4.6}, std::array<double, 3>{27.5, 25.5, 3.4},
                        std::array<double, 3>{4.5, 5.5, 3.4}}) {
    starPath(cr, s[0], s[1], s[2], s[2] * 0.42, 4, 0);
    fillFlat(cr, rgb8(255, 240, 130));
    ink(cr, 0.7);
  }
}

// A speech bubble with "!?": a remark.
void remark(cairo_t* cr) {
  cairo_move_to(cr, 7, 25);
  cairo_line_to(cr, 5, 30.5);
  cairo_line_to(cr, 12, 26);
  ellipsePath(cr, 16, 14, 14, 11);
  fillVertical(cr, kWhite, rgb8(215, 225, 240), 3, 26);
  ink(cr, kInkWidth);
  // The tail seam hidden under a fill of the bubble colour.
  ellipsePath(cr, 16, 14, 13.2, 10.2);
  // The radii shrink by 0.8, just over half the 1.5 outline, so the outline stays visible; the
  // same 3 to 26 range makes the shading match the first fill.
  fillVertical(cr, kWhite, rgb8(215, 225, 240), 3, 26);
  cairo_new_path(cr);
  cairo_move_to(cr, 7.5, 24);
  cairo_line_to(cr, 6, 28.8);
  cairo_line_to(cr, 11.5, 25);
  fillFlat(cr, rgb8(220, 228, 242));
  cairo_new_path(cr);
  // "!"
  roundedRectPath(cr, 9.2, 7, 3.6, 9, 1.6);
  fillFlat(cr, rgb8(220, 50, 60));
  ink(cr, 0.9);
  ellipsePath(cr, 11, 19.5, 2, 2);
  fillFlat(cr, rgb8(220, 50, 60));
  ink(cr, 0.9);
  // "?"
  cairo_new_sub_path(cr);
  cairo_arc(cr, 20.5, 10.5, 3.6, M_PI * 1.05, M_PI * 2.35);
  cairo_curve_to(cr, 21.5, 13.6, 20.5, 14, 20.5, 16);
  setColour(cr, kInk);
  // Outline by double stroke: the wide ink line goes first and keeps the path, then the 2.8 line
  // covers its middle, leaving (4.6 - 2.8) / 2 = 0.9 of ink on each side.
  cairo_set_line_width(cr, 4.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(50, 90, 220));
  cairo_set_line_width(cr, 2.8);
  cairo_stroke(cr);
  ellipsePath(cr, 20.5, 19.5, 2, 2);
  fillFlat(cr, rgb8(50, 90, 220));
  ink(cr, 0.9);
}

// A jagged red burst with a white "!": a cry of pain.
void cry(cairo_t* cr) {
  cairo_new_sub_path(cr);
  const int spikes = 11;
  for (int i = 0; i < spikes * 2; ++i) {
    const double a = -M_PI / 2 + i * M_PI / spikes;
    // Even steps are tips, alternating 15 and 13, and odd steps are notches at 8. With 11 spikes
    // the last tip (i = 20) and the first are both long.
    const double r = (i % 2 == 0) ? (i % 4 == 0 ? 15 : 13) : 8;
    const double x = 16 + r * std::cos(a), y = 16 + r * std::sin(a) * 0.95;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  fillLit(cr, rgb8(255, 110, 40), 13, 12, 16);
  ink(cr, kInkWidth);
  starPath(cr, 16, 16, 9, 5.5, 9, 0.3);
  fillFlat(cr, rgb8(255, 220, 70));
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 8.5);
  cairo_line_to(cr, 18, 8.5);
  cairo_line_to(cr, 17, 18);
  cairo_line_to(cr, 15, 18);
  cairo_close_path(cr);
  fillFlat(cr, kWhite);
  ink(cr, 1.0);
  ellipsePath(cr, 16, 21.5, 1.9, 1.9);
  fillFlat(cr, kWhite);
  ink(cr, 1.0);
}

}  // namespace

// Any number other than 1 to 3 draws the cry. Cairo's save does not cover the current path, so the
// context must arrive without a pending one.
void paintStatusIcon(cairo_t* cr, int which) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (which) {
    case 1:
      notEnoughPoints(cr);
      break;
    case 2:
      itemFound(cr);
      break;
    case 3:
      remark(cr);
      break;
    default:
      cry(cr);
      break;
  }
  cairo_restore(cr);
}

}  // namespace assetgen
