/*
 * Turns one table row into a stored picture and supplies the drawing helpers its painter calls.
 * paintOne makes a canvas, lets the row's painter draw on it and then picks the save route from
 * the store kind. The helpers work through the state of one cairo context: path helpers append to
 * the current path, the gradient setters replace the source, and fillInk and strokeColour use the
 * path up and leave their stroke colour as the source. A painter therefore sets a new source
 * before each fill that needs one.
 */
#include "paint_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen::paint {

// Alpha is interpolated along with the channels, and t is not clamped, so callers keep it within
// 0..1.
Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target colour takes c's own alpha first, so mixing changes the shade and leaves the opacity
// alone; darker does the same.
Colour lighter(Colour c, double t) { return mix(c, withAlpha(palette::kWhite, c.a), t); }
Colour darker(Colour c, double t) { return mix(c, withAlpha(palette::kInk, c.a), t); }
Colour withAlpha(Colour c, double alpha) { return {c.r, c.g, c.b, alpha}; }

std::uint64_t Rng::next() {
  // Unsigned overflow wraps by definition here, so the sequence is the same on every platform.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
double Rng::uniform(double lo, double hi) {
  // Dropping 11 bits leaves 53, which a double holds exactly; dividing by 2^53 gives a fraction
  // from 0 up to but not including 1.
  return lo + (hi - lo) * static_cast<double>(next() >> 11) / 9007199254740992.0;
}
// A count of zero or less returns 0 without advancing the state, which also avoids a modulo by
// zero.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side so that opposite corners cannot overlap: a 16 x
  // 4 box asked for radius 5 gets 2.
  r = std::fmin(r, std::fmin(w, h) / 2);
  // Without a new sub-path, cairo_arc would draw a line from the current point to the first
  // corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the cairo context into an error state, so an empty ellipse adds nothing
  // to the path.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The scale is undone before anyone strokes the path, so the outline keeps an even width instead
  // of being stretched with the ellipse.
  cairo_restore(cr);
}

namespace {
void addStop(cairo_pattern_t* p, double at, Colour c) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a); }
void useAndRelease(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  // cairo_set_source holds its own reference, so the creator's reference can be dropped here.
  cairo_pattern_destroy(p);
}
}  // namespace

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c0, Colour c1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  addStop(p, 0, c0);
  addStop(p, 1, c1);
  useAndRelease(cr, p);
}

void setLinear3(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c0, Colour c1, Colour c2) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  addStop(p, 0, c0);
  addStop(p, 0.5, c1);
  addStop(p, 1, c2);
  useAndRelease(cr, p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r, Colour c0, Colour c1) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  addStop(p, 0, c0);
  addStop(p, 1, c1);
  useAndRelease(cr, p);
}

void fillInk(cairo_t* cr, double lineWidth) {
  cairo_fill_preserve(cr);
  strokeColour(cr, palette::kInk, lineWidth);
}

void strokeColour(cairo_t* cr, Colour c, double lineWidth) {
  setColour(cr, c);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Colour c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  addStop(p, 0, c);
  // A straight fade would still have 55% of the alpha here; 45% makes the glow fall off faster
  // near the centre.
  addStop(p, 0.45, withAlpha(c, c.a * 0.45));
  addStop(p, 1, withAlpha(c, 0));
  useAndRelease(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

void speckle(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, Colour c, double rMin,
             double rMax) {
  setColour(cr, c);
  for (int i = 0; i < count; ++i) {
    // Each dot takes three draws in the order x, y, radius; changing that order changes every
    // later picture from the same generator.
    const double px = rng.uniform(x, x + w), py = rng.uniform(y, y + h), r = rng.uniform(rMin, rMax);
    cairo_new_sub_path(cr);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
  }
  // All dots are filled as one path, so overlapping translucent dots do not build up darker spots.
  cairo_fill(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Subtracting a quarter turn points the first tip upwards, as y grows downwards; even steps
    // are tips and odd steps are notches.
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void haze(cairo_t* cr, Colour c, double amount) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  // The weight is fixed point with 256 as one, so amount must stay within 0..1 or 256 - k wraps.
  // With amount 0.25, k is 64, and an opaque channel of 200 hazed towards 100 becomes (200 * 192 +
  // 100 * 64) >> 8 = 175.
  const unsigned k = static_cast<unsigned>(amount * 256 + 0.5);
  const unsigned hr = static_cast<unsigned>(c.r * 255), hg = static_cast<unsigned>(c.g * 255),
                 hb = static_cast<unsigned>(c.b * 255);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      if (a == 0) continue;
      // Premultiplied: the haze colour is scaled by the pixel's coverage.
      auto blend = [&](unsigned ch, unsigned hz) { return (ch * (256 - k) + (hz * a / 255) * k) >> 8; };
      row[x] =
          (a << 24) | (blend((p >> 16) & 0xFF, hr) << 16) | (blend((p >> 8) & 0xFF, hg) << 8) | blend(p & 0xFF, hb);
    }
  }
  cairo_surface_mark_dirty(target);
}

void hardenAlpha(Canvas& canvas) {
  cairo_surface_flush(canvas.surface());
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < canvas.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      if (a < 128) {
        row[x] = 0;
        continue;
      }
      if (a == 255) continue;
      // Stored channels are premultiplied, so they are divided by alpha before the pixel is made
      // opaque, or edges would turn dark. A channel of 64 at alpha 128 becomes 128; the cap guards
      // against a channel larger than its alpha.
      auto un = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
      row[x] = 0xFF000000u | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(canvas.surface());
}

void saveKeyed(Canvas& canvas, const std::string& relativePath) {
  hardenAlpha(canvas);
  savePng(canvas, relativePath);
}

void saveSoft(Canvas& canvas, const std::string& relativePath) { savePng(canvas, relativePath); }

void paintOne(const Image& image) {
  Canvas canvas(image.width, image.height);
  cairo_t* cr = canvas.cr();
  // The painter's transform, clip, operator and antialias settings are dropped again before the
  // canvas is saved.
  cairo_save(cr);
  image.paint(cr, image.width, image.height, image.variant);
  cairo_restore(cr);
  switch (image.store) {
    case Store::kKeyed:
      saveKeyed(canvas, image.file);
      break;
    case Store::kSoft:
      saveSoft(canvas, image.file);
      break;
    case Store::kBmp:
      saveBmp(canvas, image.file);
      break;
  }
}

}  // namespace assetgen::paint
