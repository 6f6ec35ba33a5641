// Smoke puffs behind shots and the ground fires of the flame weapon: where they
// appear, how they animate, and what a fire does to the blocks and barrels it
// lies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat.h"
#include "shell/shell.h"
#include "support/case_names.h"
#include "support/effects_game.h"

namespace dedaru::testing {
namespace {

// Fires reach an object when the 48-px block boxes at the fire and 50 px left
// of and 30 px above the object overlap; this spot is well inside.
constexpr int kOverX = -50;
constexpr int kOverY = -30;

SmokeFire& addFire(EffectsGame& t, int x, int y, int life) {
  SmokeFire& f = t.game.smokeFire.append();
  f.sprite = 2000;
  f.x = static_cast<i16>(x);
  f.y = static_cast<i16>(y);
  f.driftOrLife = static_cast<i16>(life);
  return f;
}

// Fires whose one-in-501 and one-in-51 draws are fixed: the blocks under a fire
// change in every frame, barrels go off only when asked.
void burnEveryFrame(EffectsGame& t, bool barrelsToo = false) {
  t.platform.fixed[500] = 0;
  t.platform.fixed[50] = barrelsToo ? 0 : 1;
}

struct TrailCase {
  const char* name;
  int kind;
  int awayX;  // left of x: flying right; right of x: flying left
  int minDx, maxDx, minDy, maxDy;
};

class TrailPuff : public ::testing::TestWithParam<TrailCase> {};

TEST_P(TrailPuff, LandsBehindTheShot) {
  const TrailCase& c = GetParam();
  EffectsGame t;
  Projectile shot;
  shot.x = 600;
  shot.y = 300;
  shot.kind = static_cast<i16>(c.kind);
  shot.awayX = static_cast<i16>(c.awayX);
  for (int i = 0; i < 300; ++i) spawnTrailPuff(t.game, shot);
  ASSERT_EQ(t.game.smokeFire.count(), 300u);
  for (const SmokeFire& p : t.game.smokeFire) {
    EXPECT_GE(p.x - shot.x, c.minDx);
    EXPECT_LE(p.x - shot.x, c.maxDx);
    EXPECT_GE(p.y - shot.y, c.minDy);
    EXPECT_LE(p.y - shot.y, c.maxDy);
    EXPECT_EQ(p.sprite, 950);
    EXPECT_GE(p.framePeriod, 1);
    EXPECT_LE(p.framePeriod, 5);
    EXPECT_EQ(p.frameDelay, p.framePeriod);
    EXPECT_GE(p.driftOrLife, 0);
    EXPECT_LE(p.driftOrLife, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TrailPuff,
    ::testing::Values(TrailCase{"RocketRight", 2, 500, -40, -30, 0, 0}, TrailCase{"RocketLeft", 2, 700, 60, 70, 0, 0},
                      TrailCase{"WaveRight", 4, 500, -40, -30, 0, 0}, TrailCase{"WaveLeft", 4, 700, 25, 35, 0, 0},
                      TrailCase{"RisingMissile", 5, 600, -10, 0, 60, 70}, TrailCase{"OtherKind", 1, 500, 0, 0, -8, 8}),
    [](const auto& info) { return std::string(info.param.name); });

struct SmokeCase {
  int period;
  int drift;
  int dyPerFrame;
};

class SmokePuff : public ::testing::TestWithParam<SmokeCase> {};

TEST_P(SmokePuff, ShowsFourPicturesForItsPeriodEachAndDrifts) {
  const SmokeCase& c = GetParam();
  EffectsGame t;
  t.game.cameraX = 10;
  t.game.cameraY = -20;
  SmokeFire& p = t.game.smokeFire.append();
  p.x = 100;
  p.y = 200;
  p.sprite = 950;
  p.framePeriod = static_cast<i16>(c.period);
  p.frameDelay = static_cast<i16>(c.period);
  p.driftOrLife = static_cast<i16>(c.drift);
  for (int frame = 0; frame < 4 * c.period; ++frame) {
    ASSERT_EQ(t.game.smokeFire.count(), 1u) << "frame " << frame;
    smokeFireStep(t.game);
  }
  EXPECT_EQ(t.game.smokeFire.count(), 0u);
  ASSERT_EQ(t.platform.sprites.size(), static_cast<std::size_t>(4 * c.period));
  for (int frame = 0; frame < 4 * c.period; ++frame) {
    const DrawCall& d = t.platform.sprites[frame];
    EXPECT_EQ(d.id, 950 + frame / c.period) << "frame " << frame;
    EXPECT_EQ(d.x, 110);
    EXPECT_EQ(d.y, 180 + frame * c.dyPerFrame) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(PeriodsAndDrifts, SmokePuff,
                         ::testing::Values(SmokeCase{1, 0, 2}, SmokeCase{3, 1, -2}, SmokeCase{5, 2, 0},
                                           SmokeCase{2, 1, -2}),
                         [](const auto& info) {
                           return testing::caseName({{"Period", info.param.period}, {"Drift", info.param.drift}});
                         });

TEST(SmokeFire, ElementsWithoutAPictureAreSkipped) {
  EffectsGame t;
  SmokeFire& idle = t.game.smokeFire.append();
  idle.sprite = 0;
  idle.driftOrLife = 1;
  smokeFireStep(t.game);
  EXPECT_EQ(t.game.smokeFire.count(), 1u);
  EXPECT_EQ(t.game.smokeFire.front().driftOrLife, 1);
  EXPECT_TRUE(t.platform.sprites.empty());
}

TEST(SmokeFire, CountersAlreadyPastTheirEndFinishAtOnce) {
  EffectsGame t;
  SmokeFire& puff = t.game.smokeFire.append();
  puff.sprite = 953;  // last picture, delay already spent: gone after this frame
  puff.framePeriod = 3;
  puff.frameDelay = -5;
  addFire(t, 0, 0, 0);  // a fire with no life left
  addFire(t, 0, 0, -7);
  smokeFireStep(t.game);
  EXPECT_TRUE(t.game.smokeFire.empty());
}

struct SpawnFireCase {
  const char* name;
  int chance;  // the answer of randomInt(10)
  int facing;
  bool made;
  int x;  // expected fire x for a shooter at 400 with randomInt(150) = 7
};

class SpawnFire : public ::testing::TestWithParam<SpawnFireCase> {};

TEST_P(SpawnFire, TwoCallsInElevenDropAFireAhead) {
  const SpawnFireCase& c = GetParam();
  EffectsGame t;
  t.platform.fixed[10] = c.chance;
  t.platform.fixed[150] = 7;
  t.platform.fixed[400] = 399;
  WorldObject shooter;
  shooter.x = 400;
  shooter.y = 300;
  shooter.facing = static_cast<i16>(c.facing);
  spawnFire(t.game, shooter);
  ASSERT_EQ(t.game.smokeFire.count(), c.made ? 1u : 0u);
  if (!c.made) return;
  const SmokeFire& f = t.game.smokeFire.front();
  EXPECT_EQ(f.sprite, 2000);
  EXPECT_EQ(f.x, c.x);
  EXPECT_EQ(f.y, 270);
  EXPECT_EQ(f.driftOrLife, 400);
}

INSTANTIATE_TEST_SUITE_P(Chances, SpawnFire,
                         ::testing::Values(SpawnFireCase{"NoFireBelowNine", 8, 0, false, 0},
                                           SpawnFireCase{"NineFacingRight", 9, 0, true, 455},
                                           SpawnFireCase{"TenFacingLeft", 10, 1, true, 293}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmokeFire, FireLivesItsFramesAndCyclesElevenPictures) {
  EffectsGame t;
  t.add(type::kFloorMarker, 300, 400);
  addFire(t, 300 + kOverX, 400 + kOverY, 30);
  for (int frame = 0; frame < 30; ++frame) {
    ASSERT_EQ(t.game.smokeFire.count(), 1u) << "frame " << frame;
    smokeFireStep(t.game);
  }
  EXPECT_EQ(t.game.smokeFire.count(), 0u);
  ASSERT_EQ(t.platform.sprites.size(), 30u);
  for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(t.platform.sprites[frame].id, 2000 + frame % 11);
}

TEST(SmokeFire, FlamesShowOncePerFloorMarkerUnderTheFire) {
  EffectsGame t;
  t.game.cameraX = -100;
  t.game.cameraY = 50;
  t.add(type::kFloorMarker, 300, 400);
  t.add(type::kFloorMarker, 340, 400);  // also under the fire
  t.add(type::kFloorMarker, 600, 400);  // too far right
  t.add(type::kWall, 300, 400);         // a block shows no flames
  t.add(type::kFloorMarker, 300, 300);  // a cell higher: out of reach
  addFire(t, 250, 370, 100);
  addFire(t, 1000, 370, 100);  // over nothing: burns unseen
  smokeFireStep(t.game);
  ASSERT_EQ(t.platform.sprites.size(), 2u);
  for (const DrawCall& d : t.platform.sprites) {
    EXPECT_EQ(d.id, 2000);
    EXPECT_EQ(d.x, 150);
    EXPECT_EQ(d.y, 420);
  }
  EXPECT_EQ(t.game.smokeFire.back().driftOrLife, 99);  // the unseen fire ages too
}

struct BurnCase {
  int block;
  int cracked;
};

class FireBurnsBlocks : public ::testing::TestWithParam<BurnCase> {};

TEST_P(FireBurnsBlocks, CracksThenRemovesTheBlockButLeavesItsMarker) {
  const BurnCase& c = GetParam();
  EffectsGame t;
  burnEveryFrame(t);
  t.add(type::kWall, 260, 400);  // a wall under the fire never changes
  t.add(type::kFloorMarker, 260, 400);
  WorldObject& block = t.add(c.block, 300, 400);
  t.add(type::kFloorMarker, 300, 400);
  addFire(t, 300 + kOverX, 400 + kOverY, 100);

  smokeFireStep(t.game);
  EXPECT_EQ(block.type, c.cracked);
  smokeFireStep(t.game);
  EXPECT_EQ(t.countType(c.cracked), 0);
  EXPECT_EQ(t.countType(type::kFloorMarker), 2);
  EXPECT_EQ(t.countType(type::kWall), 1);
  EXPECT_EQ(t.game.world.count(), 3u);

  // The fire goes on showing on both markers.
  t.platform.forget();
  smokeFireStep(t.game);
  EXPECT_EQ(t.platform.sprites.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Breakable, FireBurnsBlocks, ::testing::Values(BurnCase{21, 23}, BurnCase{22, 24}),
                         [](const auto& info) {
                           return testing::caseName({{"Type", info.param.block}});
                         });

TEST(SmokeFire, FireRemovesNeighbouringCrackedBlocksInOneFrameWithoutSkipping) {
  EffectsGame t;
  burnEveryFrame(t);
  t.add(type::kCrackedBrick, 300, 400);
  t.add(type::kCrackedWood, 310, 400);
  t.add(type::kCrackedBrick, 320, 400);
  WorldObject& marker = t.add(type::kFloorMarker, 300, 400);
  addFire(t, 300 + kOverX, 400 + kOverY, 100);
  // A walk elsewhere keeps its place on the world list.
  t.game.world.rewind();
  t.game.world.last();
  smokeFireStep(t.game);
  ASSERT_EQ(t.game.world.count(), 1u);
  EXPECT_EQ(t.game.world.front().type, type::kFloorMarker);
  ASSERT_TRUE(t.game.world.hasCurrent());
  EXPECT_EQ(&t.game.world.current(), &marker);
}

TEST(SmokeFire, BlocksChangeOnlyNowAndThenWithRealChances) {
  EffectsGame t(11);
  WorldObject& block = t.add(type::kWood, 300, 400);
  t.add(type::kFloorMarker, 300, 400);
  bool sawCracked = false;
  int frames = 0;
  for (; frames < 20000 && t.countType(type::kWood) + t.countType(type::kCrackedWood) > 0; ++frames) {
    if (t.game.smokeFire.empty()) addFire(t, 300 + kOverX, 400 + kOverY, 400);
    smokeFireStep(t.game);
    if (t.countType(type::kCrackedWood) == 1) sawCracked = true;
    if (frames == 0) {
      EXPECT_EQ(block.type, type::kWood) << "a change in the first frame is a 1 in 501 chance";
    }
  }
  EXPECT_TRUE(sawCracked);
  EXPECT_GT(frames, 20) << "about a thousand frames on average";
  EXPECT_LT(frames, 20000);
  EXPECT_EQ(t.countType(type::kFloorMarker), 1);
}

TEST(SmokeFire, FireSetsOffABarrelAndLooksNoFurther) {
  EffectsGame t;
  burnEveryFrame(t, /*barrelsToo=*/true);
  WorldObject& before = t.add(type::kFloorMarker, 300, 408);
  t.add(type::kBarrel, 300, 400);
  t.add(type::kFloorMarker, 300, 408);
  WorldObject& after = t.add(type::kBrick, 300, 400);  // under the fire, but after the barrel
  SmokeFire& fire = addFire(t, 300 + kOverX, 400 + kOverY, 100);
  addFire(t, 300 + kOverX, 400 + kOverY, 100);  // a second fire still burns this frame

  smokeFireStep(t.game);

  // The barrel goes with the marker right after it; the one before it stays.
  EXPECT_EQ(t.countType(type::kBarrel), 0);
  EXPECT_EQ(t.countType(type::kFloorMarker), 1);
  EXPECT_EQ(&t.game.world.front(), &before);
  // The fire's burst of 100 small particles first, then the barrel's 375, and
  // none of the impact's sound.
  ASSERT_EQ(t.game.bursts.count(), 475u);
  for (const auto& [id, flags] : t.platform.playedSounds()) EXPECT_NE(id, 2);
  int n = 0;
  for (const BurstParticle& p : t.game.bursts) {
    if (n++ == 100) break;
    EXPECT_EQ(p.spread, 10);
    EXPECT_EQ(p.x, fire.x + 20);
    EXPECT_EQ(p.y, fire.y);
  }
  // The first fire stopped at the barrel; the second found no barrel and
  // cracked the brick.
  EXPECT_EQ(after.type, type::kCrackedBrick);
  ASSERT_EQ(t.game.smokeFire.count(), 2u);
  for (const SmokeFire& f : t.game.smokeFire) {
    EXPECT_EQ(f.sprite, 2001);
    EXPECT_EQ(f.driftOrLife, 99);
  }
}

TEST(SmokeFire, BarrelOutOfReachStays) {
  EffectsGame t;
  burnEveryFrame(t, /*barrelsToo=*/true);
  t.add(type::kBarrel, 300, 400);
  addFire(t, 300 + kOverX, 400 + kOverY - 60, 100);  // a cell and more above
  smokeFireStep(t.game);
  EXPECT_EQ(t.countType(type::kBarrel), 1);
  EXPECT_TRUE(t.game.bursts.empty());
}

TEST(FireScene, AFireOnABarrelShowsItsFlamesAndSetsItOff) {
  InGameFolder inFolder;
  EffectsPlatform platform(5);
  platform.keepPresented = shotFolder() != nullptr;
  Game game(platform);
  platform.setScript({ScriptEvent{1, ScriptEvent::Kind::Click, kButtonPlay, 0}});
  const int lastPass = 420;
  platform.setPassLimit(lastPass);
  WorldObject barrel;
  int firePass = -1, blastPass = -1, frames = 0, framesWithFlames = 0;
  std::size_t burstsBefore = 0;
  ShellOptions options;
  options.maxPasses = lastPass;
  options.afterPass = [&](Game& g, int pass) {
    if (firePass < 0 && pass >= 2) {
      for (const WorldObject& o : g.world)
        if (o.type == type::kBarrel) {
          barrel = o;
          break;
        }
      ASSERT_EQ(barrel.type, type::kBarrel) << "the default level has barrels";
      SmokeFire& fire = g.smokeFire.append();
      fire.sprite = 2000;
      fire.x = low16(barrel.x + kOverX);
      fire.y = low16(barrel.y + kOverY);
      fire.driftOrLife = 1000;
      firePass = pass;
    } else if (firePass >= 0 && blastPass < 0) {
      bool barrelThere = false;
      for (const WorldObject& o : g.world)
        barrelThere = barrelThere || (o.type == type::kBarrel && o.x == barrel.x && o.y == barrel.y);
      if (barrelThere) {
        // The flames show on the barrel's floor marker, at the held view.
        ++frames;
        bool flames = false;
        for (const DrawCall& d : platform.sprites)
          flames = flames || (d.id >= 2000 && d.id <= 2010 && d.x == 400 + kOverX && d.y == 300 + kOverY);
        framesWithFlames += flames ? 1 : 0;
      } else {
        // The walk met the barrel before its marker: no flames in this frame.
        blastPass = pass;
        EXPECT_GT(g.bursts.count(), burstsBefore) << "the fire's burst";
      }
      if (frames <= 3 || !barrelThere) maybeWriteShot(platform, "fire_" + std::to_string(pass));
    } else if (blastPass >= 0 && pass <= blastPass + 6 && pass % 2 == 0) {
      maybeWriteShot(platform, "fire_" + std::to_string(pass));
    }
    burstsBefore = g.bursts.count();
    // Hold the view on the barrel.
    g.cameraX = g.cameraTargetX = 400 - barrel.x;
    g.cameraY = g.cameraTargetY = 300 - barrel.y;
    g.cameraTravelling = 0;
    platform.forget();
  };
  EXPECT_EQ(runGame(game, options), 0);
  ASSERT_GE(firePass, 0);
  EXPECT_GE(blastPass, 0) << "a barrel under a fire goes off one frame in 51 on average";
  EXPECT_EQ(framesWithFlames, frames) << "the fire lies on the barrel's floor marker";
}

}  // namespace
}  // namespace dedaru::testing
