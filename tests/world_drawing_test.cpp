// World drawing: where each type is drawn (found in the framebuffer), the
// parallax of the layers, the animation clock, springs and bobbing items.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/validate_world.h"
#include "support/test_game.h"
#include "turns/turns.h"
#include "world/world.h"

namespace dedaru {
namespace {

using testing::TestGame;

constexpr std::uint32_t kMark = 0xFFFF00FFu;  // a colour nothing else uses
constexpr std::uint32_t kBlank = 0xFF000000u;

struct Spot {
  int x, y;
  bool operator==(const Spot&) const = default;
};

// Gives `sprite` a 4 x 4 image of the mark colour.
void mark(TestGame& t, int sprite) {
  std::vector<std::uint32_t> pixels(16, kMark);
  t.platform.renderer().setSpriteImage(sprite, 4, 4, pixels.data(), kSpriteModePlain);
}

// Top-left corner of the marked pixels, if any.
std::optional<Spot> findMark(const TestGame& t) {
  const std::uint32_t* pixels = t.platform.renderer().pixels();
  for (int y = 0; y < SoftwareRenderer::kHeight; ++y)
    for (int x = 0; x < SoftwareRenderer::kWidth; ++x)
      if (pixels[y * SoftwareRenderer::kWidth + x] == kMark) return Spot{x, y};
  return std::nullopt;
}

void clear(TestGame& t) {
  std::uint32_t* pixels = t.platform.renderer().pixels();
  std::fill(pixels, pixels + SoftwareRenderer::kWidth * SoftwareRenderer::kHeight, kBlank);
}

using Pass = void (*)(Game&);

// The world pass as the frame runs it, with the unit step at each creature.
void worldPassWithUnits(Game& game) { worldPass(game, unitStep, drawUnit); }
void backgroundOf(Game& game) { backgroundPass(game, game.platform); }
void foregroundOf(Game& game) { foregroundPass(game, game.platform); }

// Where one object of `type` at (200, 200) is drawn by `pass`, with `sprite` marked.
std::optional<Spot> drawnAt(Pass pass, int type, int sprite, int cameraX = 0, int cameraY = 0) {
  static TestGame shared;  // one game for every case; each case marks its own sprite
  TestGame& t = shared;
  t.game.world.clear();
  t.game.barrelFrame = 1;
  t.game.gemFrame = 2;
  t.game.lampFrame = 3;
  t.game.waterFrame = 4;
  t.game.cameraX = cameraX;
  t.game.cameraY = cameraY;
  mark(t, sprite);
  t.add(type, 200, 200);
  clear(t);
  pass(t.game);
  const std::optional<Spot> found = findMark(t);
  testing::giveSprite(t.platform, sprite, 4, 4);  // unmarked again for the next case
  return found;
}

struct Offset {
  int type, sprite, dx, dy;
};
constexpr int kNotDrawn = 9999;

TEST(WorldDrawing, WorldPassOffsetsByType) {
  const Offset table[] = {
      {96, 96, kNotDrawn, 0},
      {97, 97, kNotDrawn, 0},
      {77, 77, kNotDrawn, 0},
      {77, 81, kNotDrawn, 0},
      {92, 93, 0, 0},
      {92, 92, kNotDrawn, 0},
      {25, 25, 0, 8},
      {26, 26, 0, 28},
      {29, 29, 0, 28},
      {27, 27, 0, 4},
      {28, 28, 0, 4},
      {250, 250, 0, 4},
      {253, 253, 0, 4},
      {255, 255, 0, 4},
      {21, 21, 0, 1},
      {24, 24, 0, 1},
      {67, 69, 0, 0},
      {67, 67, kNotDrawn, 0},
      {58, 61, 0, 0},
      {19, 19, 0, 16},
      {14, 14, 25, 0},
      {52, 52, 0, -30},
      {120, 120, 0, 30},
      {122, 122, 0, 2},
      {53, 53, 0, 3},
      {54, 54, 0, 3},
      {10, 10, 0, 0},
      {30, 30, 0, 0},
      {0, 0, 0, 0},
      {100, 100, 0, 0},
      {101, 101, kNotDrawn, 0},
      {107, 107, kNotDrawn, 0},
      {110, 110, kNotDrawn, 0},
      {119, 119, kNotDrawn, 0},
      {121, 121, kNotDrawn, 0},
      {280, 280, kNotDrawn, 0},
      {299, 299, kNotDrawn, 0},
      {123, 123, 0, 0},
      {300, 300, 0, 0},
      {970, 970, 0, 0},
      {989, 989, 0, 0},
      {2000, 2000, 0, 0},
      {32767, 32767, 0, 0},
  };
  for (const Offset& o : table) {
    const std::optional<Spot> at = drawnAt(worldPassWithUnits, o.type, o.sprite);
    if (o.dx == kNotDrawn)
      EXPECT_FALSE(at) << "type " << o.type << " sprite " << o.sprite;
    else
      EXPECT_EQ(at, (Spot{200 + o.dx, 200 + o.dy})) << "type " << o.type << " sprite " << o.sprite;
  }
}

TEST(WorldDrawing, ForegroundAndBackgroundPasses) {
  const Offset front[] = {{77, 81, 0, 0},           {100, 100, 0, 12},      {104, 104, 0, 12},     {107, 107, 0, 12},
                          {108, 108, kNotDrawn, 0}, {10, 10, kNotDrawn, 0}, {99, 99, kNotDrawn, 0}};
  for (const Offset& o : front) {
    const std::optional<Spot> at = drawnAt(foregroundOf, o.type, o.sprite);
    if (o.dx == kNotDrawn)
      EXPECT_FALSE(at) << o.type;
    else
      EXPECT_EQ(at, (Spot{200 + o.dx, 200 + o.dy})) << o.type;
  }
  for (int type : {10, 100, 109, 120, 279, 300}) EXPECT_FALSE(drawnAt(backgroundOf, type, type)) << type;
}

TEST(WorldDrawing, ParallaxWithCameraMinusFive) {
  // Far layers move a quarter (-5 / 4 = -1), near layers a half (-2), the rest fully; all fully in y.
  EXPECT_EQ(drawnAt(backgroundOf, 110, 110, -5, 7), (Spot{199, 207}));
  EXPECT_EQ(drawnAt(backgroundOf, 119, 119, -5, 7), (Spot{199, 207}));
  EXPECT_EQ(drawnAt(backgroundOf, 280, 280, -5, 7), (Spot{198, 207}));
  EXPECT_EQ(drawnAt(backgroundOf, 299, 299, -5, 7), (Spot{198, 207}));
  EXPECT_EQ(drawnAt(worldPassWithUnits, 10, 10, -5, 7), (Spot{195, 207}));
  EXPECT_EQ(drawnAt(foregroundOf, 100, 100, -5, 7), (Spot{195, 219}));
  // Truncation toward zero the other way too: 7 / 4 = 1, 7 / 2 = 3.
  EXPECT_EQ(drawnAt(backgroundOf, 110, 110, 7, 0), (Spot{201, 200}));
  EXPECT_EQ(drawnAt(backgroundOf, 280, 280, 7, 0), (Spot{203, 200}));
}

TEST(WorldDrawing, LaterObjectsCoverEarlierOnes) {
  TestGame t;
  mark(t, 58);  // a lamp, covered by the block after it
  std::vector<std::uint32_t> grey(16, 0xFF808080u);
  t.platform.renderer().setSpriteImage(10, 4, 4, grey.data(), kSpriteModePlain);
  t.add(58, 100, 100);
  t.add(10, 100, 100);
  clear(t);
  worldPass(t.game, unitStep, drawUnit);
  EXPECT_FALSE(findMark(t));
}

TEST(WorldDrawing, AnimationClockCyclesItsFrames) {
  TestGame t;
  std::vector<int> lamps, gems, waters, barrels;
  for (int frame = 0; frame < 120; ++frame) {
    advanceWorldAnimation(t.game);
    lamps.push_back(t.game.lampFrame);
    gems.push_back(t.game.gemFrame);
    waters.push_back(t.game.waterFrame);
    barrels.push_back(t.game.barrelFrame);
    ASSERT_LT(t.game.animTicks4, 4);
    ASSERT_LT(t.game.animTicks10, 10);
  }
  // A new picture every 4th (barrels every 10th) call, wrapping at 9, 10, 7 and 3.
  for (int frame = 0; frame < 120; ++frame) {
    EXPECT_EQ(lamps[frame], ((frame + 1) / 4) % 9);
    EXPECT_EQ(gems[frame], ((frame + 1) / 4) % 10);
    EXPECT_EQ(waters[frame], ((frame + 1) / 4) % 7);
    EXPECT_EQ(barrels[frame], ((frame + 1) / 10) % 3);
  }
}

TEST(WorldDrawing, ReleasedSpringStepsBackToRest) {
  TestGame t;
  WorldObject& spring = t.add(251, 0, 0, 3);  // as a landing leaves it
  std::vector<int> drawn;
  for (int frame = 0; frame < 16; ++frame) {
    drawn.push_back(spring.type);
    worldPass(t.game, unitStep, drawUnit);
  }
  const std::vector<int> expected = {251, 251, 251, 251, 252, 252, 252, 253, 253, 253, 254, 255, 250, 250, 250, 250};
  EXPECT_EQ(drawn, expected);
}

TEST(WorldDrawing, SpringWithNegativeCountdownNeverChanges) {
  for (int type : {251, 252, 253, 254, 255}) {
    TestGame t;
    WorldObject& spring = t.add(type, 0, 0, -1);
    WorldObject& rest = t.add(250, 0, 0, -7);
    for (int frame = 0; frame < 50; ++frame) worldPass(t.game, unitStep, drawUnit);
    EXPECT_EQ(spring.type, type);
    EXPECT_EQ(spring.owner, -1);
    EXPECT_EQ(rest.type, 250);
    EXPECT_EQ(rest.owner, -7);
  }
}

TEST(WorldDrawing, DroppedItemRisesAndComesToRest) {
  TestGame t;
  WorldObject& item = t.add(978, 300, 1000);
  item.bobFrames = 37;
  item.bobPhase = -1.0f;
  int highest = item.y;
  for (int frame = 0; frame < 60; ++frame) {
    worldPass(t.game, unitStep, drawUnit);
    highest = std::min<int>(highest, item.y);
  }
  EXPECT_EQ(highest, 1000 - 82);
  EXPECT_EQ(item.y, 1000 + 17);
  EXPECT_EQ(item.bobFrames, 0);
  EXPECT_EQ(item.x, 300);

  WorldObject& still = t.add(970, 0, 50);
  still.bobPhase = 1.0f;
  worldPass(t.game, unitStep, drawUnit);
  EXPECT_EQ(still.y, 50);
  EXPECT_EQ(still.bobPhase, 1.0f);
}

// The passes skip what lies beyond the surface (widened by the largest
// sprite) before looking a sprite up: a picture with one column or row in view
// still shows, and objects far away still step.
TEST(WorldDrawing, WhatLiesOutOfViewIsSkippedButStillSteps) {
  TestGame t;
  std::vector<std::uint32_t> wide(300 * 2, kMark);
  t.platform.renderer().setSpriteImage(130, 300, 2, wide.data(), kSpriteModePlain);
  t.platform.renderer().setSpriteImage(131, 2, 300, wide.data(), kSpriteModePlain);
  const struct {
    int type, x, y;
    Spot shown;
  } edges[] = {
      {130, -299, 100, {0, 100}},   // its last column at the left edge
      {130, 799, 100, {799, 100}},  // its first column at the right edge
      {131, 400, -299, {400, 0}},   // its last row at the top
      {131, 400, 599, {400, 599}},  // its first row at the bottom
  };
  for (const auto& e : edges) {
    SCOPED_TRACE(::testing::Message() << e.type << " at " << e.x << "," << e.y);
    t.game.world.clear();
    clear(t);
    t.add(e.type, e.x, e.y);
    worldPass(t.game, unitStep, drawUnit);
    ASSERT_TRUE(findMark(t).has_value());
    EXPECT_EQ(t.platform.renderer().pixels()[e.shown.y * SoftwareRenderer::kWidth + e.shown.x], kMark);
  }
  t.game.world.clear();
  clear(t);
  t.add(130, -300, 100);  // one pixel short of showing
  t.add(131, 400, 600);
  WorldObject& spring = t.add(251, 30000, 30000, 0);
  WorldObject& item = t.add(978, -30000, 1000);
  item.bobFrames = 5;
  worldPass(t.game, unitStep, drawUnit);
  EXPECT_FALSE(findMark(t).has_value());
  EXPECT_EQ(spring.type, 252);
  EXPECT_EQ(item.bobFrames, 4);
}

TEST(WorldDrawing, ExtremeValuesDrawSafely) {
  TestGame t;
  for (int type : {-32768, -1, 0, 58, 67, 77, 92, 100, 110, 280, 970, 32767}) t.add(type, 32767, -32768, -32768);
  WorldObject& item = t.add(975, -32768, 32767);
  item.bobFrames = 32767;
  item.bobPhase = 3.0e38f;
  t.game.cameraX = -2'000'000'000;
  t.game.cameraY = 2'000'000'000;
  clear(t);
  for (int frame = 0; frame < 5; ++frame) {
    backgroundPass(t.game, t.game.platform);
    worldPass(t.game, unitStep, drawUnit);
    foregroundPass(t.game, t.game.platform);
  }
  // Everything lies far out of view: nothing is drawn, every object stays
  // where it is and the item still counts down its bobbing.
  EXPECT_EQ(validateWorld(t.game), "");
  EXPECT_EQ(t.game.world.count(), 13u);
  EXPECT_EQ(item.bobFrames, 32767 - 5);
  int unmoved = 0;
  for (const WorldObject& o : t.game.world) unmoved += &o != &item && o.x == 32767 && o.y == -32768 ? 1 : 0;
  EXPECT_EQ(unmoved, 12);
  const std::uint32_t* pixels = t.platform.renderer().pixels();
  EXPECT_TRUE(std::all_of(pixels, pixels + SoftwareRenderer::kWidth * SoftwareRenderer::kHeight,
                          [](std::uint32_t p) { return p == kBlank; }));
}

}  // namespace
}  // namespace dedaru
