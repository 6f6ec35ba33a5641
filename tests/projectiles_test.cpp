// Weapons and projectiles as their rows in the weapon table say: where each
// weapon's shots start and how they are armed, how each kind flies, wobbles,
// ages and leaves the world, what stops it and what its hit does. The tests
// walk the tables instead of copying their numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "support/combat_scene.h"

namespace dedaru::testing {
namespace {

using Mode = DictatedRandomPlatform::Mode;

constexpr int kShooterX = 500;
constexpr int kShooterY = 300;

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

// Every weapon that shoots, fired by a creature facing either way, makes its
// row's volley of its row's kind where its row says, leaves its command skip
// and takes its rounds unless it needs none; then each shot flies away from
// its shooter on its kind's line.
TEST(WeaponSpawn, EveryShootingWeaponFiresAsItsRowSays) {
  int shooting = 0;
  for (const Weapon& row : weapons()) {
    if (!shoots(row)) continue;
    ++shooting;
    for (int facing : {0, 1}) {
      ShooterScene s(row.id, facing, Mode::Zero);
      const std::string what = std::to_string(row.id) + (facing ? " facing left" : " facing right");
      ASSERT_EQ(s.fire(), row.volley) << what;
      ASSERT_EQ(static_cast<int>(s.game.projectiles.count()), row.volley) << what;
      EXPECT_EQ(s.game.commandSkip, row.commandSkip) << what;
      const int left = row.endlessRounds ? 5 : 5 - row.volley;
      EXPECT_EQ(s.game.selectedAmmo, left) << what;
      EXPECT_EQ(s.side(1).ammo[0], left) << what;
      for (const Projectile& p : s.game.projectiles) {
        EXPECT_EQ(p.kind, row.shotKind) << what;
        EXPECT_EQ(p.x, kShooterX + (facing ? row.dxLeft : row.dxRight)) << what;
        EXPECT_EQ(p.y, kShooterY + row.dy) << what;
        EXPECT_EQ(p.life, row.life) << what;
        EXPECT_EQ(p.attack, 7) << what;
        EXPECT_EQ(p.ownerSide, 0) << what << ": the caller stamps it";
      }
      // One frame of flight over an empty world (the shooter taken away).
      s.game.world.clear();
      Projectile& first = s.game.projectiles.front();
      first.wobbleStep = 0;
      const int x = first.x, y = first.y;
      projectileStep(s.game);
      ASSERT_FALSE(s.game.projectiles.empty()) << what;
      switch (lineOf(shotKind(row.shotKind))) {
        case ShotLine::kAlong:
          EXPECT_EQ(first.x > x, facing == 0) << what;
          EXPECT_EQ(first.x < x, facing == 1) << what;
          break;
        case ShotLine::kUp:
          EXPECT_EQ(first.x, x) << what;
          EXPECT_LE(first.y, y) << what;
          break;
        case ShotLine::kDown:
          EXPECT_EQ(first.x, x) << what;
          EXPECT_GE(first.y, y) << what;
          break;
        case ShotLine::kNone:
          ADD_FAILURE() << what << ": a weapon shoots a kind that never flies";
      }
    }
  }
  EXPECT_GE(shooting, 10);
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

// Each kind flies as its row's flight says: a straight shot its step a frame,
// a wave its step along the line, an accelerating shot 1, 2, 3 ... px, a
// rising or falling one from rest 0, 1, 2 ... px, every speed growing up to
// the top speed and staying there.
TEST(ProjectileFlight, EachKindFliesItsRowsFlight) {
  for (const ShotKind& row : shotKinds())
    for (int awayX : {0, 5000}) {
      CombatScene s;
      Projectile& p = s.addShot(row.kind, 1000, 1000, awayX);
      const int sign = awayX == 0 ? 1 : -1;
      p.speed = row.flight == Flight::kAccelerating ? 1.0f : row.flight == Flight::kWave ? 100.0f : 0.0f;
      const float startSpeed = p.speed;
      fly(s, 25);
      const std::string what = "kind " + std::to_string(row.kind) + (awayX ? " leftward" : " rightward");
      ASSERT_EQ(s.game.projectiles.count(), 1u) << what;
      // 25 frames of 1, 2, ... 20, 20 ... px; from rest 0, 1, ... 19, 20 ... px.
      const int accelerated = 20 * 21 / 2 + 5 * 20;
      const int fromRest = 19 * 20 / 2 + 5 * 20;
      switch (row.flight) {
        case Flight::kStraight:
          EXPECT_EQ(p.x, 1000 + sign * 25 * row.step) << what;
          EXPECT_EQ(p.y, 1000) << what;
          break;
        case Flight::kWave:
          EXPECT_EQ(p.x, 1000 + sign * 25 * row.step) << what;
          EXPECT_NEAR(p.speed, startSpeed + 25 * 0.4f, 0.01f) << what << ": the phase, never accelerated";
          break;
        case Flight::kAccelerating:
          EXPECT_EQ(p.x, 1000 + sign * accelerated) << what;
          EXPECT_EQ(p.y, 1000) << what;
          break;
        case Flight::kRising:
          EXPECT_EQ(p.x, 1000) << what;
          EXPECT_EQ(p.y, 1000 - fromRest) << what;
          break;
        case Flight::kFalling:
          EXPECT_EQ(p.x, 1000) << what;
          EXPECT_EQ(p.y, 1000 + fromRest) << what;
          break;
        case Flight::kNone:
          EXPECT_EQ(p.x, 1000) << what;
          break;
      }
      if (row.flight != Flight::kWave) {
        EXPECT_FLOAT_EQ(p.speed, kTopShotSpeed) << what;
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

// A shot resting on the object (no horizontal movement: x equals awayX), so
// its first hit test touches it.
TEST(ProjectileHits, BlocksAndBarrelsStopTheKindsWhoseRowsSaySo) {
  for (const ShotKind& row : shotKinds())
    for (int block : {12, 10, 19, 21, 24, 25}) {
      CombatScene s;
      s.add(block, 1000, 1000);
      s.add(type::kFloorMarker, 1000, 1000);
      s.addShot(row.kind, 1000, 1000, 1000);
      projectileStep(s.game);
      EXPECT_EQ(s.game.projectiles.count(), row.stopsAtBlocks ? 0u : 1u) << "kind " << row.kind << " at " << block;
      if (!row.stopsAtBlocks) {
        EXPECT_EQ(s.types(), (std::vector<int>{block, 96})) << "kind " << row.kind << " at " << block;
      }
    }
}

// A shot of each kind at a creature of another side does its row's damage
// (the smallest draws, no attack, no armour) and throws and pushes the
// creature's body as its row says.
TEST(ProjectileHits, EveryKindHitsACreatureAsItsRowSays) {
  for (const ShotKind& row : shotKinds())
    for (Mode mode : {Mode::Zero, Mode::Max}) {
      CombatScene s(mode);
      s.side(2).armour = 0;
      s.add(type::kCrystal, 1000, 1000);
      WorldObject& creature = s.addUnit(1000, 1000, 2);
      creature.health = 200;  // no kind kills it: the whole damage shows
      WorldObject& body = s.after(creature);
      Projectile& shot = s.addShot(row.kind, 1020, 1040, 1020);
      shot.attack = 0;
      projectileStep(s.game);
      const std::string what = "kind " + std::to_string(row.kind) + (mode == Mode::Max ? " max draws" : " zero draws");
      EXPECT_EQ(s.game.projectiles.count(), 0u) << what;
      EXPECT_EQ(s.count(type::kCrystal), 1) << what << ": a crystal stops nothing";
      if (mode == Mode::Zero) {
        EXPECT_EQ(200 - creature.health, row.damage) << what;
      }
      const auto value = [mode](const RandomRange& r) { return r.from + (r.drawn && mode == Mode::Max ? r.range : 0); };
      // Not moving along its line, the shot counts as heading right.
      EXPECT_EQ(body.pushRight, value(row.push)) << what;
      EXPECT_EQ(body.pushLeft, 0) << what;
      // The rising shot's lower probe touches first; a kind that lifts replaces the throw.
      const RandomRange& thrown = row.lowerProbe != 0 ? row.lowerThrow : row.upperThrow;
      EXPECT_EQ(body.vertCounter, row.lifts ? value(row.lift) : value(thrown)) << what;
      EXPECT_EQ(body.targetX, body.x) << what << ": the walk is cancelled";
    }
  // A lone body (or a crystal) never stops a shot.
  CombatScene s;
  s.add(type::kBody, 1000, 1000, 2);
  s.add(type::kCrystal, 1000, 1000);
  s.addShot(shot::kLight, 1000, 1000, 1000);
  projectileStep(s.game);
  EXPECT_EQ(s.game.projectiles.count(), 1u);
}

// A rising shot probes below itself first: which probe touches sets the throw.
TEST(ProjectileHits, TheProbeThatTouchesSetsTheThrow) {
  const ShotKind& missile = shotKind(shot::kMissile);
  const int lower = missile.lowerThrow.from + missile.lowerThrow.range;
  const int upper = missile.upperThrow.from + missile.upperThrow.range;
  struct Case {
    int y;            // the shot's height relative to the creature at (1000, 1000)
    int vertCounter;  // with every draw at its bound
  };
  const Case cases[] = {
      {50, lower},   // the lower probe under the missile touches (the upper would too)
      {-45, lower},  // only the lower probe reaches the creature
      {105, upper},  // only the upper probe
  };
  for (const Case& c : cases) {
    CombatScene s(Mode::Max);
    WorldObject& creature = s.addUnit(1000, 1000, 2);
    s.addShot(shot::kMissile, 1020, 1000 + c.y, 1020);
    projectileStep(s.game);
    ASSERT_EQ(s.game.projectiles.count(), 0u) << c.y;
    EXPECT_EQ(s.after(creature).vertCounter, c.vertCounter) << c.y;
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
