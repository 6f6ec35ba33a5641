// A cairo canvas for one image and the writers that store it the way the game
// reads it: PNG with soft alpha, or 24-bit BMP. Pure black is the transparent
// colour of every sprite, so the writers never store an opaque pixel as pure
// black (dark lines come out near-black).
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The output folder (the run folder); paths below are relative to it.
void setOutputRoot(const std::filesystem::path& root);
// RGBA PNG: transparent pixels are written as (0, 0, 0, 0), opaque pure black
// becomes (1, 1, 1). Creates the folders on the way. Exits with a message on failure.
void savePng(const Canvas& canvas, const std::string& relativePath);
// 24-bit BMP: pixels less than half covered become pure black (transparent),
// the rest are composited over black and never pure black.
void saveBmp(const Canvas& canvas, const std::string& relativePath);

}  // namespace assetgen
