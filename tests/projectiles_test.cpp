// Weapons and projectiles: where each weapon's shot starts and how it is
// armed, how each kind flies, wobbles, ages and leaves the world, and what
// stops it.
#include <gtest/gtest.h>

#include <cmath>

#include "support/combat_scene.h"

namespace dedaru::testing {
namespace {

using Mode = DictatedRandomPlatform::Mode;

constexpr int kShooterX = 500;
constexpr int kShooterY = 300;

// A draw of from + randomInt(range); range -1: no draw, the field stays `from`.
struct Draw {
  int from, range;
  int at(Mode m) const { return from + (m == Mode::Max && range > 0 ? range : 0); }
};

struct SpawnCase {
  int weapon, count, kind;
  int dxRight, dxLeft, dy;
  int awayRight, awayLeft;  // 5000 and 0, or the flame's shooter x -/+ 100
  Draw dir, period, step, speed;
  int life, skip;
  bool spendsAmmo;
};

constexpr Draw kNone{0, -1};

const SpawnCase kSpawnCases[] = {
    {900, 1, 1, 74, 0, 11, 0, 5000, {1, 1}, {1, 3}, {0, 10}, kNone, 5000, 0, false},
    {901, 1, 20, 74, 0, 11, kShooterX - 100, kShooterX + 100, {0, 2}, {1, 3}, {0, 8}, kNone, 18, 0, true},
    {902, 1, 2, 74, -20, 11, 0, 5000, {1, 1}, {1, 10}, {1, 2}, {1, -1}, 5000, 2, true},
    {903, 1, 3, 76, 0, 11, 0, 5000, {1, 1}, {1, 2}, {0, 16}, kNone, 5000, 1, true},
    {904, 1, 4, 76, -10, 11, 0, 5000, kNone, kNone, kNone, {75, 50}, 5000, 1, true},
    {905, 1, 5, 65, 15, -50, 0, 0, {1, 1}, {1, 1}, {0, 3}, kNone, 5000, 1, true},
    {906, 1, 6, 35, 35, 62, 0, 0, kNone, {1, 1}, {0, 3}, kNone, 5000, 1, true},
    {907, 4, 5, 65, 15, -50, 0, 0, {1, 1}, {1, 1}, {0, 3}, kNone, 5000, 1, true},
    {908, 4, 8, 35, 35, 72, 0, 0, {1, 1}, {1, 2}, {0, 3}, kNone, 5000, 1, true},
    {909, 1, 10, 64, -64, -12, 0, 5000, {1, 1}, {1, 2}, {0, 2}, kNone, 5000, 0, true},
    {914, 1, 11, 64, -64, -12, 0, 5000, {1, 1}, {1, 3}, {0, 4}, kNone, 5000, 0, true},
};

// Side 1's creature holding `weapon` with five rounds, attack 7, accuracy 0
// (so no shot loses its wobble), as the current world object.
struct ShooterScene : CombatScene {
  ShooterScene(int weapon, int facing, Mode mode, int ammo = 5)
      : CombatScene(mode), shooter(addUnit(kShooterX, kShooterY, 1)) {
    shooter.facing = static_cast<i16>(facing);
    after(shooter).facing = static_cast<i16>(facing);
    game.selectedWeapon = weapon;
    game.selectedAmmo = ammo;
    side(1).ammo[0] = static_cast<i16>(ammo);
    side(1).selectedSlotOffset = 0;
    side(1).attack = 7;
    side(1).accuracy = 0;
    game.commandSkip = 99;
    makeCurrent(shooter);
  }
  int fire() {
    makeCurrent(shooter);
    return spawnShot(game, shooter, game.selectedWeapon);
  }
  WorldObject& shooter;
};

TEST(WeaponSpawn, EveryWeaponPlacesAimsAndArmsItsShotsByTheTable) {
  for (const SpawnCase& c : kSpawnCases)
    for (int facing : {0, 1})
      for (Mode mode : {Mode::Zero, Mode::Max}) {
        ShooterScene s(c.weapon, facing, mode);
        const std::string what = std::to_string(c.weapon) + (facing ? " left" : " right") +
                                 (mode == Mode::Max ? " max draws" : " zero draws");
        ASSERT_EQ(s.fire(), c.count) << what;
        ASSERT_EQ(static_cast<int>(s.game.projectiles.count()), c.count) << what;
        for (const Projectile& p : s.game.projectiles) {
          EXPECT_EQ(p.kind, c.kind) << what;
          EXPECT_EQ(p.x, kShooterX + (facing ? c.dxLeft : c.dxRight)) << what;
          EXPECT_EQ(p.y, kShooterY + c.dy) << what;
          EXPECT_EQ(p.awayX, facing ? c.awayLeft : c.awayRight) << what;
          EXPECT_EQ(p.wobbleDir, c.dir.at(mode)) << what;
          EXPECT_EQ(p.wobblePeriod, c.period.at(mode)) << what;
          EXPECT_EQ(p.wobbleCount, p.wobblePeriod) << what;
          EXPECT_EQ(p.wobbleStep, c.step.at(mode)) << what;
          EXPECT_FLOAT_EQ(p.speed, static_cast<float>(c.speed.at(mode))) << what;
          EXPECT_EQ(p.life, c.life) << what;
          EXPECT_EQ(p.attack, 7) << what;
          EXPECT_EQ(p.ownerSide, 0) << what << ": the caller stamps it";
        }
        EXPECT_EQ(s.game.commandSkip, c.skip) << what;
        const int left = c.spendsAmmo ? 5 - c.count : 5;
        EXPECT_EQ(s.game.selectedAmmo, left) << what;
        EXPECT_EQ(s.side(1).ammo[0], left) << what;
      }
}

TEST(WeaponSpawn, AttackComesFromTheCurrentSideAndAccuracyFromTheShootersSide) {
  // The shooter belongs to side 2 while side 1 has the turn.
  ShooterScene s(909, 0, Mode::Max);
  s.shooter.owner = 2;
  s.side(1).attack = 5;
  s.side(2).attack = 9;
  s.side(1).accuracy = 0;
  s.side(2).accuracy = 3;
  ASSERT_EQ(s.fire(), 1);
  EXPECT_EQ(s.game.projectiles.back().attack, 5);
  // Accuracy 3 with draws answering 3: both accuracy draws miss, the wobble goes.
  EXPECT_EQ(s.game.projectiles.back().wobbleStep, 0);
  EXPECT_EQ(s.platform.asked.back(), 3);
}

TEST(WeaponSpawn, AccuracyRemovesTheWobbleOnlyWhenBothDrawsMiss) {
  struct Case {
    int weapon, accuracy;
    std::deque<int> draws;  // the wobble draws, then the accuracy draws; then every draw answers its bound
    bool wobbleStays;
  };
  const Case cases[] = {
      {900, 0, {1, 3, 10}, true},         // accuracy 0 always answers 0
      {900, 3, {1, 3, 10, 0}, true},      // the first draw hits
      {900, 3, {1, 3, 10, 2, 0}, true},   // the second draw hits
      {900, 3, {1, 3, 10, 2, 1}, false},  // both miss
      {902, 3, {1, 10, 2, 1, 3}, false},
      {903, 3, {1, 2, 16, 1, 1}, false},
      {909, 2, {1, 2, 2, 0}, true},
      {914, 1, {1, 3, 4, 1, 1}, false},
      // These weapons never take the test: the wobble depends only on the draws.
      {905, 9, {}, true},
      {906, 9, {}, true},
      {908, 9, {}, true},
  };
  for (const Case& c : cases) {
    ShooterScene s(c.weapon, 0, Mode::Max);
    s.side(1).accuracy = static_cast<i16>(c.accuracy);
    s.platform.queued = c.draws;
    ASSERT_GE(s.fire(), 1);
    EXPECT_EQ(s.game.projectiles.front().wobbleStep != 0, c.wobbleStays) << c.weapon << " accuracy " << c.accuracy;
  }
}

TEST(WeaponSpawn, AmmunitionChecksAndSpending) {
  // 907 and 908 with two rounds: two shots, the other two calls make nothing.
  for (int weapon : {907, 908}) {
    ShooterScene s(weapon, 0, Mode::Seeded, 2);
    EXPECT_EQ(s.fire(), 2) << weapon;
    EXPECT_EQ(s.game.selectedAmmo, 0) << weapon;
    EXPECT_EQ(s.game.projectiles.count(), 2u) << weapon;
  }
  // 903 and 905 fire nothing from an empty slot (and leave commandSkip alone).
  for (int weapon : {903, 905}) {
    ShooterScene s(weapon, 0, Mode::Seeded, 0);
    EXPECT_EQ(s.fire(), 0) << weapon;
    EXPECT_EQ(s.game.commandSkip, 99) << weapon;
  }
  // The flame and the bomb check nothing: they fire from an empty slot.
  for (int weapon : {901, 906, 902}) {
    ShooterScene s(weapon, 0, Mode::Seeded, 0);
    EXPECT_EQ(s.fire(), 1) << weapon;
    EXPECT_EQ(s.game.selectedAmmo, 0) << weapon;
  }
  // Weapon 900 never spends, however often it fires.
  ShooterScene s(900, 0, Mode::Seeded, 3);
  for (int i = 0; i < 20; ++i) s.fire();
  EXPECT_EQ(s.game.projectiles.count(), 20u);
  EXPECT_EQ(s.game.selectedAmmo, 3);
  EXPECT_EQ(s.side(1).ammo[0], 3);
}

TEST(WeaponSpawn, FlameSoundsEveryTenthCallAndThrowsItsCone) {
  ShooterScene s(901, 0, Mode::Seeded, 100);
  std::vector<int> soundCalls;
  for (int call = 1; call <= 25; ++call) {
    const std::size_t before = s.platform.playedSounds().size();
    s.fire();
    if (s.platform.playedSounds().size() > before) {
      EXPECT_EQ(s.platform.playedSounds().back().first, 0);
      soundCalls.push_back(call);
    }
  }
  EXPECT_EQ(soundCalls, (std::vector<int>{1, 11, 21}));
  // 25 cone particles per call, from 90 px right of the shooter at its top.
  EXPECT_EQ(s.game.bursts.count(), 25u * 25u);
  for (const BurstParticle& b : s.game.bursts) {
    EXPECT_EQ(b.spread, 25);
    EXPECT_EQ(b.x + b.size / 2, kShooterX + 90);
    EXPECT_EQ(b.y + b.size / 2, kShooterY);
  }
}

TEST(WeaponSpawn, FlameConeTiltsTowardThePointer) {
  // Mean vertical speed of the cone: more downward with the pointer well below.
  auto meanVy = [](int facing, int aimDy) {
    ShooterScene s(901, facing, Mode::Seeded, 100);
    s.game.aimCellY = kShooterY + aimDy;
    s.fire();
    double sum = 0;
    for (const BurstParticle& b : s.game.bursts) sum += b.vy;
    return sum / static_cast<double>(s.game.bursts.count());
  };
  for (int facing : {0, 1}) {
    EXPECT_GT(meanVy(facing, 100), meanVy(facing, 0)) << facing;
    EXPECT_LT(meanVy(facing, -100), meanVy(facing, 0)) << facing;
  }
}

// --- flight -------------------------------------------------------------------

// Runs `frames` projectile steps over an empty world.
void fly(CombatScene& s, int frames) {
  for (int i = 0; i < frames; ++i) projectileStep(s.game);
}

TEST(ProjectileFlight, EachKindMovesByItsRule) {
  struct Case {
    int kind;
    float speed;
    int awayX;  // 0 flies right, 5000 left
    int frames;
    int dx, dy;
  };
  const Case cases[] = {
      {1, 0, 0, 3, 48, 0},
      {1, 0, 5000, 3, -48, 0},
      {3, 0, 0, 2, 32, 0},
      {20, 0, 5000, 2, -32, 0},
      {10, 0, 0, 3, 120, 0},
      {11, 0, 5000, 3, -120, 0},
      // The rocket accelerates 1, 2, ... 20 px a frame and stays at 20.
      {2, 1, 0, 3, 6, 0},
      {2, 1, 5000, 3, -6, 0},
      {2, 1, 0, 25, 310, 0},
      // Missiles rise and bombs fall from rest: 0, 1, 2, ... 20.
      {5, 0, 0, 4, 0, -6},
      {6, 0, 0, 4, 0, 6},
      {8, 0, 0, 25, 0, 290},
  };
  for (const Case& c : cases) {
    CombatScene s;
    Projectile& p = s.addShot(c.kind, 1000, 1000, c.awayX);
    p.speed = c.speed;
    fly(s, c.frames);
    ASSERT_EQ(s.game.projectiles.count(), 1u) << c.kind;
    EXPECT_EQ(p.x, 1000 + c.dx) << "kind " << c.kind << " after " << c.frames;
    EXPECT_EQ(p.y, 1000 + c.dy) << "kind " << c.kind << " after " << c.frames;
    if (c.kind == 2 || c.kind == 5 || c.kind == 8) {
      EXPECT_FLOAT_EQ(p.speed, c.frames >= 20 ? 20.0f : c.speed + c.frames);
    }
  }
}

TEST(ProjectileFlight, WaveShotAdvancesEightPixelsAndSwingsAroundItsLine) {
  CombatScene s;
  Projectile& p = s.addShot(4, 1000, 1000, 0);
  p.speed = 100.0f;
  int lowest = 1000, highest = 1000;
  int biggestStep = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    const int y = p.y;
    projectileStep(s.game);
    EXPECT_EQ(p.x, 1000 + 8 * frame);
    biggestStep = std::max(biggestStep, std::abs(p.y - y));
    lowest = std::min<int>(lowest, p.y);
    highest = std::max<int>(highest, p.y);
  }
  EXPECT_NEAR(p.speed, 100.0f + 40.0f, 0.01f);  // the phase, never touched by the acceleration
  EXPECT_LE(biggestStep, 15);
  EXPECT_GT(highest - lowest, 40);  // swings by about 35 px either side
  EXPECT_LT(highest - lowest, 90);
}

TEST(ProjectileFlight, WobbleStepsEveryPeriodAfterAFirstLongerWait) {
  // Light shot, toward larger y every 3 frames: first step in frame 4.
  {
    CombatScene s;
    Projectile& p = s.addShot(1, 1000, 1000, 0);
    p.wobbleDir = 2;
    p.wobblePeriod = p.wobbleCount = 3;
    p.wobbleStep = 5;
    std::vector<int> ys;
    for (int i = 0; i < 8; ++i) {
      projectileStep(s.game);
      ys.push_back(p.y - 1000);
    }
    EXPECT_EQ(ys, (std::vector<int>{0, 0, 0, 5, 5, 5, 10, 10}));
  }
  // A rising missile wobbles sideways, toward smaller x.
  {
    CombatScene s;
    Projectile& p = s.addShot(5, 1000, 1000, 0);
    p.wobbleDir = 1;
    p.wobblePeriod = p.wobbleCount = 1;
    p.wobbleStep = 2;
    std::vector<int> xs;
    for (int i = 0; i < 4; ++i) {
      projectileStep(s.game);
      xs.push_back(p.x - 1000);
    }
    EXPECT_EQ(xs, (std::vector<int>{0, -2, -4, -6}));
  }
  // The cluster bomb's two passes share one counter.
  struct Case {
    int period;
    std::vector<int> xs, ys;
  };
  const Case cases[] = {
      {1, {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}},  // both every frame (x already in the first)
      {2, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},  // only y
      {3, {0, 1, 1, 1, 2, 2}, {0, 0, 0, 1, 1, 1}},  // x and y take turns
  };
  for (const Case& c : cases) {
    CombatScene s;
    Projectile& p = s.addShot(8, 1000, 1000, 0);
    p.wobbleDir = 2;
    p.wobblePeriod = p.wobbleCount = static_cast<i16>(c.period);
    p.wobbleStep = 1;
    std::vector<int> xs, ys;
    for (int i = 0; i < 6; ++i) {
      p.speed = 0.0f;  // no fall: y shows only the wobble
      projectileStep(s.game);
      xs.push_back(p.x - 1000);
      ys.push_back(p.y - 1000);
    }
    EXPECT_EQ(xs, c.xs) << "period " << c.period;
    EXPECT_EQ(ys, c.ys) << "period " << c.period;
  }
}

TEST(ProjectileFlight, LeavingTheWorldOrRunningOutOfLifeRemovesTheShotAndTheWalkGoesOn) {
  CombatScene s;
  // A creature just past the right edge: the shot leaves before its hit test.
  WorldObject& far = s.addUnit(2990, 1000, 2);
  Projectile& first = s.addShot(1, 100, 100, 0);
  s.addShot(1, 2990, 1000, 0);  // to 3006: gone
  Projectile& third = s.addShot(1, 200, 100, 0);
  third.life = 1;  // gone after moving
  Projectile& fourth = s.addShot(1, 300, 100, 5000);
  projectileStep(s.game);
  ASSERT_EQ(s.game.projectiles.count(), 2u);
  EXPECT_EQ(&s.game.projectiles.front(), &first);
  EXPECT_EQ(&s.game.projectiles.back(), &fourth);
  EXPECT_EQ(first.x, 116);
  EXPECT_EQ(fourth.x, 284);
  EXPECT_EQ(far.health, 64);
  // The bounds in each direction.
  struct Case {
    int kind, x, y, awayX;
    bool survives;
  };
  for (Case c : {Case{10, -261, 500, 5000, false}, Case{10, -260, 500, 5000, true}, Case{6, 500, 2990, 0, true},
                 Case{5, 500, -90, 0, true}, Case{5, 500, -91, 0, false}, Case{1, 2984, 500, 0, true},
                 Case{1, 2985, 500, 0, false}}) {
    CombatScene t;
    Projectile& p = t.addShot(c.kind, c.x, c.y, c.awayX);
    p.speed = 10.0f;
    projectileStep(t.game);
    EXPECT_EQ(t.game.projectiles.count(), c.survives ? 1u : 0u) << c.kind << " at " << c.x << "," << c.y;
  }
  // The flame lives 18 frames: tested for hits in 17, removed in the 18th.
  CombatScene t;
  t.addShot(20, 100, 100, 0).life = 18;
  fly(t, 17);
  EXPECT_EQ(t.game.projectiles.count(), 1u);
  fly(t, 1);
  EXPECT_EQ(t.game.projectiles.count(), 0u);
}

TEST(ProjectileFlight, ShotsOfKindBelowOneAreSkipped) {
  CombatScene s;
  Projectile& p = s.addShot(0, 100, 100, 0);
  fly(s, 3);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.life, 5000);
}

// --- what stops a shot ---------------------------------------------------------

// A shot resting on `object` (no horizontal movement: x equals awayX), so its
// first hit test touches it.
struct StopCase {
  int kind;
  bool stopsAtWall, stopsAtBarrel;
};

const StopCase kStopCases[] = {
    {1, true, true},   {2, true, true},   {3, true, true},   {20, true, true},   {4, false, false},
    {5, false, false}, {6, false, false}, {8, false, false}, {10, false, false}, {11, false, false},
};

TEST(ProjectileHits, BlocksStopOnlyLightRapidRocketAndFlameShots) {
  for (const StopCase& c : kStopCases)
    for (int block : {12, 10, 19, 21, 24, 25}) {
      CombatScene s;
      s.add(block, 1000, 1000);
      s.add(type::kFloorMarker, 1000, 1000);
      s.addShot(c.kind, 1000, 1000, 1000);
      projectileStep(s.game);
      const bool stops = block == 25 ? c.stopsAtBarrel : c.stopsAtWall;
      EXPECT_EQ(s.game.projectiles.count(), stops ? 0u : 1u) << "kind " << c.kind << " at " << block;
      if (!stops) {
        EXPECT_EQ(s.types(), (std::vector<int>{block, 96})) << "kind " << c.kind << " at " << block;
      }
    }
}

TEST(ProjectileHits, CreaturesStopEveryKindWhileCrystalsAndBodiesStopNone) {
  for (const StopCase& c : kStopCases) {
    CombatScene s(Mode::Zero);
    s.add(type::kCrystal, 1000, 1000);
    WorldObject& creature = s.addUnit(1000, 1000, 2);
    s.addShot(c.kind, 1020, 1040, 1020);
    projectileStep(s.game);
    EXPECT_EQ(s.game.projectiles.count(), 0u) << c.kind;
    EXPECT_LT(creature.health, 64) << c.kind;
    EXPECT_EQ(s.count(type::kCrystal), 1) << c.kind;
  }
  // A lone body (or a crystal) never stops a shot.
  CombatScene s;
  s.add(type::kBody, 1000, 1000, 2);
  s.add(type::kCrystal, 1000, 1000);
  s.addShot(1, 1000, 1000, 1000);
  projectileStep(s.game);
  EXPECT_EQ(s.game.projectiles.count(), 1u);
}

TEST(ProjectileHits, TheProbeThatTouchesSetsTheThrow) {
  struct Case {
    int kind, x, y;   // shot position relative to the creature at (1000, 1000)
    int vertCounter;  // with every draw at its bound
  };
  const Case cases[] = {
      {5, 20, 50, 150},   // lower probe under the missile (y + 20 touches, y - 15 would too)
      {5, 20, -45, 150},  // only the lower probe reaches the creature
      {5, 20, 105, 15},   // only the upper probe: y - 15 = 90
      {1, 20, 40, 15},   {3, 20, 40, 15}, {10, 20, 40, 15}, {2, 20, 40, 22},
  };
  for (const Case& c : cases) {
    CombatScene s(Mode::Max);
    WorldObject& creature = s.addUnit(1000, 1000, 2);
    s.addShot(c.kind, 1000 + c.x, 1000 + c.y, 1000 + c.x);
    projectileStep(s.game);
    ASSERT_EQ(s.game.projectiles.count(), 0u) << c.kind << " at " << c.y;
    // The impact of the rocket and missile pushes, but leaves the throw.
    EXPECT_EQ(s.after(creature).vertCounter, c.vertCounter) << c.kind << " at " << c.y;
  }
}

TEST(ProjectileHits, RaysAlsoHitByTheBoxWhereNoPixelsMeet) {
  // A creature image whose lower half is transparent: the rays still stop at
  // its box there (without a throw), the light shot flies through.
  for (int kind : {10, 1}) {
    CombatScene s(Mode::Max);
    giveSprite(s.platform, 500, 96, 96, kSpriteModeQuad, 48);
    WorldObject& creature = s.addUnit(1000, 1000, 2);
    s.addShot(kind, 1020, 1070, 1020);
    projectileStep(s.game);
    if (kind == 10) {
      EXPECT_EQ(s.game.projectiles.count(), 0u);
      EXPECT_EQ(s.after(creature).vertCounter, 0);
      EXPECT_LT(creature.health, 64);
    } else {
      EXPECT_EQ(s.game.projectiles.count(), 1u);
      EXPECT_EQ(creature.health, 64);
    }
  }
}

TEST(ProjectileHits, DodgeDrawsFollowTheSkillSlotsInOrder) {
  struct Case {
    std::vector<int> skills, levels;
    std::deque<int> answers;
    std::vector<int> bounds;  // the dodge draws asked
    bool dodged;
  };
  const Case cases[] = {
      {{1105, 1105, 1106, 1106}, {2, 3, 3, 2}, {1, 1, 1}, {3, 2, 3}, false},
      {{1105, 1105, 1106, 1106}, {2, 3, 3, 2}, {1, 0}, {3, 2}, true},
      {{1105, 0, 0, 0}, {3, 0, 0, 0}, {0}, {2}, true},
      {{1105, 0, 0, 0}, {2, 0, 0, 0}, {0}, {3}, true},
      {{1106, 1105, 0, 0}, {3, 1, 0, 0}, {0}, {3}, true},
      {{1105, 1106, 1104, 0}, {1, 2, 3, 0}, {}, {}, false},  // no slot at a dodging level
  };
  for (const Case& c : cases) {
    CombatScene s(Mode::Max);
    Side& victim = s.side(2);
    for (int k = 0; k < 4; ++k) {
      victim.skillSlots[k] = static_cast<i16>(c.skills[static_cast<std::size_t>(k)]);
      victim.skillLevels[k] = static_cast<i16>(c.levels[static_cast<std::size_t>(k)]);
    }
    WorldObject& creature = s.addUnit(1000, 1000, 2);
    s.addShot(1, 1020, 1040, 1020);
    s.platform.queued = c.answers;
    projectileStep(s.game);
    const std::vector<int> asked(
        s.platform.asked.begin(),
        s.platform.asked.begin() + static_cast<long>(std::min(c.bounds.size(), s.platform.asked.size())));
    EXPECT_EQ(asked, c.bounds);
    EXPECT_EQ(s.game.projectiles.count(), c.dodged ? 1u : 0u);
    EXPECT_EQ(creature.health < 64, !c.dodged);
    if (!c.dodged) {
      ASSERT_GT(s.platform.asked.size(), c.bounds.size() + 1);
      // Then the throw of the body (the upper probe) and the hurt's icon roll.
      EXPECT_EQ(s.platform.asked[c.bounds.size()], 10);
      EXPECT_EQ(s.platform.asked[c.bounds.size() + 1], 500);
    }
  }
}

TEST(ProjectileHits, ADodgeEndsTheTestsForTheFrameAndTheShotFliesOn) {
  CombatScene s(Mode::Max);
  s.side(2).skillSlots[0] = 1105;
  s.side(2).skillLevels[0] = 3;
  WorldObject& creature = s.addUnit(1000, 1000, 2);
  s.add(12, 1000, 1000);  // a wall after the creature in the list
  Projectile& p = s.addShot(1, 1004, 1040, 0);
  s.platform.queued = {0};  // dodged at the creature: the wall behind it is not tested
  projectileStep(s.game);
  ASSERT_EQ(s.game.projectiles.count(), 1u);
  EXPECT_EQ(p.x, 1020);
  EXPECT_EQ(creature.health, 64);
}

// --- the bombs start inside their own shooter ----------------------------------

TEST(Bombs, PassThroughTheirShootersUnitAndHitTheCreatureBelow) {
  for (int weapon : {906, 908}) {
    ShooterScene s(weapon, 0, Mode::Seeded);
    // The shooter's side dodges: no dodge draw may stall the bomb in its shooter.
    s.side(1).skillSlots[0] = 1105;
    s.side(1).skillLevels[0] = 3;
    WorldObject& below = s.addUnit(kShooterX, kShooterY + 144, 2);
    const int made = s.fire();
    for (Projectile& p : s.game.projectiles) p.ownerSide = 1;
    int frames = 0;
    while (!s.game.projectiles.empty() && frames < 40) {
      projectileStep(s.game);
      ++frames;
    }
    EXPECT_EQ(s.shooter.health, 64) << weapon;
    EXPECT_EQ(s.after(s.shooter).pushRight + s.after(s.shooter).pushLeft, 0) << weapon;
    EXPECT_TRUE(s.game.projectiles.empty()) << weapon;
    if (made == 1) {
      EXPECT_LE(below.health, 32) << weapon << ": the bomb reached the creature below";
      EXPECT_GT(below.health, 0) << weapon;
    } else {
      EXPECT_EQ(below.lifeState, kDeadState) << weapon << ": four bombs reached the creature below";
    }
  }
}

TEST(Bombs, StillHitACreatureOfAnotherSideInTheSamePlace) {
  CombatScene s(Mode::Zero);
  WorldObject& creature = s.addUnit(1000, 1000, 1);
  s.addShot(6, 1035, 1062, 0, 2);
  projectileStep(s.game);
  EXPECT_TRUE(s.game.projectiles.empty());
  EXPECT_EQ(creature.health, 64 - 32);
}

}  // namespace
}  // namespace dedaru::testing
