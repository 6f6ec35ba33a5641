/*
 * Builds paths on a cairo context and paints them in layers: a path is laid down first, a fill
 * colours it and keeps it, and a closing ink stroke draws the outline and clears it. What ties
 * these steps together is the context's current path, so a fill with no stroke after it leaves its
 * path behind to join the next one. Source colour, line width, caps and joins set here also stay
 * on the context for later strokes.
 */
#include "figure_ink.h"

#include <algorithm>
#include <cmath>

namespace assetgen::figure {

// Blends each channel linearly without clamping, so t should stay within 0 to 1. Lightening a
// channel of 0.2 by 0.45 gives 0.2 + 0.8 * 0.45 = 0.56.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighter(Rgb c, double t) { return mix(c, kWhite, t); }
Rgb darker(Rgb c, double t) { return mix(c, Rgb{0, 0, 0}, t); }

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A zero radius would make the matrix impossible to invert and put the context into an error
  // state, hence the floor of 0.01.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Only the matrix goes back; the path stays, so a later stroke has an even width instead of
  // being stretched with the ellipse.
  cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the corner radius to half the shorter side, so opposite corners cannot overlap.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and alternates outer and inner corners. Four points give eight corners, 45
    // degrees apart.
    const double a = turn - M_PI / 2 + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void fillLit(cairo_t* cr, Rgb base, double lx, double ly, double radius) {
  cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, radius * 0.05, lx, ly, radius);
  const Rgb hi = lighter(base, 0.45), lo = darker(base, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 0.0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so dropping ours here is fine.
  cairo_pattern_destroy(p);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0.0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void fillFlat(cairo_t* cr, Rgb c, double alpha) {
  setColour(cr, c, alpha);
  cairo_fill_preserve(cr);
}

void ink(cairo_t* cr, double width) {
  setColour(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void shape(cairo_t* cr, Rgb base, double width) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  const double w = x1 - x0, h = y1 - y0;
  // The light sits inside the path's bounding box: a box 10 wide and 20 high at the origin is lit
  // from (3.2, 5.6) with radius 19. Leftover subpaths would enlarge the box and shift the light.
  fillLit(cr, base, x0 + w * 0.32, y0 + h * 0.28, std::max(w, h) * 0.95);
  ink(cr, width);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void inkedLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, double inkWidth) {
  // The wider ink line must come first: the coloured one then covers its middle and leaves
  // inkWidth showing on each side.
  line(cr, x0, y0, x1, y1, width + 2 * inkWidth, kInk);
  line(cr, x0, y0, x1, y1, width, c);
}

}  // namespace assetgen::figure
