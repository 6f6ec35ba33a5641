// The cartoon drawing kit of the creature and the icons: colours, shapes filled
// with a soft light-from-the-top-left gradient and inked with a near-black
// outline, glossy highlights. Everything is plain cairo, so the pictures come
// out the same on every build.
#pragma once

#include <cairo.h>

namespace assetgen::figure {

struct Rgb {
  double r, g, b;
};

constexpr Rgb rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// The outline colour: near-black with a warm tint (never pure black, which is
// the transparent key of every sprite).
constexpr Rgb kInk = rgb8(38, 24, 30);
constexpr Rgb kWhite = rgb8(255, 255, 255);

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (they only build the path; call the fills below afterwards).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);

// Fills the current path with a radial gradient lit from (lx, ly) within the
// given radius, from a lighter to a darker shade of base, keeping the path.
void fillLit(cairo_t* cr, Rgb base, double lx, double ly, double radius);
// Fills the current path with a vertical gradient from top to bottom, keeping it.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
// Fills the current path with one colour, keeping it.
void fillFlat(cairo_t* cr, Rgb c, double alpha = 1.0);
// Strokes the current path in ink and clears it.
void ink(cairo_t* cr, double width);

// Fills the current path lit from its top left (the default light of every
// picture), then inks it.
void shape(cairo_t* cr, Rgb base, double width);

// A soft white gloss spot.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// A round-capped line of the given colour and width.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);
// A round-capped line inked: an ink line with a coloured line inside it.
void inkedLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, double inkWidth);

}  // namespace assetgen::figure
