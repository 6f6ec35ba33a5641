/*
 * Stores finished cairo drawings as PNG or BMP files below one output folder. Both writers take
 * the same route: prepare builds the full path and its folders, readPixels copies the surface into
 * straight-alpha RGBA, and the writer encodes that copy. The folder is shared state in gRoot, so
 * setOutputRoot must run before the first save or the files land under the current directory.
 * Failures go through fail, which ends the process.
 */
#include "canvas.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace assetgen {

namespace {
std::filesystem::path gRoot = ".";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "dedaru-assetgen: %s\n", what.c_str());
  std::exit(1);
}

std::filesystem::path prepare(const std::string& relativePath) {
  const std::filesystem::path file = gRoot / relativePath;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) fail("cannot create " + file.parent_path().string());
  return file;
}

struct Rgba {
  unsigned char r, g, b, a;
};

// Un-premultiplied pixels of the canvas.
std::vector<Rgba> readPixels(const Canvas& canvas) {
  cairo_surface_flush(canvas.surface());
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  std::vector<Rgba> out(static_cast<std::size_t>(canvas.width()) * canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    // ARGB32 pixels are native-endian 32-bit words, so the shifts below work on either byte order;
    // rows are stride bytes apart, which need not equal width times 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      Rgba& o = out[static_cast<std::size_t>(y) * canvas.width() + x];
      if (a == 0) {
        o = {0, 0, 0, 0};
        continue;
      }
      // Cairo stores colour multiplied by alpha. Adding a / 2 rounds to nearest: c = 64 at a = 128
      // gives (16320 + 64) / 128 = 128. Alpha 0 has to leave earlier, as it would divide by zero.
      auto un = [a](unsigned c) { return static_cast<unsigned char>((c * 255 + a / 2) / a); };
      o = {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), static_cast<unsigned char>(a)};
      // Applies to translucent pixels too, since pure black is the sprites' transparent colour.
      if (o.r == 0 && o.g == 0 && o.b == 0) o.r = o.g = o.b = 1;
    }
  }
  return out;
}
}  // namespace

// cr_ is created from surface_, so surface_ must stay declared first in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void setOutputRoot(const std::filesystem::path& root) { gRoot = root; }

void savePng(const Canvas& canvas, const std::string& relativePath) {
  const std::filesystem::path file = prepare(relativePath);
  std::vector<Rgba> pixels = readPixels(canvas);
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) fail("cannot write " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) fail("cannot encode " + file.string());
  png_init_io(png, f);
  png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < canvas.height(); ++y)
    png_write_row(png, reinterpret_cast<png_bytep>(&pixels[static_cast<std::size_t>(y) * canvas.width()]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void saveBmp(const Canvas& canvas, const std::string& relativePath) {
  const std::filesystem::path file = prepare(relativePath);
  std::vector<Rgba> pixels = readPixels(canvas);
  const int w = canvas.width(), h = canvas.height();
  // BMP rows are padded to a multiple of 4 bytes: w = 5 needs 15, and (15 + 3) & ~3 gives 16.
  const int rowBytes = (w * 3 + 3) & ~3;
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes) * h;
  // The zero fill supplies the row padding and the header fields not set below, such as
  // compression 0.
  std::vector<unsigned char> out(54 + imageBytes, 0);
  auto put32 = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<std::uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  out[26] = 1;
  out[28] = 24;
  put32(34, imageBytes);
  put32(38, 2835);
  put32(42, 2835);
  for (int y = 0; y < h; ++y) {
    // A positive height in the header means bottom row first, so canvas row 0 goes to the end of
    // the data.
    unsigned char* row = &out[54 + static_cast<std::size_t>(h - 1 - y) * rowBytes];
    for (int x = 0; x < w; ++x) {
      const Rgba& p = pixels[static_cast<std::size_t>(y) * w + x];
      unsigned char r = 0, g = 0, b = 0;
      if (p.a >= 128) {
        r = static_cast<unsigned char>(p.r * p.a / 255);
        g = static_cast<unsigned char>(p.g * p.a / 255);
        b = static_cast<unsigned char>(p.b * p.a / 255);
        // Truncation can bring black back: 1 at alpha 200 gives 200 / 255 = 0, which would read as
        // transparent.
        if (r == 0 && g == 0 && b == 0) r = g = b = 1;
      }
      row[x * 3 + 0] = b;
      row[x * 3 + 1] = g;
      row[x * 3 + 2] = r;
    }
  }
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size()) fail("cannot write " + file.string());
  std::fclose(f);
}

}  // namespace assetgen
