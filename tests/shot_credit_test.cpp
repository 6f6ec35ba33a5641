// The match tally's hits and damage: a hit is a release that hurt an enemy,
// counted once however many passes its flames, bullets or fires hurt, and
// its damage is the health the enemies lost to it, whichever turn it lands in;
// and the results' kills, which go to the release that took the last health.
#include <gtest/gtest.h>

#include <array>

#include "bots/match_tally.h"
#include "combat/combat.h"
#include "frontend/match_results.h"
#include "support/combat_scene.h"
#include "turns/turns.h"
#include "world/world.h"

namespace dedaru {
namespace {

// Creatures whose box ends before the muzzle, as the creature's picture
// does, so a shot leaves its shooter.
struct ShotScene : testing::CombatScene {
  ShotScene() { testing::giveSprite(platform, type::kCreature, 64, 96); }
};

// The passes of the frame that release, fly and burn, with the tally (or the
// results, which keep one) looking on.
template <class Tally>
void pass(ShotScene& s, Tally& tally) {
  worldPass(s.game, unitStep, drawUnit);
  projectileStep(s.game);
  smokeFireStep(s.game);
  tally.observe(s.game);
}

// One command: the shooter's animation runs through its shot frames (16..31,
// or from 64 for a missile), then `after` passes go by with the shots still flying.
template <class Tally>
void command(ShotScene& s, Tally& tally, WorldObject& shooter, int weapon, int after = 40) {
  s.game.selectedWeapon = weapon;
  s.game.selectedAmmo = 50;
  const Weapon& row = weaponRow(weapon);
  const int first = row.commandFrame;
  const int last = first == 64 ? 76 : 31;
  for (int f = first; f <= last; ++f) {
    shooter.animFrame = static_cast<i16>(f);
    pass(s, tally);
  }
  shooter.animFrame = 0;
  for (int i = 0; i < after; ++i) pass(s, tally);
}

TEST(MatchTallyHits, AReleaseCountsOnceWithTheHealthItsShotsTook) {
  struct Case {
    const char* what;
    int weapon;
    int enemyDx, enemyDy;  // where the enemy stands from the shooter
    bool hurts;
  };
  const Case cases[] = {
      {"a flame: many flames hurt, pass after pass", kWeaponFlame, 110, 0, true},
      {"a burst of bullets", kWeaponRapid, 250, 0, true},
      {"a rocket that hits within the pass it leaves", kWeaponRocket, 100, 0, true},
      {"a rocket that flies a while", kWeaponRocket, 700, 0, true},
      {"a rocket that misses", kWeaponRocket, 400, -400, false},
  };
  for (const Case& c : cases) {
    ShotScene s;
    WorldObject& shooter = s.addUnit(1000, 1000, 1);
    WorldObject& enemy = s.addUnit(1000 + c.enemyDx, 1000 + c.enemyDy, 2);
    enemy.health = 400;
    MatchTally tally;
    tally.observe(s.game);
    int hurtPasses = 0;
    int last = enemy.health;
    const Weapon& row = weaponRow(c.weapon);
    s.game.selectedWeapon = c.weapon;
    s.game.selectedAmmo = 50;
    for (int f = row.commandFrame; f <= 31; ++f) {
      shooter.animFrame = static_cast<i16>(f);
      pass(s, tally);
      hurtPasses += enemy.health < last ? 1 : 0;
      last = enemy.health;
    }
    shooter.animFrame = 0;
    for (int i = 0; i < 60; ++i) {
      pass(s, tally);
      hurtPasses += enemy.health < last ? 1 : 0;
      last = enemy.health;
    }
    const SideTally& t = tally.side(1);
    EXPECT_EQ(t.shots, 1) << c.what;
    EXPECT_EQ(t.hits, c.hurts ? 1 : 0) << c.what << " (hurt in " << hurtPasses << " passes)";
    EXPECT_EQ(t.damage, 400 - enemy.health) << c.what;
    EXPECT_EQ(c.hurts, enemy.health < 400) << c.what;
    if (c.weapon == kWeaponFlame || c.weapon == kWeaponRapid) {
      EXPECT_GT(hurtPasses, 1) << c.what;
    }
    EXPECT_EQ(tally.side(2).hits, 0) << c.what;
  }
}

// Two releases, each its own hit; a shot let go in one turn that lands in the
// next is the shooter's, not the side's whose turn it is; the shooter's own
// creature is no enemy.
TEST(MatchTallyHits, EachReleaseIsItsShootersWhateverTurnItLandsIn) {
  ShotScene s;
  WorldObject& shooter = s.addUnit(1000, 1000, 1);
  WorldObject& near = s.addUnit(1110, 1000, 2);
  WorldObject& far = s.addUnit(1800, 1000, 3);
  near.health = far.health = 400;
  MatchTally tally;
  tally.observe(s.game);
  command(s, tally, shooter, kWeaponFlame);
  const int afterFlame = 400 - near.health;
  ASSERT_GT(afterFlame, 0);
  // Side 2 dies to nothing; the rocket from 1 flies on past its body.
  near.health = 0;
  near.lifeState = kDeadState;
  near.animFrame = 131;
  s.game.world.erase(s.at(s.after(near)));
  s.game.world.erase(s.at(near));
  tally.observe(s.game);
  command(s, tally, shooter, kWeaponRocket, 0);
  ASSERT_FALSE(s.game.projectiles.empty()) << "the rocket is still on its way";
  s.game.currentSide = 3;  // the turn passes before it lands
  for (int i = 0; i < 80 && !s.game.projectiles.empty(); ++i) pass(s, tally);
  ASSERT_LT(far.health, 400);
  EXPECT_EQ(tally.side(1).shots, 2);
  EXPECT_EQ(tally.side(1).hits, 2);
  EXPECT_EQ(tally.side(1).damage, afterFlame + 400 - far.health);
  EXPECT_EQ(tally.side(3).hits, 0);
  EXPECT_EQ(tally.side(3).damage, 0);
}

// A fire the flame started sets a barrel off in the next turn, when no shot
// flies: the blast is the flame's, so it adds its health to the flame's
// release and no second hit.
TEST(MatchTallyHits, ABarrelAFireSetsOffIsTheFlamesShot) {
  ShotScene s;
  WorldObject& shooter = s.addUnit(1000, 1000, 1);
  WorldObject& enemy = s.addUnit(1110, 1000, 2);
  enemy.health = 400;
  MatchTally tally;
  tally.observe(s.game);
  command(s, tally, shooter, kWeaponFlame, 30);
  ASSERT_EQ(tally.side(1).hits, 1);
  ASSERT_TRUE(s.game.projectiles.empty());
  const int flame = tally.side(1).damage;
  // One fire of the flame's, on a barrel beside the enemy, in place of those
  // it may have started; every draw answers 0 from here, so the barrel goes
  // off in the fire's first pass.
  s.game.smokeFire.clear();
  const WorldObject& barrel = s.add(type::kBarrel, 1180, 1040);
  SmokeFire& fire = s.game.smokeFire.append();
  fire.sprite = 2000;
  fire.x = static_cast<i16>(barrel.x - 50);
  fire.y = static_cast<i16>(barrel.y - 30);
  fire.driftOrLife = 300;
  tally.observe(s.game);  // started in a pass of side 1's turn
  s.platform.mode = testing::DictatedRandomPlatform::Mode::Zero;
  s.game.currentSide = 2;
  const int before = enemy.health;
  pass(s, tally);
  ASSERT_EQ(s.count(type::kBarrel), 0);
  ASSERT_LT(enemy.health, before);
  EXPECT_EQ(tally.side(1).shots, 1);
  EXPECT_EQ(tally.side(1).hits, 1);
  EXPECT_EQ(tally.side(1).damage, flame + before - enemy.health);
  EXPECT_EQ(tally.side(2).damage, 0);
}

// A kill on the results is the side's whose shot took the creature's last
// health, in whatever turn the shot lands; a creature that dies to no shot is
// the kill of the side whose turn it is.
TEST(MatchResultsKills, GoToTheSideWhoseShotTookTheLastHealth) {
  struct Case {
    const char* what;
    int victim;     // the side shot at (the other one stands out of the way)
    int landsIn;    // the side whose turn it is when the rocket lands
    bool byRocket;  // else the victim's health runs out by no shot
    std::array<int, 4> kills;
  };
  const Case cases[] = {
      {"a rocket that kills in its own turn", 2, 1, true, {0, 1, 0, 0}},
      {"a rocket that kills in the next side's turn", 3, 2, true, {0, 1, 0, 0}},
      {"a rocket that kills its victim in the victim's own turn", 3, 3, true, {0, 1, 0, 0}},
      {"a death to no shot in side 2's turn", 3, 2, false, {0, 0, 1, 0}},
      {"a death to no shot in its own turn", 3, 3, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ShotScene s;
    WorldObject& shooter = s.addUnit(1000, 1000, 1);
    WorldObject& victim = s.addUnit(1700, 1000, c.victim);
    s.addUnit(1000, 300, 5 - c.victim);  // above the rocket's line
    victim.health = 10;
    MatchResults results;
    results.observe(s.game);
    if (c.byRocket) {
      command(s, results, shooter, kWeaponRocket, 0);
      ASSERT_FALSE(s.game.projectiles.empty()) << c.what << ": the rocket is still on its way";
    }
    s.game.currentSide = c.landsIn;
    if (!c.byRocket) victim.health = 0;
    for (int i = 0; i < 80 && (!s.game.projectiles.empty() || i == 0); ++i) pass(s, results);
    ASSERT_LE(victim.health, 0) << c.what;
    for (int side = 1; side <= 3; ++side)
      EXPECT_EQ(results.side(side).kills, c.kills[side]) << c.what << ", side " << side;
  }
}

}  // namespace
}  // namespace dedaru
