// The generated world art (blocks, props, scenery, backgrounds, effects and
// interface) in the run folder: every file is there and decodes, and the
// pictures whose size or pixels the rules depend on have them.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
  // What the game shows of a colour-keyed pixel: anything but pure black.
  bool opaque(int x, int y) const {
    const std::uint32_t p = at(x, y);
    return (p >> 24) == 0xFF && (p & 0xFFFFFF) != 0;
  }
  bool clear(int x, int y) const {
    const std::uint32_t p = at(x, y);
    return (p >> 24) == 0 || (p & 0xFFFFFF) == 0;
  }
};

std::optional<Picture> readPng(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  Picture p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.argb.resize(static_cast<std::size_t>(p.width) * p.height);
  if (!png_image_finish_read(&image, nullptr, p.argb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return p;
}

std::optional<Picture> readBmp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&b](std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24));
  };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24 || u32(30) != 0) return std::nullopt;
  Picture p;
  p.width = static_cast<int>(u32(18));
  p.height = static_cast<int>(u32(22));
  if (p.width <= 0 || p.height <= 0) return std::nullopt;
  const std::size_t rowBytes = (static_cast<std::size_t>(p.width) * 3 + 3) & ~std::size_t{3};
  if (u32(10) + rowBytes * p.height > b.size()) return std::nullopt;
  p.argb.resize(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const unsigned char* px = &b[u32(10) + rowBytes * (p.height - 1 - y) + x * 3];
      p.argb[static_cast<std::size_t>(y) * p.width + x] = 0xFF000000u | (px[2] << 16) | (px[1] << 8) | px[0];
    }
  return p;
}

Picture load(const std::string& name) {
  const fs::path file = fs::path(DEDARU_RUN_DIR) / name;
  std::optional<Picture> p = file.extension() == ".bmp" ? readBmp(file) : readPng(file);
  if (!p) ADD_FAILURE() << name << " is missing or does not decode";
  return p.value_or(Picture{});
}

std::string numbered(const std::string& stem, int i, const std::string& ext) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", i);
  return stem + digits + ext;
}

// Every file the world-art painters write, with the size the rules force
// (0 x 0 where the size is free).
struct Expected {
  std::string file;
  int width, height;
};

std::vector<Expected> worldArt() {
  std::vector<Expected> e;
  for (int i = 1; i <= 14; ++i)
    if (i != 5) e.push_back({"sprite/" + std::to_string(i) + ".png", i == 6 ? 0 : 48, i == 6 ? 0 : 48});
  e.push_back({"sprite/5.png", 0, 0});
  e.push_back({"sprite/116.png", 48, 48});
  e.push_back({"sprite/108.png", 91, 48});
  e.push_back({"sprite/111.png", 91, 48});
  e.push_back({"sprite/15.bmp", 48, 40});
  e.push_back({"sprite/0.bmp", 48, 48});
  e.push_back({"sprite/77.png", 48, 44});
  for (int i = 100; i <= 102; ++i) e.push_back({"sprite/" + std::to_string(i) + ".png", 48, 48});
  for (int i = 0; i <= 6; ++i) e.push_back({numbered("sprite/water3_", i, ".png"), 48, 85});
  for (int i = 0; i <= 9; ++i) e.push_back({numbered("sprite/gem_", i, ".png"), 0, 0});
  for (int i = 0; i <= 8; ++i) e.push_back({numbered("sprite/top_lamp_", i, ".png"), 0, 0});
  for (int i = 0; i <= 2; ++i) e.push_back({numbered("sprite/barrell", i, ".png"), 0, 0});
  for (int i = 0; i <= 7; ++i) e.push_back({numbered("sprite/fence_", i, ".png"), 0, 0});
  for (int i = 10; i <= 17; ++i) e.push_back({numbered("sprite/fence_", i, ".png"), 0, 0});
  for (const char* f : {"sprite/chest_0000.png", "sprite/chest_0001.png", "sprite/duplo.png", "sprite/16.bmp",
                        "sprite/8b.png", "sprite/8bb.png", "sprite/bahh.png"})
    e.push_back({f, 0, 0});
  for (int i : {50, 51, 52, 53, 54, 55, 56,  57,  58,  59,  60,  61,  62,  65,  66,  67,  68,  69,  70,  71,  72,
                73, 74, 75, 76, 78, 79, 103, 104, 105, 106, 107, 109, 110, 112, 113, 114, 115, 117, 200, 201, 202})
    e.push_back({"sprite/" + std::to_string(i) + ".png", 0, 0});
  for (const char* f : {"fon/fon1.png", "fon/1.png", "fon/fon1a.png", "sprite/63.png", "sprite/64.png"})
    e.push_back({f, 0, 0});
  for (int i = 1; i <= 8; ++i) e.push_back({"sprite/z" + std::to_string(i) + ".png", 0, 0});
  e.push_back({"sprite/bah.png", 0, 0});
  for (int i = 1; i <= 6; ++i) e.push_back({"sprite/bah" + std::to_string(i) + ".png", 0, 0});
  for (int i = 1; i <= 16; ++i)
    if (i != 8) e.push_back({"weapon/" + std::to_string(i) + "b.png", 0, 0});
  for (int i = 0; i <= 3; ++i) e.push_back({"weapon/dym" + std::to_string(i) + ".bmp", 0, 0});
  for (int i = 1; i <= 12; ++i)
    e.push_back({std::string(i < 10 ? "gfx/0" : "gfx/") + std::to_string(i) + ".bmp", 0, 0});
  for (int i = 1; i <= 6; ++i) e.push_back({"weapon/werh" + std::to_string(i) + ".png", 0, 0});
  for (const char* f : {"weapon/wniz.bmp", "weapon/1.bmp", "weapon/2.bmp", "weapon/1w.png", "weapon/2w.png"})
    e.push_back({f, 0, 0});
  e.push_back({"sprite/kras.png", 48, 48});
  e.push_back({"gfx/str.png", 32, 32});
  e.push_back({"gfx/rama1.png", 36, 36});
  e.push_back({"gfx/doska2.png", 340, 130});
  e.push_back({"gfx/doska.png", 196, 100});
  e.push_back({"gfx/rama.png", 0, 0});
  e.push_back({"gfx/target.png", 0, 0});
  return e;
}

TEST(WorldArt, EveryFileDecodesAtItsSize) {
  for (const Expected& e : worldArt()) {
    SCOPED_TRACE(e.file);
    const Picture p = load(e.file);
    if (e.width) {
      EXPECT_EQ(p.width, e.width);
      EXPECT_EQ(p.height, e.height);
    } else {
      EXPECT_GT(p.width, 0);
      EXPECT_LE(p.width, 2000);
      EXPECT_LE(p.height, 1200);
    }
  }
}

// Shots stop on block pixels and the build test assumes blocks fill their
// cell: every pixel of a solid block is shown, none is the colour key. The
// collision box counts only as a full rectangle, so it is solid too.
TEST(WorldArt, SolidBlocksFillTheirCell) {
  std::vector<std::string> blocks = {"sprite/0.bmp", "sprite/116.png"};
  for (int i : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14}) blocks.push_back("sprite/" + std::to_string(i) + ".png");
  for (const std::string& file : blocks) {
    SCOPED_TRACE(file);
    const Picture p = load(file);
    int holes = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) holes += !p.opaque(x, y);
    EXPECT_EQ(holes, 0);
  }
}

// Only the top cell of a water tile is drawn; rows 48..84 are the depth at
// which a body is held, pure black. The drawn cell is full at its bottom row
// so stacked tiles join.
TEST(WorldArt, WaterIsOneCellDeepAndTransparentBelow) {
  for (int i = 0; i <= 6; ++i) {
    const std::string file = numbered("sprite/water3_", i, ".png");
    SCOPED_TRACE(file);
    const Picture p = load(file);
    ASSERT_EQ(p.height, 85);
    for (int y = 48; y < 85; ++y)
      for (int x = 0; x < p.width; ++x) ASSERT_TRUE(p.clear(x, y)) << x << "," << y;
    for (int x = 0; x < p.width; ++x) EXPECT_TRUE(p.opaque(x, 47)) << x;
  }
}

// The pointer is the probe of every shot hit test: tip at (0, 0), reaching
// row 31 and column 22.
TEST(WorldArt, PointerCoversTheProbeArea) {
  const Picture p = load("gfx/str.png");
  ASSERT_EQ(p.width, 32);
  EXPECT_TRUE(p.opaque(0, 0));
  bool row31 = false, column22 = false;
  for (int x = 0; x < 32; ++x) row31 |= p.opaque(x, 31);
  for (int y = 0; y < 32; ++y) column22 |= p.opaque(22, y);
  EXPECT_TRUE(row31);
  EXPECT_TRUE(column22);
  for (int y = 0; y < 32; ++y) EXPECT_TRUE(p.opaque(0, y) || y > 24) << y;  // the left edge is solid
}

// The selection frame is a 2-px ring around a slot icon with a clear centre.
TEST(WorldArt, SelectionFrameIsATwoPixelRing) {
  const Picture p = load("gfx/rama1.png");
  ASSERT_EQ(p.width, 36);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      const bool ring = x < 2 || y < 2 || x >= 34 || y >= 34;
      EXPECT_EQ(p.opaque(x, y), ring) << x << "," << y;
    }
}

// A crystal sits in the cell above a block and is collected by a body walking
// past: its picture stays in the lower part of the cell.
TEST(WorldArt, CrystalsSitLowInTheirCell) {
  for (int i = 0; i <= 9; ++i) {
    const std::string file = numbered("sprite/gem_", i, ".png");
    SCOPED_TRACE(file);
    const Picture p = load(file);
    ASSERT_LE(p.width, 48);
    ASSERT_LE(p.height, 48);
    int top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.opaque(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(top, p.height / 3);
    EXPECT_GE(bottom, p.height - 8);
  }
}

// With the level in x 0..1900 the camera offset runs from about -1523 to 423:
// the far layer (a quarter of the movement, placed at x -110) and the near
// layers (half of it, at x -215) must then reach the right edge of the view,
// and their sky must be transparent so the sky colour and the far layer show.
TEST(WorldArt, BackgroundLayersCoverTheViewWithClearSky) {
  const int farNeed = 800 + 110 + 1523 / 4, nearNeed = 800 + 215 + 1523 / 2;
  const Picture far = load("fon/fon1.png");
  EXPECT_GE(far.width, farNeed);
  for (const char* file : {"fon/1.png", "fon/fon1a.png", "sprite/63.png", "sprite/64.png"}) {
    SCOPED_TRACE(file);
    const Picture p = load(file);
    EXPECT_GE(p.width, nearNeed);
    for (int x = 0; x < p.width; ++x) ASSERT_TRUE(p.clear(x, 0)) << x;
    for (int x = 0; x < p.width; ++x) ASSERT_TRUE(p.opaque(x, p.height - 1)) << x;
  }
  for (int x = 0; x < far.width; ++x) ASSERT_TRUE(far.clear(x, 0)) << x;
  // Large layers stay reasonably small on disk.
  for (const char* file : {"fon/fon1.png", "fon/1.png", "fon/fon1a.png", "sprite/63.png", "sprite/64.png"})
    EXPECT_LT(fs::file_size(fs::path(DEDARU_RUN_DIR) / file), 1'000'000u) << file;
}

// Quads are blended with their alpha: the sparkles, explosion frames and heavy
// rays have soft edges, not only fully clear and fully opaque pixels.
TEST(WorldArt, QuadPicturesHaveSoftAlpha) {
  std::vector<std::string> files = {"sprite/bah.png", "sprite/bah6.png", "weapon/1w.png", "weapon/2w.png",
                                    "sprite/kras.png"};
  for (int i = 1; i <= 8; ++i) files.push_back("sprite/z" + std::to_string(i) + ".png");
  for (int i : {1, 7, 9, 16}) files.push_back("weapon/" + std::to_string(i) + "b.png");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Picture p = load(file);
    int soft = 0;
    for (std::uint32_t px : p.argb) soft += (px >> 24) > 0 && (px >> 24) < 255;
    EXPECT_GT(soft, 10);
  }
}

// Colour-keyed sprites have no half-transparent pixels, so every loader shows
// them the same; the portal fits under the 47-px limit of an arrival.
TEST(WorldArt, ColourKeyedSpritesAreHardEdged) {
  for (const char* file : {"sprite/77.png", "sprite/50.png", "gfx/doska2.png", "fon/fon1.png", "weapon/werh1.png"}) {
    SCOPED_TRACE(file);
    const Picture p = load(file);
    for (std::uint32_t px : p.argb) ASSERT_TRUE((px >> 24) == 0 || (px >> 24) == 255);
  }
  EXPECT_LE(load("sprite/77.png").height, 47);
}

}  // namespace
