// dedaru-contactsheet RUN_FOLDER OUT.png [PREFIX...]: one picture of every
// image of the game (PNG and BMP under gfx/ sprite/ weapon/ harak/ fon/ by
// default, or only the files whose path starts with one of the prefixes, e.g.
// "sprite/gem"), each on the game's sky colour with its file name, so the whole art
// set can be reviewed at once. Pure black counts as transparent, as in the game.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
  std::string name;
  cairo_surface_t* surface = nullptr;
};

std::uint32_t read32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// 24- and 32-bit uncompressed BMP; black pixels become transparent.
cairo_surface_t* loadBmp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return nullptr;
  const std::uint32_t offset = read32(b, 10);
  const int w = static_cast<int>(read32(b, 18));
  int h = static_cast<int>(read32(b, 22));
  const int bpp = b[28] | (b[29] << 8);
  const bool bottomUp = h > 0;
  h = std::abs(h);
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192 || (bpp != 24 && bpp != 32) || read32(b, 30) != 0) return nullptr;
  const std::size_t rowBytes = (static_cast<std::size_t>(w) * (bpp / 8) + 3) & ~std::size_t{3};
  if (offset + rowBytes * h > b.size()) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = &b[offset + rowBytes * (bottomUp ? h - 1 - y : y)];
    auto* dst = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = src + x * (bpp / 8);
      const std::uint32_t rgb = (p[2] << 16) | (p[1] << 8) | p[0];
      dst[x] = rgb == 0 ? 0 : 0xFF000000u | rgb;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// Opaque pure black is the colour key in the game, so it is dropped here too.
void keyOutBlack(cairo_surface_t* s) {
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
      if ((row[x] & 0x00FFFFFFu) == 0) row[x] = 0;
  }
  cairo_surface_mark_dirty(s);
}

cairo_surface_t* load(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".bmp") return loadBmp(file);
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  keyOutBlack(s);
  return s;
}

// The creature's companions: a side's mark (harak/mark1/ .. mark3/) and the
// training target (harak/target/) under the creature picture's own name.
// Answers the creature picture's path for one of them, or "" for any other.
std::string companionOf(const std::string& relative) {
  for (const char* folder : {"harak/mark1/", "harak/mark2/", "harak/mark3/", "harak/target/"}) {
    const std::string f = folder;
    if (relative.rfind(f, 0) == 0) return "harak/" + relative.substr(f.size());
  }
  return "";
}

// A mark is shown worn: painted over the bare creature picture it belongs to.
cairo_surface_t* wornMark(const fs::path& root, const std::string& relative, cairo_surface_t* mark) {
  if (relative.rfind("harak/mark", 0) != 0 || mark == nullptr) return mark;
  cairo_surface_t* bare = load(root / companionOf(relative));
  if (bare == nullptr) return mark;
  cairo_t* cr = cairo_create(bare);
  cairo_set_source_surface(cr, mark, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(mark);
  return bare;
}

// Small pictures are shown doubled, large ones shrunk to fit a tile.
double scaleFor(int w, int h) {
  if (w <= 64 && h <= 64) return 2.0;
  if (w <= 200 && h <= 200) return 1.0;
  return std::min(760.0 / w, 400.0 / h);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: dedaru-contactsheet RUN_FOLDER OUT.png [FOLDER...]\n");
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<std::string> folders;
  for (int i = 3; i < argc; ++i) folders.emplace_back(argv[i]);
  if (folders.empty()) folders = {"gfx", "sprite", "weapon", "harak", "fon"};

  std::vector<Picture> pictures;
  for (const std::string& prefix : folders) {
    std::vector<fs::path> files;
    std::error_code error;
    const std::string folder = prefix.substr(0, prefix.find('/'));
    for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end; it.increment(error)) {
      const std::string ext = it->path().extension().string();
      const std::string relative = fs::relative(it->path(), root).string();
      if (it->is_regular_file() && (ext == ".png" || ext == ".bmp") && relative.rfind(prefix, 0) == 0)
        files.push_back(it->path());
    }
    // Each creature picture is followed by the three sides' marks on it and
    // the training target in its place, side by side.
    auto group = [&root](const fs::path& file) {
      const std::string relative = fs::relative(file, root).string();
      const std::string companion = companionOf(relative);
      return std::pair{companion.empty() ? relative : companion, companion.empty() ? std::string() : relative};
    };
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) { return group(a) < group(b); });
    for (const fs::path& file : files) {
      const std::string relative = fs::relative(file, root).string();
      Picture p{relative, wornMark(root, relative, load(file))};
      if (!p.surface) std::fprintf(stderr, "dedaru-contactsheet: cannot read %s\n", p.name.c_str());
      pictures.push_back(p);
    }
  }

  // Flow layout: tiles left to right, wrapping at the sheet width.
  constexpr int kSheetWidth = 1800, kPad = 8, kLabel = 14;
  struct Place {
    int x, y, w, h;
    double scale;
  };
  std::vector<Place> places;
  int x = kPad, y = kPad, rowHeight = 0;
  for (const Picture& p : pictures) {
    const int w = p.surface ? cairo_image_surface_get_width(p.surface) : 40;
    const int h = p.surface ? cairo_image_surface_get_height(p.surface) : 40;
    const double s = scaleFor(w, h);
    const int tw = std::max(static_cast<int>(w * s), static_cast<int>(p.name.size()) * 6) + kPad;
    const int th = static_cast<int>(h * s) + kLabel + kPad;
    if (x + tw > kSheetWidth) {
      x = kPad;
      y += rowHeight;
      rowHeight = 0;
    }
    places.push_back({x, y, static_cast<int>(w * s), static_cast<int>(h * s), s});
    x += tw;
    rowHeight = std::max(rowHeight, th);
  }
  const int sheetHeight = y + rowHeight + kPad;

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, sheetHeight);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.2);
  cairo_paint(cr);
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Place& pl = places[i];
    // The game's sky colour behind every picture, as it is seen in play.
    cairo_set_source_rgb(cr, 0, 132 / 255.0, 1);
    cairo_rectangle(cr, pl.x, pl.y, pl.w, pl.h);
    cairo_fill(cr);
    if (pictures[i].surface) {
      cairo_save(cr);
      cairo_translate(cr, pl.x, pl.y);
      cairo_scale(cr, pl.scale, pl.scale);
      cairo_set_source_surface(cr, pictures[i].surface, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), pl.scale >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.85);
    cairo_move_to(cr, pl.x, pl.y + pl.h + 10);
    cairo_show_text(cr, pictures[i].name.c_str());
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[2]);
  cairo_surface_destroy(sheet);
  for (Picture& p : pictures)
    if (p.surface) cairo_surface_destroy(p.surface);
  // Release cairo's font caches and fontconfig, so a leak-checked build stays clean.
  cairo_debug_reset_static_data();
  FcFini();
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "dedaru-contactsheet: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("contact sheet: %zu images -> %s\n", pictures.size(), argv[2]);
  return 0;
}
