// Images loaded in a batch, decoded on worker threads: every sprite and quad
// id ends up holding exactly what loading them one by one gives, before the
// first frame reads any of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/asset_catalogue.h"
#include "platform/headless_platform.h"
#include "platform/images/image_decoding.h"
#include "platform/render/software_renderer.h"
#include "shell/shell.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace dedaru {
namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(SoftwareRenderer::kWidth) * SoftwareRenderer::kHeight;

// Draws every sprite id in [0, ids) and each quad id given, and returns the picture.
std::vector<std::uint32_t> drawAll(Platform& p, SoftwareRenderer& r, int ids, const std::vector<int>& quads) {
  r.clear(0x808080u);
  for (int id = 0; id < ids; ++id) p.drawSprite(id, (id * 37) % 700, (id * 53) % 500);
  p.beginQuads();
  for (int q : quads) p.drawQuad(q, (q * 41) % 700, (q * 29) % 500, 200);
  p.endQuads();
  return std::vector<std::uint32_t>(r.pixels(), r.pixels() + kPixels);
}

TEST(LoadBatch, SpritesAndQuadsAsIfLoadedOneByOne) {
  const dedaru::testing::TempFolder scratch("dedaru_load_batch_test");
  const std::filesystem::path& folder = scratch.path();
  auto picture = [&](const char* name, int w, int h, std::uint32_t colour) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) pixels[static_cast<std::size_t>(i)] = i % 5 == 0 ? 0xFF000000u : colour + i;
    EXPECT_TRUE(writeRgbPng((folder / name).string(), w, h, pixels.data()));
    return (folder / name).string();
  };
  const std::string a = picture("a.png", 40, 30, 0xFF203040u), b = picture("b.png", 17, 90, 0xFF605040u);
  const std::string missing = (folder / "missing.png").string();

  auto load = [&](Platform& p) {
    p.loadSprite(1, a, kSpriteModePlain);
    p.loadSprite(2, a, kSpriteModeQuad);  // the same file as a quad picture
    p.loadSprite(3, missing, kSpriteModeQuad);
    p.loadSprite(4, b, kSpriteModeQuad);
    p.loadSprite(1, b, kSpriteModePlain);  // a later load of an id wins
    p.createQuad(10, 2);
    p.createQuad(11, 3);  // from an empty id: no quad
    p.createQuad(12, 1);  // from a plain sprite: no quad
    p.createQuad(13, 4);
    p.loadSprite(4, missing, kSpriteModeQuad);  // empties the id; its quad keeps the picture
  };
  HeadlessPlatform one, batch;
  load(one);
  batch.beginLoadBatch();
  load(batch);
  batch.endLoadBatch();
  for (int id = 0; id < 6; ++id) {
    EXPECT_EQ(batch.spriteWidth(id), one.spriteWidth(id)) << id;
    EXPECT_EQ(batch.spriteHeight(id), one.spriteHeight(id)) << id;
  }
  EXPECT_EQ(batch.spriteWidth(1), 17);
  EXPECT_EQ(batch.spriteWidth(4), 0);
  const std::vector<int> quads = {10, 11, 12, 13};
  EXPECT_EQ(drawAll(batch, batch.renderer(), 6, quads), drawAll(one, one.renderer(), 6, quads));
}

// The level reader loads its art set over ids start-up filled from the same
// files: those keep their sprite, while any other change of the id (another
// file, another mode, a picture put in directly) still takes effect.
TEST(LoadBatch, ReloadingTheFileAnIdHoldsKeepsItsSpriteAndOtherChangesStillApply) {
  const dedaru::testing::TempFolder scratch("dedaru_reload_test");
  const std::filesystem::path& folder = scratch.path();
  std::vector<std::uint32_t> pixels(40 * 30, 0xFF336699u);
  const std::string a = (folder / "a.png").string(), b = (folder / "b.png").string();
  ASSERT_TRUE(writeRgbPng(a, 40, 30, pixels.data()));
  ASSERT_TRUE(writeRgbPng(b, 20, 10, pixels.data()));
  HeadlessPlatform p;
  p.beginLoadBatch();
  p.loadSprite(1, a, kSpriteModePlain);
  p.endLoadBatch();
  EXPECT_TRUE(p.loadSprite(1, a, kSpriteModePlain));
  EXPECT_EQ(p.spriteWidth(1), 40);

  p.createQuad(5, 1);  // a plain sprite makes no quad
  const std::vector<std::uint32_t> withoutQuad = drawAll(p, p.renderer(), 2, {5});
  EXPECT_TRUE(p.loadSprite(1, a, kSpriteModeQuad));  // the same file in another mode is decoded again
  p.createQuad(5, 1);
  EXPECT_NE(drawAll(p, p.renderer(), 2, {5}), withoutQuad);

  p.renderer().setSpriteImage(1, 3, 3, pixels.data(), kSpriteModePlain);
  EXPECT_EQ(p.spriteWidth(1), 3);
  EXPECT_TRUE(p.loadSprite(1, a, kSpriteModeQuad));  // the id no longer holds the file's picture
  EXPECT_EQ(p.spriteWidth(1), 40);
  EXPECT_TRUE(p.loadSprite(1, b, kSpriteModeQuad));
  EXPECT_EQ(p.spriteWidth(1), 20);
  std::filesystem::remove(b);
  EXPECT_FALSE(p.loadSprite(1, b, kSpriteModeQuad));  // the file is gone: the id empties
  EXPECT_EQ(p.spriteWidth(1), 0);
}

TEST(LoadBatch, TheWholeCatalogueIsInPlaceForTheFirstFrame) {
  testing::InGameFolder inGame;
  // The game's own start-up, which loads the catalogue in one batch.
  HeadlessPlatform started;
  Game game(started);
  ShellOptions options;
  options.maxPasses = 0;
  ASSERT_EQ(runGame(game, options), 0);
  // The same catalogue loaded one file at a time.
  HeadlessPlatform reference;
  loadSprites(reference);
  createQuads(reference);
  loadLevelArtSet(reference);

  int filled = 0;
  for (int id = 0; id < 2100; ++id) {
    ASSERT_EQ(started.spriteWidth(id), reference.spriteWidth(id)) << "sprite " << id;
    ASSERT_EQ(started.spriteHeight(id), reference.spriteHeight(id)) << "sprite " << id;
    filled += reference.spriteWidth(id) > 0 ? 1 : 0;
  }
  EXPECT_GT(filled, 280);
  std::vector<int> quads;
  for (int q = 0; q < 1100; ++q) quads.push_back(q);
  EXPECT_EQ(drawAll(started, started.renderer(), 2100, quads), drawAll(reference, reference.renderer(), 2100, quads));
}

}  // namespace
}  // namespace dedaru
