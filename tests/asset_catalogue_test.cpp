// The asset catalogue against the game folder the build generates: every file
// it names exists and decodes with the game's own loaders, under its id.
#include "core/asset_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "platform/render/software_renderer.h"
#include "support/test_game.h"

namespace dedaru {
namespace {

using testing::InGameFolder;

// Records every load the catalogue asks for.
class RecordingPlatform : public HeadlessPlatform {
 public:
  bool loadSprite(int id, const std::string& path, int mode) override {
    const bool loaded = HeadlessPlatform::loadSprite(id, path, mode);
    spriteLoads.push_back({id, path, loaded});
    return loaded;
  }
  bool loadSound(int id, const std::string& path) override {
    const bool loaded = HeadlessPlatform::loadSound(id, path);
    soundLoads.push_back({id, path, loaded});
    return loaded;
  }
  struct Load {
    int id;
    std::string path;
    bool loaded;
  };
  std::vector<Load> spriteLoads;
  std::vector<Load> soundLoads;
};

// Pixels of sprite `id` drawn at the top-left of a black frame.
std::vector<std::uint32_t> drawn(HeadlessPlatform& p, int id, bool asQuad) {
  p.clearScreen(0);
  if (asQuad) {
    p.beginQuads();
    p.drawQuad(id, 0, 0, 255);
    p.endQuads();
  } else {
    p.drawSprite(id, 0, 0);
  }
  const std::uint32_t* px = p.renderer().pixels();
  return std::vector<std::uint32_t>(px, px + SoftwareRenderer::kWidth * 128);
}

TEST(AssetCatalogue, EveryFileItNamesExistsAndLoads) {
  InGameFolder folder;
  RecordingPlatform p;
  loadSounds(p);
  loadSprites(p);
  loadLevelArtSet(p);
  EXPECT_EQ(p.soundLoads.size(), 6u);
  for (const auto& load : p.soundLoads) EXPECT_TRUE(load.loaded) << load.path;
  ASSERT_GT(p.spriteLoads.size(), 350u);
  for (const auto& load : p.spriteLoads) {
    EXPECT_TRUE(load.loaded) << load.id << " " << load.path;
    EXPECT_GT(p.spriteWidth(load.id), 0) << load.id;
  }
}

TEST(AssetCatalogue, IdsHoldTheRightPictures) {
  InGameFolder folder;
  RecordingPlatform p;
  loadSprites(p);
  createQuads(p);
  // 119 and 136..138 come only with the level art set.
  for (int id : {119, 136, 137, 138}) EXPECT_EQ(p.spriteWidth(id), 0) << id;
  // 9 and 10 are one picture, as are 96 and 97, and 250/253/255.
  EXPECT_EQ(drawn(p, 9, false), drawn(p, 10, false));
  EXPECT_EQ(drawn(p, 96, false), drawn(p, 97, false));
  EXPECT_EQ(drawn(p, 251, false), drawn(p, 253, false));
  EXPECT_EQ(drawn(p, 93, false), drawn(p, 95, false));
  // 2010 holds gfx/12.bmp, loaded after gfx/11.bmp.
  const auto held = drawn(p, 2010, false);
  p.loadSprite(3000, "gfx/12.bmp", kSpriteModePlain);
  EXPECT_EQ(held, drawn(p, 3000, false));
  p.loadSprite(3001, "gfx/11.bmp", kSpriteModePlain);
  EXPECT_NE(held, drawn(p, 3001, false));
  // Quad 22 shows the picture of quad 21; 1..14 are sparkles 300..313.
  EXPECT_EQ(drawn(p, 21, true), drawn(p, 22, true));
  EXPECT_EQ(drawn(p, 2, true), drawn(p, 14, true));  // z2, and z2 again at the end of the way down
  EXPECT_NE(drawn(p, 1, true), drawn(p, 8, true));
  // Sprite 321 gets no quad.
  EXPECT_EQ(drawn(p, 321, true), drawn(p, 99999, true));
  // 907 is weapon/9.png and 908 weapon/8.png.
  p.loadSprite(3002, "weapon/9.png", kSpriteModePlain);
  EXPECT_EQ(drawn(p, 907, false), drawn(p, 3002, false));
}

TEST(AssetCatalogue, FontsResolveForEveryGameFont) {
  HeadlessPlatform p;
  loadFonts(p);
  p.beginScreenDrawing();
  std::set<int> widths;
  for (int font : {0, 1, 2}) {
    p.setFont(font);
    const int w = p.textWidth("Ходит Zarpo");
    EXPECT_GT(w, 0) << font;
    widths.insert(w);
  }
  p.endScreenDrawing();
  EXPECT_EQ(widths.size(), 3u);  // three different sizes
}

}  // namespace
}  // namespace dedaru
