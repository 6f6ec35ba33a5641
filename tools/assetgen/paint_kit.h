// The shared look of the world art: one palette, near-black ink outlines,
// shaded fills and gradients, and a fixed-seed noise source so that every
// build paints byte-identical files.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "canvas.h"

// The painters of the world art share this kit; it lives in its own namespace so
// that other painter groups can keep their own helpers.

namespace assetgen::paint {

struct Colour {
  double r, g, b, a = 1.0;
};

// 0xRRGGBB to a colour.
constexpr Colour hex(std::uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Colour mix(Colour a, Colour b, double t);
Colour lighter(Colour c, double t);  // towards white
Colour darker(Colour c, double t);   // towards the ink
Colour withAlpha(Colour c, double alpha);

namespace palette {
inline constexpr Colour kInk = hex(0x1c1624);  // every outline: near-black, never the colour key
inline constexpr Colour kWhite = hex(0xfffaf0);
inline constexpr Colour kStone = hex(0x8c93a8);
inline constexpr Colour kMortar = hex(0x4a4d63);
inline constexpr Colour kMoss = hex(0x5cb84a);
inline constexpr Colour kGrass = hex(0x62c23c);
inline constexpr Colour kGrassDark = hex(0x2f8a2a);
inline constexpr Colour kEarth = hex(0x9a6236);
inline constexpr Colour kEarthDark = hex(0x5e3620);
inline constexpr Colour kWood = hex(0xc98a4b);
inline constexpr Colour kWoodDark = hex(0x7a4a26);
inline constexpr Colour kBrick = hex(0xd0583c);
inline constexpr Colour kSand = hex(0xe2bf7a);
inline constexpr Colour kSteel = hex(0x7d9ab8);
inline constexpr Colour kSteelDark = hex(0x3e5372);
inline constexpr Colour kGold = hex(0xffcc33);
inline constexpr Colour kFire = hex(0xff7a1a);
inline constexpr Colour kFlame = hex(0xffe14d);
inline constexpr Colour kRed = hex(0xe8383a);
inline constexpr Colour kWater = hex(0x2e8fe8);
inline constexpr Colour kFoam = hex(0xbfeaff);
inline constexpr Colour kCrystal = hex(0x3ee8d0);
inline constexpr Colour kMagic = hex(0xb05cff);
inline constexpr Colour kLeaf = hex(0x46a83a);
inline constexpr Colour kPink = hex(0xff7ab8);
}  // namespace palette

// Deterministic noise (splitmix64): the same seed paints the same picture.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  double uniform(double lo, double hi);  // [lo, hi)
  int below(int n);                      // 0 .. n-1
 private:
  std::uint64_t state_;
};

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Source = linear gradient from c0 at (x0, y0) to c1 at (x1, y1).
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c0, Colour c1);
// Source = three-stop linear gradient.
void setLinear3(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c0, Colour c1, Colour c2);
// Source = radial gradient from c0 at the centre to c1 at radius r.
void setRadial(cairo_t* cr, double cx, double cy, double r, Colour c0, Colour c1);
// Fills the current path with the current source, then outlines it in ink.
void fillInk(cairo_t* cr, double lineWidth);
// Strokes the current path (consumed) in a colour.
void strokeColour(cairo_t* cr, Colour c, double lineWidth);
// A soft round glow (colour at the centre, transparent at radius r).
void glow(cairo_t* cr, double cx, double cy, double r, Colour c);
// Small dots scattered in a rectangle, for grain on stone, earth and wood.
void speckle(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, Colour c, double rMin,
             double rMax);
// A five- (or n-) pointed star path.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);

// Blends every painted pixel of the canvas towards a haze colour (aerial
// perspective for background layers); clear pixels stay clear.
void haze(cairo_t* cr, Colour c, double amount);

// Colour-keyed sprites are drawn without alpha: pixels less than half covered
// become transparent, the rest fully opaque, so every loader shows the same picture.
void hardenAlpha(Canvas& canvas);
// Saves a colour-keyed PNG sprite (hardened) / a soft-alpha PNG for quads.
void saveKeyed(Canvas& canvas, const std::string& relativePath);
void saveSoft(Canvas& canvas, const std::string& relativePath);

// How an image is stored: a colour-keyed PNG sprite, a soft-alpha PNG for
// quads, or a 24-bit BMP (black is transparent).
enum class Store { kKeyed, kSoft, kBmp };

// One row of a painter group's image table: the file, its size and the
// function that paints it (variant picks the frame or the kind).
using Painter = void (*)(cairo_t* cr, int width, int height, int variant);
struct Image {
  const char* file;
  int width;
  int height;
  Store store;
  Painter paint;
  int variant;
};

void paintOne(const Image& image);
// Paints and stores every image of a table, in order.
template <std::size_t N>
void paintAll(const Image (&images)[N]) {
  for (const Image& image : images) paintOne(image);
}

}  // namespace assetgen::paint
