// The programs' icons for the desktop: the shmurta standing on a row of grass
// blocks under a sky, on a rounded tile; the editor's icon adds a pencil. Each
// is painted as vectors in one 512-unit square, so the same painter gives the
// hicolor theme's PNG sizes and the scalable SVG.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "creature_pose.h"
#include "paint_kit.h"
#include "painters.h"

namespace assetgen {

namespace {

using namespace paint;

constexpr double kUnits = 512;  // the painter's square
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

void tile(cairo_t* cr) {
  roundedRect(cr, 16, 16, kUnits - 32, kUnits - 32, 92);
  setLinear(cr, 0, 16, 0, kUnits - 16, hex(0x7fd0ff), hex(0x2f7fd8));
  cairo_fill_preserve(cr);
  strokeColour(cr, palette::kInk, 14);
}

// A row of grass-topped earth blocks along the tile's bottom, clipped to it.
void ground(cairo_t* cr) {
  cairo_save(cr);
  roundedRect(cr, 16, 16, kUnits - 32, kUnits - 32, 92);
  cairo_clip(cr);
  constexpr double top = 392;
  for (int i = 0; i < 5; ++i) {
    const double x = 16 + i * 96.0;
    cairo_rectangle(cr, x, top, 96, kUnits - top);
    setLinear(cr, 0, top, 0, kUnits, palette::kEarth, palette::kEarthDark);
    cairo_fill_preserve(cr);
    strokeColour(cr, palette::kInk, 8);
    cairo_rectangle(cr, x, top, 96, 26);
    setLinear(cr, 0, top, 0, top + 26, palette::kGrass, palette::kGrassDark);
    cairo_fill_preserve(cr);
    strokeColour(cr, palette::kInk, 8);
  }
  cairo_restore(cr);
  // The tile's rim again over the blocks' edges.
  roundedRect(cr, 16, 16, kUnits - 32, kUnits - 32, 92);
  strokeColour(cr, palette::kInk, 14);
}

// A crystal over the creature's shoulder, the thing every side collects.
void crystal(cairo_t* cr) {
  glow(cr, 392, 132, 70, withAlpha(palette::kCrystal, 0.55));
  cairo_move_to(cr, 392, 74);
  cairo_line_to(cr, 428, 128);
  cairo_line_to(cr, 392, 196);
  cairo_line_to(cr, 356, 128);
  cairo_close_path(cr);
  setLinear(cr, 356, 74, 428, 196, lighter(palette::kCrystal, 0.5), darker(palette::kCrystal, 0.3));
  cairo_fill_preserve(cr);
  strokeColour(cr, palette::kInk, 9);
}

void creature(cairo_t* cr) {
  ShmurtaPose pose;
  pose.lookX = 0.6;
  pose.mouth = ShmurtaMouth::Grin;
  pose.raise = 0.35;
  cairo_save(cr);
  // The walk canvas's feet line (y 91.8) on the grass, its figure centre
  // (x 48) left of the tile's middle, five times the game's size.
  cairo_translate(cr, 236, 396);
  cairo_scale(cr, 4.6, 4.6);
  cairo_translate(cr, -48, -91.8);
  paintShmurta(cr, pose);
  cairo_restore(cr);
}

void pencil(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 362, 366);
  cairo_rotate(cr, -M_PI / 4);
  // Body, from the point at the left to the eraser at the right.
  cairo_rectangle(cr, -40, -26, 150, 52);
  setLinear(cr, 0, -26, 0, 26, palette::kGold, darker(palette::kGold, 0.35));
  cairo_fill_preserve(cr);
  strokeColour(cr, palette::kInk, 9);
  cairo_rectangle(cr, 110, -26, 36, 52);
  setColour(cr, palette::kPink);
  cairo_fill_preserve(cr);
  strokeColour(cr, palette::kInk, 9);
  cairo_move_to(cr, -40, -26);
  cairo_line_to(cr, -104, 0);
  cairo_line_to(cr, -40, 26);
  cairo_close_path(cr);
  setColour(cr, palette::kSand);
  cairo_fill_preserve(cr);
  strokeColour(cr, palette::kInk, 9);
  cairo_move_to(cr, -78, -10);
  cairo_line_to(cr, -104, 0);
  cairo_line_to(cr, -78, 10);
  cairo_close_path(cr);
  setColour(cr, palette::kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

void paintIcon(cairo_t* cr, bool editor) {
  tile(cr);
  crystal(cr);
  ground(cr);
  creature(cr);
  if (editor) pencil(cr);
}

void writeSvg(const std::filesystem::path& file, bool editor) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kUnits, kUnits);
  cairo_t* cr = cairo_create(surface);
  paintIcon(cr, editor);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "dedaru-assetgen: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
    std::exit(1);
  }
}

}  // namespace

void paintAppIcons(const std::filesystem::path& root) {
  for (const bool editor : {false, true}) {
    const std::string name = editor ? "dedaru-editor" : "dedaru";
    for (const int size : kSizes) {
      Canvas canvas(size, size);
      cairo_scale(canvas.cr(), size / kUnits, size / kUnits);
      paintIcon(canvas.cr(), editor);
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      savePng(canvas, "icons/hicolor/" + folder + "/apps/" + name + ".png");
    }
    writeSvg(root / "icons/hicolor/scalable/apps" / (name + ".svg"), editor);
  }
}

}  // namespace assetgen
