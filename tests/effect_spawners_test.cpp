// The burst and floating-number spawners: how many particles, where, how fast.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/effects.h"
#include "support/test_game.h"

namespace dedaru::testing {
namespace {

TEST(EffectSpawners, SmallImpactMakesOneHundredParticlesOfSizeOne) {
  TestGame t;
  spawnBurst(t.game, 10, 1, 10, 200, 300, 0);
  ASSERT_EQ(t.game.bursts.count(), 100u);
  for (const BurstParticle& p : t.game.bursts) {
    EXPECT_EQ(p.size, 1);
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, 300);
    EXPECT_EQ(p.active, 15);
    EXPECT_EQ(p.fade, 255);
    EXPECT_EQ(p.spread, 10);
    EXPECT_EQ(p.frame, 15);
    EXPECT_EQ(p.imageBase, 0);
    // r <= spread gives a speed of at most |(12, 14)|; those live 1..11 frames
    // (the rare faster ones draw an arbitrary life).
    if (std::hypot(p.vx, p.vy) <= 19.0) {
      EXPECT_GE(p.life, 1);
      EXPECT_LE(p.life, 11);
    }
    EXPECT_GE(std::hypot(p.vx, p.vy), 4.0);
  }
}

TEST(EffectSpawners, BurstAtAnObjectCentresOnItsTopLeftPlusTwenty) {
  TestGame t;
  WorldObject crystal;
  crystal.x = 100;
  crystal.y = 50;
  burstAt(t.game, crystal, 998);
  ASSERT_EQ(t.game.bursts.count(), 375u);
  bool sawBig = false;
  for (const BurstParticle& p : t.game.bursts) {
    ASSERT_GE(p.size, 1);
    ASSERT_LE(p.size, 100);
    EXPECT_EQ(p.x, 120 - p.size / 2);
    EXPECT_EQ(p.y, 70 - p.size / 2);
    EXPECT_EQ(p.imageBase, 998);
    EXPECT_EQ(p.spread, 15);
    sawBig = sawBig || p.size > 50;
  }
  EXPECT_TRUE(sawBig);
}

TEST(EffectSpawners, ConeLeavesJustAboveItsAngle) {
  TestGame t;
  spawnCone(t.game, 1, 50, 25, 10, 20, 0.79f);  // the flame to the right
  ASSERT_EQ(t.game.bursts.count(), 25u);
  for (const BurstParticle& p : t.game.bursts) {
    EXPECT_GT(p.vx, 0);
    const double above = std::atan2(-p.vy, p.vx) * 180.0 / 3.14159265;
    EXPECT_GE(above, -1.0);
    EXPECT_LE(above, 25.0);  // 18 degrees for the slowest, 2 for the fastest, plus rounding
    EXPECT_EQ(p.imageBase, 0);
    EXPECT_LE(p.life, 26);
  }
}

TEST(EffectSpawners, FloatingNumberIsAppendedWithAgeZero) {
  TestGame t;
  spawnFloatingNumber(t.game, 290, 413, 14, 1, 0);
  spawnFloatingNumber(t.game, 10, 20, 7, 0, 4);
  ASSERT_EQ(t.game.floatingNumbers.count(), 2u);
  const FloatingNumber& n = t.game.floatingNumbers.front();
  EXPECT_EQ(n.x, 290);
  EXPECT_EQ(n.y, 413);
  EXPECT_EQ(n.value, 14);
  EXPECT_EQ(n.sign, 1);
  EXPECT_EQ(n.direction, 0);
  EXPECT_EQ(n.age, 0);
  EXPECT_EQ(t.game.floatingNumbers.back().direction, 4);
}

}  // namespace
}  // namespace dedaru::testing
