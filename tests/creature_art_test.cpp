// The creature's frames and the icons as the generator leaves them in the run
// folder: sizes, the left-facing mirror images, the hit mask of walk frame 0,
// the feet line, and icons that show something and differ from each other.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kRun = DEDARU_RUN_DIR;

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // 4 bytes per pixel, row-major
  unsigned alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
  bool black(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }
};

// Decodes a PNG to 8-bit RGBA; an empty image when the file is missing or broken.
Image loadPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return Image{};
  png.format = PNG_FORMAT_RGBA;
  Image img;
  img.width = static_cast<int>(png.width);
  img.height = static_cast<int>(png.height);
  img.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) return Image{};
  return img;
}

struct Art {
  std::string file;
  int width, height;
  bool softAlpha;  // loaded in mode 4 and drawn as a blended quad
};

std::string number4(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

std::vector<Art> creatureFrames() {
  std::vector<Art> out;
  for (int i = 0; i < 8; ++i) out.push_back({"harak/shmurta_walk_" + number4(i) + ".png", 96, 96, true});
  for (int i = 0; i < 7; ++i) out.push_back({"harak/shmurta_anim_2_shoot_" + number4(i) + ".png", 96, 114, true});
  for (int i = 0; i < 3; ++i) out.push_back({"harak/shmurta_anim_shoot" + number4(i) + ".png", 96, 114, true});
  for (int i = 1; i <= 4; ++i) out.push_back({"harak/shmurta_anim_2_shoot_up" + number4(i) + ".png", 96, 114, true});
  for (int i = 0; i < 7; ++i) out.push_back({"harak/shmurta_die_" + number4(i) + ".png", 96, 96, true});
  return out;
}

std::vector<Art> icons() {
  std::vector<Art> out;
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17})
    out.push_back({"weapon/" + std::to_string(i) + ".png", 32, 32, false});
  for (int i = 1; i <= 18; ++i) out.push_back({"weapon/" + std::to_string(i) + "a.png", 32, 32, false});
  for (int i = 1; i <= 7; ++i) out.push_back({"weapon/nav" + std::to_string(i) + ".png", 32, 32, false});
  for (int i = 1; i <= 6; ++i) out.push_back({"weapon/" + std::to_string(i) + "i.png", 16, 16, false});
  out.push_back({"weapon/heart.png", 32, 32, true});
  for (int i = 1; i <= 4; ++i) out.push_back({"harak/s" + std::to_string(i) + ".png", 32, 32, true});
  return out;
}

// The hit mask counts the pixels at least half opaque. Every pixel outside the
// mask that cannot be reached from the border through such pixels is a hole in
// the figure; returns them as "x,y" texts.
std::vector<std::string> findHoles(const Image& img) {
  const int w = img.width, h = img.height;
  std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
  std::vector<int> stack;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const std::size_t i = static_cast<std::size_t>(y) * w + x;
    if (seen[i] || img.alpha(x, y) >= 128) return;
    seen[i] = 1;
    stack.push_back(static_cast<int>(i));
  };
  for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
  for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % w, y = i / w;
    push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
  }
  std::vector<std::string> holes;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (img.alpha(x, y) < 128 && !seen[static_cast<std::size_t>(y) * w + x])
        holes.push_back(std::to_string(x) + "," + std::to_string(y));
  return holes;
}

bool rowClear(const Image& img, int y, int fromX = 0) {
  for (int x = fromX; x < img.width; ++x)
    if (img.alpha(x, y) != 0) return false;
  return true;
}

int opaqueInRow(const Image& img, int y) {
  int n = 0;
  for (int x = 0; x < img.width; ++x) n += img.alpha(x, y) >= 128;
  return n;
}

TEST(CreatureArt, EveryImageExistsWithItsSizeAndNoOpaqueBlack) {
  std::vector<Art> all = creatureFrames();
  for (const Art& a : creatureFrames()) all.push_back({"harak/2/" + a.file.substr(6), a.width, a.height, true});
  for (const Art& a : icons()) all.push_back(a);
  for (const Art& a : all) {
    SCOPED_TRACE(a.file);
    const Image img = loadPng(kRun / a.file);
    ASSERT_EQ(img.width, a.width);
    ASSERT_EQ(img.height, a.height);
    int soft = 0, opaque = 0, blackOpaque = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const unsigned al = img.alpha(x, y);
        soft += al > 0 && al < 255;
        opaque += al == 255;
        blackOpaque += al > 0 && img.black(x, y);
      }
    // Pure black is every sprite's transparent colour: a painted pixel never is.
    EXPECT_EQ(blackOpaque, 0);
    EXPECT_GT(opaque, img.width * img.height / (a.width == 96 ? 10 : 8)) << "too little to see";
    if (a.softAlpha) {
      EXPECT_GT(soft, 0) << "a quad image has soft edges";
    } else {
      EXPECT_EQ(soft, 0) << "a colour-keyed sprite has no half-transparent pixels";
    }
  }
}

TEST(CreatureArt, LeftFacingFramesAreExactMirrorImages) {
  for (const Art& a : creatureFrames()) {
    SCOPED_TRACE(a.file);
    const Image right = loadPng(kRun / a.file);
    const Image left = loadPng(kRun / ("harak/2/" + a.file.substr(6)));
    ASSERT_EQ(left.width, right.width);
    ASSERT_EQ(left.height, right.height);
    int wrong = 0;
    for (int y = 0; y < right.height; ++y)
      for (int x = 0; x < right.width; ++x)
        for (int c = 0; c < 4; ++c)
          wrong += right.rgba[(static_cast<std::size_t>(y) * right.width + x) * 4 + c] !=
                   left.rgba[(static_cast<std::size_t>(y) * right.width + (right.width - 1 - x)) * 4 + c];
    EXPECT_EQ(wrong, 0);
  }
}

// Walk frame 0 is the creature's outline for every shot and blast.
TEST(CreatureArt, WalkFrameZeroIsASolidHitMask) {
  const Image img = loadPng(kRun / "harak/shmurta_walk_0000.png");
  ASSERT_EQ(img.width, 96);
  ASSERT_EQ(img.height, 96);
  EXPECT_EQ(findHoles(img), std::vector<std::string>{});
  // Solid through the body and the head, the parts the body box covers.
  for (int y = 44; y <= 88; ++y) EXPECT_EQ(img.alpha(49, y), 255u) << "body centre line, row " << y;
  for (int x = 38; x <= 62; ++x) EXPECT_EQ(img.alpha(x, 45), 255u) << "head, column " << x;
  // A rightward rocket starts at column 75 and missiles come down from above.
  for (int y = 0; y <= 27; ++y) EXPECT_TRUE(rowClear(img, y, 75)) << "row " << y;
  EXPECT_TRUE(rowClear(img, 0));
  EXPECT_TRUE(rowClear(img, 1));
}

TEST(CreatureArt, FramesStandOnTheFeetRowWithinTheFigureColumns) {
  for (const Art& a : creatureFrames()) {
    SCOPED_TRACE(a.file);
    const Image img = loadPng(kRun / a.file);
    ASSERT_GT(img.height, 0);
    const int feet = img.height - 5;  // 91 on the walk canvas, 109 on the shot canvas
    EXPECT_GT(opaqueInRow(img, feet), 4);
    for (int y = feet + 1; y < img.height; ++y) EXPECT_TRUE(rowClear(img, y)) << "row " << y;
    if (img.height != 96) continue;
    int left = img.width, right = -1, top = img.height;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.alpha(x, y) != 0) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
    EXPECT_GE(left, 26);
    EXPECT_LE(right, 74);
    if (a.file.find("walk") != std::string::npos) {
      EXPECT_NEAR(top, 16, 3) << "head from about row 16";
    }
  }
}

TEST(CreatureArt, EveryFrameOfAnAnimationIsItsOwnPicture) {
  const std::vector<Art> frames = creatureFrames();
  std::vector<Image> images;
  for (const Art& a : frames) images.push_back(loadPng(kRun / a.file));
  for (std::size_t i = 0; i < frames.size(); ++i)
    for (std::size_t j = i + 1; j < frames.size(); ++j)
      EXPECT_FALSE(images[i].width == images[j].width && images[i].height == images[j].height &&
                   images[i].rgba == images[j].rgba)
          << frames[i].file << " and " << frames[j].file << " are the same picture";
}

TEST(IconArt, IconsFillTheirSquareAndAreAllDifferent) {
  const std::vector<Art> all = icons();
  std::vector<Image> images;
  for (const Art& a : all) {
    SCOPED_TRACE(a.file);
    images.push_back(loadPng(kRun / a.file));
    const Image& img = images.back();
    ASSERT_EQ(img.width, a.width);
    int left = img.width, right = -1, top = img.height, bottom = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.alpha(x, y) >= 128)
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    // Readable at a glance: the picture spans most of its square one way and
    // at least half of it the other way.
    const int wide = right - left + 1, tall = bottom - top + 1;
    EXPECT_GE(std::max(wide, tall), img.width * 3 / 4);
    EXPECT_GE(std::min(wide, tall), img.width / 2);
  }
  for (std::size_t i = 0; i < images.size(); ++i)
    for (std::size_t j = i + 1; j < images.size(); ++j)
      EXPECT_NE(images[i].rgba, images[j].rgba) << all[i].file << " and " << all[j].file << " are the same picture";
}

// Every creature frame has the three sides' marks and the training target's
// picture beside it, both facings, at its size: each mark shows something
// and looks different from the other sides' marks.
TEST(CreatureArt, EveryFrameHasTheThreeMarksAndTheTarget) {
  for (const Art& a : creatureFrames()) {
    const std::string name = a.file.substr(std::string("harak/").size());
    for (const std::string facing : {"", "2/"}) {
      std::vector<Image> marks;
      for (const std::string folder : {"mark1/", "mark2/", "mark3/", "target/"}) {
        const Image img = loadPng(kRun / ("harak/" + folder + facing + name));
        ASSERT_EQ(img.width, a.width) << folder << facing << name;
        ASSERT_EQ(img.height, a.height) << folder << facing << name;
        int shown = 0;
        for (int y = 0; y < img.height; ++y) shown += opaqueInRow(img, y);
        EXPECT_GE(shown, 60) << folder << facing << name;
        marks.push_back(img);
      }
      EXPECT_NE(marks[0].rgba, marks[1].rgba) << facing << name;
      EXPECT_NE(marks[1].rgba, marks[2].rgba) << facing << name;
      EXPECT_NE(marks[0].rgba, marks[2].rgba) << facing << name;
    }
  }
}

// The sides' badges (in play and out) fill their 32-pixel disc.
TEST(IconArt, SideBadgesFillTheirDisc) {
  for (int side = 1; side <= 3; ++side) {
    for (const std::string state : {"", "_out"}) {
      const std::string file = "gfx/side" + std::to_string(side) + state + ".png";
      const Image img = loadPng(kRun / file);
      ASSERT_EQ(img.width, 32) << file;
      ASSERT_EQ(img.height, 32) << file;
      EXPECT_EQ(img.alpha(16, 16), 255u) << file;
      EXPECT_EQ(img.alpha(16, 3), 255u) << file;
      EXPECT_EQ(img.alpha(0, 0), 0u) << file;
    }
  }
}

}  // namespace
