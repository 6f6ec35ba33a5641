// The effect steps: teleport rings, portal sparkles, burst particles with the
// flame push, and floating numbers.
#include "effects/effects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/software_renderer.h"
#include "shell/shell.h"
#include "support/case_names.h"
#include "support/effects_game.h"

namespace dedaru::testing {
namespace {

// --- rings --------------------------------------------------------------------

TEST(RingEmitter, SendsFortySparksInFiveRingsOfGrowingDelay) {
  EffectsGame t;
  startRings(t.game, 300, 200);
  // Notes each emitter frame at which the spark count grew, so both the timing and the quad of a
  // ring are checked in one comparison.
  std::map<int, int> quadOfFrame;  // emitter frame -> ring quad
  std::size_t before = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    ringEmitterStep(t.game);
    const std::size_t now = t.game.rings.count();
    if (now != before) {
      ASSERT_EQ(now - before, 8u) << "frame " << frame;
      quadOfFrame[frame] = t.game.rings.back().quad;
    }
    before = now;
  }
  EXPECT_EQ(t.game.rings.count(), 40u);
  // The gaps between rings grow by one frame each time: 1, 2, 3, then 4. Five rings of eight
  // sparks give the 40 counted above.
  const std::map<int, int> expected{{1, 2}, {2, 3}, {4, 4}, {7, 5}, {11, 6}};
  EXPECT_EQ(quadOfFrame, expected);
  EXPECT_EQ(t.game.ringActive, 0);
  int i = 0;
  for (const RingSpark& s : t.game.rings) {
    EXPECT_EQ(s.x, 300);
    EXPECT_EQ(s.y, 200);
    // Relies on the list being walked in the order of appending: each ring adds directions 0 to 7
    // in turn. Even directions live 25 frames and odd ones 18.
    EXPECT_EQ(s.direction, i % 8);
    EXPECT_EQ(s.life, i % 2 == 0 ? 25 : 18);
    ++i;
  }
}

// Only the emitter is stepped here, never ambientStep, so no spark ages or leaves and the count
// can only grow.
TEST(RingEmitter, ANewTeleportStartsOverWithTheFirstRing) {
  EffectsGame t;
  startRings(t.game, 300, 200);
  for (int frame = 0; frame < 4; ++frame) ringEmitterStep(t.game);  // rings 2, 3 and 4
  // Four emitter steps pass frames 1, 2 and 4, each of which sends a ring: 3 * 8 = 24.
  ASSERT_EQ(t.game.rings.count(), 24u);
  startRings(t.game, 500, 100);
  ringEmitterStep(t.game);
  ASSERT_EQ(t.game.rings.count(), 32u);
  EXPECT_EQ(t.game.rings.back().quad, 2);
  EXPECT_EQ(t.game.rings.back().x, 500);
  // Together with the single step above, this is more than the 11 frames a full set of rings
  // needs, so the emitter has run out by the end.
  for (int frame = 0; frame < 30; ++frame) ringEmitterStep(t.game);
  EXPECT_EQ(t.game.rings.count(), 64u);  // 24 from the first start, then a full 40
}

TEST(RingSparks, FlyEightPixelsAFrameAndFadeWithTheirLife) {
  EffectsGame t;
  t.game.cameraX = 5;
  t.game.cameraY = -5;
  startRings(t.game, 300, 200);
  ringEmitterStep(t.game);
  // The offsets go round from the right, with y growing downwards. Diagonal sparks move 8 pixels
  // on both axes, so even indices are the axis directions and odd ones the diagonals.
  const int steps[8][2] = {{8, 0}, {8, 8}, {0, 8}, {-8, 8}, {-8, 0}, {-8, -8}, {0, -8}, {8, -8}};
  for (int f = 0; f < 30; ++f) {
    // Drops the calls recorded in the previous frame, so the size of quads is the number of sparks
    // drawn in this frame alone.
    t.platform.forget();
    ambientStep(t.game);
    // All eight sparks for 18 frames, the four axis sparks for 7 more.
    std::vector<int> alive;
    // Built in ascending direction, because the k-th draw is matched with the k-th living spark.
    // Sparks that run out must not change the order of the rest.
    for (int d = 0; d < 8; ++d)
      if (f < (d % 2 == 0 ? 25 : 18)) alive.push_back(d);
    ASSERT_EQ(t.platform.quads.size(), alive.size()) << "frame " << f;
    for (std::size_t k = 0; k < alive.size(); ++k) {
      const int d = alive[k];
      const DrawCall& c = t.platform.quads[k];
      EXPECT_EQ(c.id, 2);
      // Drawing comes before moving: in frame 0 the spark is still at its start, 300 + 5 and 200 -
      // 5 with the camera added. After f steps it has moved f times.
      EXPECT_EQ(c.x, 305 + steps[d][0] * f) << "direction " << d << " frame " << f;
      EXPECT_EQ(c.y, 195 + steps[d][1] * f) << "direction " << d << " frame " << f;
      // Opacity is ten times the life left. An axis spark goes from 250 down to 10 in its 25th
      // frame, a diagonal one from 180 down to 10 in its 18th.
      EXPECT_EQ(c.opacity, ((d % 2 == 0 ? 25 : 18) - f) * 10);
    }
  }
  EXPECT_TRUE(t.game.rings.empty());
}

// --- portal sparkles ------------------------------------------------------------

TEST(PortalSparkles, EachPortalKeepsExactlyThirtyTwoAtEveryMoment) {
  EffectsGame t;
  const std::pair<int, int> portals[3] = {{100, 200}, {600, 200}, {300, 800}};
  for (auto [x, y] : portals) spawnPortalSparkles(t.game, t.add(type::kPortal, x, y));
  for (int frame = 0; frame < 400; ++frame) {
    // Checked before the step, so the first pass covers the sparkles as they were spawned, 3 * 32
    // = 96. Later passes cover the replacements too.
    ASSERT_EQ(t.game.ambient.count(), 96u) << "frame " << frame;
    std::map<std::pair<int, int>, int> perOrigin;
    for (const AmbientParticle& p : t.game.ambient) {
      ++perOrigin[{p.originX, p.originY}];
      ASSERT_GE(p.life, 0);
      ASSERT_LE(p.life, 144);  // 16 + randomInt(128), the bound inclusive
      ASSERT_GE(p.frame, 1);
      ASSERT_LE(p.frame, 13);
    }
    // A sparkle's origin lies 8 left of and 16 below its portal's position, so the portal at (100,
    // 200) owns the origin (92, 216). The extra parentheses keep the macro from splitting its
    // arguments at the comma inside the braces.
    for (auto [x, y] : portals) ASSERT_EQ((perOrigin[{x - 8, y + 16}]), 32) << "frame " << frame;
    ambientStep(t.game);
  }
  // Every draw is a sparkle quad at its life as opacity.
  for (const DrawCall& d : t.platform.quads) {
    // The recorded calls were never cleared, so this covers the draws of all 400 frames.
    EXPECT_GE(d.id, 1);
    EXPECT_LE(d.id, 13);
    EXPECT_GE(d.opacity, 1);
  }
}

TEST(PortalSparkles, ALevelWithoutPortalsHasNone) {
  EffectsGame t;
  t.add(type::kWall, 100, 100);
  for (int frame = 0; frame < 5; ++frame) ambientStep(t.game);
  EXPECT_TRUE(t.game.ambient.empty());
  EXPECT_TRUE(t.platform.quads.empty());
}

// Only the middle of three sparkles is about to die. Its neighbours must keep their places and
// simply age from 50 to 49, which shows that the replacement is made in the same element rather
// than appended.
TEST(PortalSparkles, ADeadSparkleIsReplacedInItsPlaceAtThePortal) {
  EffectsGame t;
  for (int i = 0; i < 3; ++i) {
    AmbientParticle& p = t.game.ambient.append();
    p.frame = 1;
    p.life = i == 1 ? 1 : 50;
    p.originX = static_cast<i16>(100 * i);
    p.originY = 40;
    p.x = p.originX;
    // Differs from originY on purpose: finding y at 40 after the step proves that the position was
    // set anew from the origin.
    p.y = 10;
  }
  ambientStep(t.game);
  ASSERT_EQ(t.game.ambient.count(), 3u);
  auto it = t.game.ambient.begin();
  EXPECT_EQ(it->life, 49);
  ++it;
  // The replacement is not stepped in the frame it was made.
  EXPECT_EQ(it->originX, 100);
  EXPECT_EQ(it->y, 40);
  EXPECT_GE(it->x, 100);
  EXPECT_LE(it->x, 148);
  EXPECT_GE(it->life, 16);
  EXPECT_EQ(it->frame, 1);
  ++it;
  EXPECT_EQ(it->life, 49);
}

// One animation run. Both vectors are indexed by the step number and must have the same length; dx
// is the total shift since the start, not the shift of one step.
struct SparkleCase {
  int period;
  int drift;
  std::vector<int> frames;  // picture after each step
  std::vector<int> dx;      // x change after each step
};

class SparkleAnimation : public ::testing::TestWithParam<SparkleCase> {};

TEST_P(SparkleAnimation, ChangesPictureAndDriftsOnItsPeriod) {
  const SparkleCase& c = GetParam();
  EffectsGame t;
  AmbientParticle& p = t.game.ambient.append();
  p.x = 100;
  p.y = 300;
  p.originX = 92;
  p.originY = 300;
  p.frame = 12;
  // Far more life than the longest case has steps, so the sparkle is never replaced during the run
  // and its origin plays no part.
  p.life = 100;
  // The delay starts at a full period. With period 3 the picture therefore changes in the third
  // step and again in the sixth.
  p.frameDelay = static_cast<i16>(c.period);
  p.framePeriod = static_cast<i16>(c.period);
  p.drift = static_cast<i16>(c.drift);
  for (std::size_t k = 0; k < c.frames.size(); ++k) {
    ambientStep(t.game);
    const AmbientParticle& q = t.game.ambient.front();
    EXPECT_EQ(q.frame, c.frames[k]) << "step " << k;
    EXPECT_EQ(q.x - 100, c.dx[k]) << "step " << k;
    EXPECT_EQ(q.y, 300 - 1 - static_cast<int>(k));
    EXPECT_EQ(q.life, 100 - 1 - static_cast<int>(k));
  }
}

// The drift value is a code, not a distance: 2 moves right by one, 1 moves left by one, and 0 and
// 3 leave x alone. Period and drift together must be unique in each row, because they form the
// test's name.
INSTANTIATE_TEST_SUITE_P(Periods, SparkleAnimation,
                         ::testing::Values(
                             // Period 0: a new picture, and a drift step, every frame; 13 wraps to 1.
                             SparkleCase{0, 2, {13, 1, 2, 3}, {1, 2, 3, 4}},
                             SparkleCase{0, 1, {13, 1, 2, 3}, {-1, -2, -3, -4}},
                             SparkleCase{0, 0, {13, 1, 2, 3}, {0, 0, 0, 0}},
                             SparkleCase{0, 3, {13, 1, 2, 3}, {0, 0, 0, 0}},
                             // Period 3: drifts only while the delay is 0 or 1, at the picture change.
                             SparkleCase{3, 2, {12, 12, 13, 13, 13, 1}, {0, 0, 1, 1, 1, 2}}),
                         [](const auto& info) {
                           return testing::caseName({{"Period", info.param.period}, {"Drift", info.param.drift}});
                         });

// --- bursts ---------------------------------------------------------------------

// Steps the bursts until none is left; returns the frames it took.
int framesToBurnOut(EffectsGame& t, int limit = 1000) {
  int frames = 0;
  // The limit ends the loop even if some element never leaves the list, as an inactive one would
  // not. The result is then the limit itself, which fails the callers' bound.
  while (!t.game.bursts.empty() && frames < limit) {
    burstStep(t.game);
    ++frames;
  }
  return frames;
}

struct LifetimeCase {
  const char* name;
  int spread;
  bool cone;
  bool fastFringe;  // every particle takes the extra speed draw
  // Upper bound on the burstStep calls until the list is empty, counting the first one.
  int maxFrames;
};

class BurstLifetime : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(BurstLifetime, ParticlesLiveWithinTheirSpreadsLimit) {
  const LifetimeCase& c = GetParam();
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    EffectsGame t(seed);
    t.platform.fixed[20] = 19;  // no flame push walk; the fringe's extra speed is 19
    // Pinning this draw to 0 sends every particle down the branch that adds extra speed, which is
    // otherwise rare.
    if (c.fastFringe) t.platform.fixed[200] = 0;
    if (c.cone)
      spawnCone(t.game, 4, 50, c.spread, 300, 300, 0.79f);
    else
      spawnBurst(t.game, 10, 10, c.spread, 300, 300, 0);
    const std::size_t made = t.game.bursts.count();
    // With the fringe every r exceeds the spread: the life bound is negative
    // and any 16-bit life may come out.
    bool sawOddLife = false;
    // An ordinary life lies between 1 and spread + 1, for example 1 to 11 for a spread of 10. One
    // particle outside that range is enough to set the flag.
    for (const BurstParticle& p : t.game.bursts) sawOddLife = sawOddLife || p.life < 1 || p.life > c.spread + 1;
    EXPECT_EQ(sawOddLife, c.fastFringe);
    burstStep(t.game);
    if (!c.fastFringe) {
      EXPECT_LT(t.game.bursts.count(), made);  // r = spread lives one frame
    }
    // The added 1 stands for the step already made above.
    EXPECT_LE(framesToBurnOut(t) + 1, c.maxFrames) << "seed " << seed;
  }
}

// The two fringe rows have the same limits as the ordinary rows of their spread, although their
// lives may be any 16-bit value. Life alone therefore does not decide when a particle goes.
INSTANTIATE_TEST_SUITE_P(Spreads, BurstLifetime,
                         ::testing::Values(LifetimeCase{"SmallImpact", 10, false, false, 11},
                                           LifetimeCase{"BigImpact", 12, false, false, 13},
                                           LifetimeCase{"Barrel", 15, false, false, 15},
                                           LifetimeCase{"Flame", 25, true, false, 26},
                                           LifetimeCase{"FastFringe", 10, false, true, 11},
                                           LifetimeCase{"FastFringeBarrel", 15, false, true, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// Appends a particle directly, without the spawners and their random draws, so that each field set
// here has a known value. The life of 100 is longer than these tests run. The returned reference
// lets a test change the element before stepping it.
BurstParticle& addParticle(EffectsGame& t, int imageBase, int spread = 25, int x = 100, int y = 100) {
  BurstParticle& p = t.game.bursts.append();
  p.x = static_cast<i16>(x);
  p.y = static_cast<i16>(y);
  p.vx = 3;
  p.vy = -2;
  p.active = 15;
  p.size = 40;
  p.life = 100;
  p.fade = 255;
  p.spread = static_cast<i16>(spread);
  p.frame = 15;
  p.imageBase = static_cast<i16>(imageBase);
  return p;
}

// The length of quads also sets how many frames the test steps.
struct PictureCase {
  const char* name;
  int imageBase;
  std::vector<int> quads;  // drawn in the successive frames
};

class BurstPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BurstPictures, RunThroughTheirPicturesAndStay) {
  const PictureCase& c = GetParam();
  EffectsGame t;
  // A value other than 0 keeps the flame push out of this test; 0 is what FlamePush pins to make
  // it run.
  t.platform.fixed[20] = 1;
  t.game.cameraX = 10;
  t.game.cameraY = 20;
  addParticle(t, c.imageBase);
  // All frames are stepped first and checked afterwards. This works because each frame records
  // exactly one quad and one zoom, so index f is the frame in both lists.
  for (std::size_t f = 0; f < c.quads.size(); ++f) burstStep(t.game);
  ASSERT_EQ(t.platform.quads.size(), c.quads.size());
  for (std::size_t f = 0; f < c.quads.size(); ++f) {
    EXPECT_EQ(t.platform.quads[f].id, c.quads[f]) << "frame " << f + 1;
    // 100 plus the camera's 10, then 3 more for each frame already stepped. The heart is drawn 32
    // further right, while its y has no such shift.
    EXPECT_EQ(t.platform.quads[f].x, 110 + 3 * static_cast<int>(f) + (c.imageBase == 913 ? 32 : 0));
    EXPECT_EQ(t.platform.quads[f].y, 120 - 2 * static_cast<int>(f));
    EXPECT_EQ(t.platform.quads[f].opacity, c.imageBase == 913 ? 10 : 255);
    const DrawCall& zoom = t.platform.zooms[f];
    EXPECT_EQ(zoom.id, c.quads[f]);
    EXPECT_EQ(zoom.x, c.imageBase == 913 ? 8 : 72);  // size 40: +32, the heart -32
    EXPECT_EQ(zoom.y, zoom.x);
  }
}

// Counts up from first to last and then repeats last until there are total entries. run(15, 21,
// 10) gives 15 to 21 and then 21 three more times.
std::vector<int> run(int first, int last, int total) {
  std::vector<int> v;
  for (int q = first; static_cast<int>(v.size()) < total; q = q < last ? q + 1 : q) v.push_back(q);
  return v;
}

// The first picture is imageBase plus the starting frame of 15: 0 + 15 = 15 and 998 + 15 = 1013.
// The heart is the exception and shows 913 throughout.
INSTANTIATE_TEST_SUITE_P(Kinds, BurstPictures,
                         ::testing::Values(PictureCase{"Explosion", 0, run(15, 21, 10)},
                                           PictureCase{"Sparkle", 998, run(1013, 1027, 18)},
                                           PictureCase{"Heart", 913, std::vector<int>(18, 913)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
  const char* name;
  int spread;
  int imageBase;
  int owner;
  int facing;
  int pushRight, pushLeft;
};

class FlamePush : public ::testing::TestWithParam<PushCase> {};

TEST_P(FlamePush, OnlyFlamesPushAndOnlyEnemies) {
  const PushCase& c = GetParam();
  EffectsGame t;
  // Owner 1 is the side whose turn it is, so only bodies of other owners may be pushed.
  t.game.currentSide = 1;
  t.platform.fixed[20] = 0;  // the push test runs this frame
  WorldObject& creature = t.add(type::kCreature, 200, 300, c.owner);
  WorldObject& body = t.add(type::kBody, 224, 344, c.owner);
  body.facing = static_cast<i16>(c.facing);
  t.add(type::kWall, 200, 440);
  // Placed 30 pixels inside the creature's position on both axes, so the particle touches it. The
  // creature is what gets hit, but the push is written to the body of the same owner.
  addParticle(t, c.imageBase, c.spread, creature.x + 30, creature.y + 30);
  burstStep(t.game);
  EXPECT_EQ(body.pushRight, c.pushRight);
  EXPECT_EQ(body.pushLeft, c.pushLeft);
}

// A push needs three things at once: spread 25, image base 0 and an owner other than the current
// side. Each row without a push breaks just one of them. Facing then picks the field: 0 fills
// pushRight, 1 fills pushLeft.
INSTANTIATE_TEST_SUITE_P(Cases, FlamePush,
                         ::testing::Values(PushCase{"FlameOnEnemyFacingRight", 25, 0, 2, 0, 4, 0},
                                           PushCase{"FlameOnEnemyFacingLeft", 25, 0, 3, 1, 0, 4},
                                           PushCase{"FlameOnCurrentSide", 25, 0, 1, 0, 0, 0},
                                           PushCase{"SmallImpact", 10, 0, 2, 0, 0, 0},
                                           PushCase{"BigImpact", 12, 0, 2, 0, 0, 0},
                                           PushCase{"Barrel", 15, 0, 2, 0, 0, 0},
                                           PushCase{"SparkleOfSpread25", 25, 998, 2, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the draw is left random, so the test bounds the frequency instead of one outcome. The
// references to the objects are used after later calls of add, so add must not move earlier
// objects.
TEST(FlamePush, FlameConeMissesCreaturesOutOfReachAndOnlyInOneFrameOfTwentyOne) {
  EffectsGame t;
  t.game.currentSide = 1;
  WorldObject& near = t.add(type::kCreature, 200, 300, 2);
  WorldObject& nearBody = t.add(type::kBody, 224, 344, 2);
  t.add(type::kCreature, 900, 300, 3);
  WorldObject& farBody = t.add(type::kBody, 924, 344, 3);
  // Many frames of a flame on the near creature: it is pushed now and then.
  int pushedFrames = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    // A fresh particle each frame keeps the flame at the same place and the number of particles at
    // one, so every frame has the same chance of a push.
    t.game.bursts.clear();
    addParticle(t, 0, 25, near.x + 30, near.y + 30);
    // Cleared before each step, so that a push is counted only in the frame that made it.
    nearBody.pushRight = 0;
    burstStep(t.game);
    pushedFrames += nearBody.pushRight == 4 ? 1 : 0;
  }
  // One frame in 21 gives about 95 pushes in 2000. With integer division the bounds are 47 and
  // 190, wide enough for random variation.
  EXPECT_GT(pushedFrames, 2000 / 21 / 2);
  EXPECT_LT(pushedFrames, 2000 / 21 * 2);
  EXPECT_EQ(farBody.pushRight, 0);
}

// An element with active at 0 is neither moved, drawn nor removed, however often the bursts are
// stepped.
TEST(Bursts, InactiveElementsAreLeftAlone) {
  EffectsGame t;
  BurstParticle& p = addParticle(t, 0);
  p.active = 0;
  for (int f = 0; f < 3; ++f) burstStep(t.game);
  EXPECT_EQ(t.game.bursts.count(), 1u);
  EXPECT_EQ(t.game.bursts.front().x, 100);
  EXPECT_TRUE(t.platform.quads.empty());
}

// The particle still has a life of 100, so its removal after one step comes from the spread of
// zero and not from its life.
TEST(Bursts, ParticlesOfSpreadZeroFadeAtOnce) {
  EffectsGame t;
  addParticle(t, 0, 0);
  burstStep(t.game);
  EXPECT_TRUE(t.game.bursts.empty());
}

// The draw comes before the life test, so even a spark that starts with no life is seen once.
TEST(RingSparks, ASparkWithoutLifeGoesAfterOneDraw) {
  EffectsGame t;
  RingSpark& s = t.game.rings.append();
  s.quad = 3;
  s.life = 0;
  ambientStep(t.game);
  EXPECT_TRUE(t.game.rings.empty());
  EXPECT_EQ(t.platform.quads.size(), 1u);
}

// --- floating numbers -------------------------------------------------------------

struct DriftCase {
  int direction;
  int dx;  // per frame
  int dy;
};

class FloatingDrift : public ::testing::TestWithParam<DriftCase> {};

TEST_P(FloatingDrift, RisesWithItsDriftForSixtyFramesThenGoes) {
  const DriftCase& c = GetParam();
  EffectsGame t;
  spawnFloatingNumber(t.game, 400, 300, 12, 0, c.direction);
  // Covers the first 59 steps, after which the number must still exist with its age equal to the
  // steps made. The 60th step, below the loop, removes it.
  for (int f = 1; f < 60; ++f) {
    floatingNumberStep(t.game);
    ASSERT_EQ(t.game.floatingNumbers.count(), 1u);
    const FloatingNumber& n = t.game.floatingNumbers.front();
    EXPECT_EQ(n.x, 400 + c.dx * f);
    EXPECT_EQ(n.y, 300 + c.dy * f);
    EXPECT_EQ(n.age, f);
  }
  floatingNumberStep(t.game);
  EXPECT_TRUE(t.game.floatingNumbers.empty());
  // The last step still draws before it removes the number, hence 60 texts and not 59.
  EXPECT_EQ(t.platform.texts.size(), 60u);
  // Guards the table of cases rather than the game: a row with a downward or flat drift fails
  // here.
  EXPECT_LT(c.dy, 0) << "a number never drifts down";
}

// Several directions share a drift: 9 moves like 0, and 8 like 7.
INSTANTIATE_TEST_SUITE_P(Directions, FloatingDrift,
                         ::testing::Values(DriftCase{0, 0, -1}, DriftCase{1, -1, -1}, DriftCase{2, 1, -1},
                                           DriftCase{3, 0, -2}, DriftCase{4, 0, -3}, DriftCase{5, 2, -1},
                                           DriftCase{6, -2, -1}, DriftCase{7, 2, -2}, DriftCase{8, 2, -2},
                                           DriftCase{9, 0, -1}),
                         [](const auto& info) {
                           return testing::caseName({{"Direction", info.param.direction}});
                         });

TEST(FloatingNumbers, ADamageOfSevenShowsRedAndEndsSixtyPixelsHigher) {
  EffectsGame t;
  t.game.cameraX = -100;
  t.game.cameraY = 40;
  spawnFloatingNumber(t.game, 450, 310, 7, 0, 0);
  for (int f = 0; f < 60; ++f) floatingNumberStep(t.game);
  EXPECT_TRUE(t.game.floatingNumbers.empty());
  ASSERT_EQ(t.platform.texts.size(), 60u);
  EXPECT_EQ(t.platform.texts.front().text, "- 7");
  EXPECT_EQ(t.platform.texts.front().colour, rgb(255, 20, 0));
  // The camera is added to the position: 450 - 100 = 350 and 310 + 40 = 350. The first draw comes
  // before any movement.
  EXPECT_EQ(t.platform.texts.front().x, 350);
  EXPECT_EQ(t.platform.texts.front().y, 350);
  // Drawn last one pixel below where its final move takes it: 60 px in all.
  EXPECT_EQ(t.platform.texts.back().y, 350 - 59);
}

// Sign 1 gives a plus and white, sign 0 a minus and red. Any draw for sign 2 would show up as a
// second text.
TEST(FloatingNumbers, SignsChooseTextAndColour) {
  EffectsGame t;
  spawnFloatingNumber(t.game, 0, 100, 10, 1, 0);
  spawnFloatingNumber(t.game, 0, 100, 5, 2, 0);  // no text, but it rises and ages
  floatingNumberStep(t.game);
  ASSERT_EQ(t.platform.texts.size(), 1u);
  EXPECT_EQ(t.platform.texts[0].text, "+ 10");
  EXPECT_EQ(t.platform.texts[0].colour, rgb(255, 255, 255));
  EXPECT_EQ(t.game.floatingNumbers.back().y, 99);
  EXPECT_EQ(t.game.floatingNumbers.back().age, 1);
}

// Values of zero and below are skipped whole: they neither move, age nor draw, and so never reach
// the age that would remove them.
TEST(FloatingNumbers, AValueOfZeroStaysForEverUnseen) {
  EffectsGame t;
  spawnFloatingNumber(t.game, 40, 50, 0, 0, 4);
  spawnFloatingNumber(t.game, 40, 50, -3, 1, 4);
  spawnFloatingNumber(t.game, 40, 50, 9, 0, 0);
  spawnFloatingNumber(t.game, 40, 50, 9, 0, 0);
  t.game.floatingNumbers.back().age = 75;  // already past its 60 frames: goes after one more
  for (int f = 0; f < 200; ++f) floatingNumberStep(t.game);
  ASSERT_EQ(t.game.floatingNumbers.count(), 2u);
  for (const FloatingNumber& n : t.game.floatingNumbers) {
    EXPECT_EQ(n.x, 40);
    EXPECT_EQ(n.y, 50);
    EXPECT_EQ(n.age, 0);
  }
  // The first nine is drawn in 60 frames and the one with age 75 just once, which makes 61.
  EXPECT_EQ(t.platform.texts.size(), 61u);  // only the nines
}

// --- the real game ------------------------------------------------------------------

TEST(HealScene, HeartsRiseFaintlyOverTheHealedCreature) {
  InGameFolder inFolder;
  EffectsPlatform platform(3);
  // Presented pictures are kept only when a folder for shots is set, since nothing else here uses
  // them.
  platform.keepPresented = shotFolder() != nullptr;
  Game game(platform);
  // Side 1 passes its turn with Enter; side 2, which carries the heal in its
  // fifth slot, starts its turn, selects it and holds the right button.
  auto at = [](int pass, ScriptEvent::Kind kind, int a, int b) { return ScriptEvent{pass, kind, a, b}; };
  using K = ScriptEvent::Kind;
  // For keys and buttons the last value is 1 for down and 0 for up. Each press is released one
  // pass later.
  platform.setScript({at(1, K::Click, kButtonPlay, 0), at(14, K::Button, kMouseLeft, 1),
                      at(15, K::Button, kMouseLeft, 0), at(20, K::Key, kKeyEnter, 1), at(21, K::Key, kKeyEnter, 0),
                      at(34, K::Button, kMouseLeft, 1), at(35, K::Button, kMouseLeft, 0),
                      at(40, K::Button, kMouseRight, 1), at(41, K::Button, kMouseRight, 0)});
  const int lastPass = 60;
  platform.setPassLimit(lastPass);
  int healPass = -1;
  std::size_t heartDraws = 0;
  // Starts true and would stay so if no heart were drawn, so it means something only together with
  // the count in heartDraws.
  bool heartsOverCreature = true;
  ShellOptions options;
  options.maxPasses = lastPass;
  options.afterPass = [&](Game& g, int pass) {
    // Pass 36 lies between the left click that ends in pass 35 and the right press in pass 40, so
    // the weapon is chosen before it is used.
    if (pass == 36) {
      // A failing ASSERT inside this lambda leaves only the callback; the game and the test go on.
      ASSERT_EQ(g.currentSide, 2);
      for (Side& side : g.sides)
        if (side.id == 2) {
          ASSERT_EQ(side.weaponSlots[4], 912);
          // What a click on its slot in the inventory panel does.
          side.selectedSlotOffset = 4 * 32;
          // The game holds its own copy of the selection, so it is set to match the side's: slot 4
          // at offset 4 * 32 = 128.
          g.hudSelectedOffset = side.selectedSlotOffset;
          g.selectedWeapon = side.weaponSlots[4];
          g.selectedAmmo = side.ammo[4];
        }
      // A known health of 30 lets the check at the end show that the heal raised it.
      for (WorldObject& o : g.world)
        if (o.type == type::kCreature && o.owner == 2) o.health = 30;
    }
    // Remembers the first pass that ends with any burst present; the windows below are counted
    // from it.
    if (healPass < 0 && !g.bursts.empty()) healPass = pass;
    if (healPass >= 0 && pass >= healPass && pass <= healPass + 16) {
      for (const DrawCall& d : platform.quads)
        if (d.id == 913) {
          ++heartDraws;
          heartsOverCreature = heartsOverCreature && d.opacity == 10;
        }
      // Offsets 0, 3, 6, 9, 12 and 15 are offered for a shot.
      if ((pass - healPass) % 3 == 0) maybeWriteShot(platform, "heal_" + std::to_string(pass - healPass));
    }
    // Must come after the counting above: it clears the recorded draws, so that each heart is
    // counted once for each pass it is drawn in.
    platform.forget();
  };
  EXPECT_EQ(runGame(game, options), 0);
  ASSERT_GE(healPass, 0) << "the heal made no burst";
  // A burst at an object makes 375 particles, so for one such burst a higher count means the
  // hearts were drawn in more than one pass.
  EXPECT_GT(heartDraws, 375u);
  EXPECT_TRUE(heartsOverCreature) << "hearts are drawn faintly, at opacity 10";
  EXPECT_TRUE(game.bursts.empty()) << "a heal's hearts are gone within 15 frames";
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner == 2) {
      EXPECT_GT(o.health, 30);
    }
}

}  // namespace
}  // namespace dedaru::testing
