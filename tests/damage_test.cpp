// Damage and destruction: the armour counter, base damage, death, the impact's
// knock-back, cracked and removed blocks, and barrel blasts.
#include <gtest/gtest.h>

#include "effects/effects.h"
#include "support/combat_scene.h"

namespace dedaru::testing {
namespace {

using Mode = DictatedRandomPlatform::Mode;

// The armour reaches hurtCreature as an argument, while the counter and the health live on the
// creature. Each row runs in a scene of its own, so no counter carries over from one row to the
// next.
TEST(HurtCreature, EachPointOfDamageUsesUpTheArmourCounter) {
  struct Case {
    const char* what;
    int armour, counter, health, damage;
    Mode mode;  // Zero: refills armour/4 + 1; Max: armour/4 + armour + 1
    int healthAfter, counterAfter;
    bool dies;
  };
  // A point that meets an empty counter costs one health and refills the counter, then uses up one
  // of the refill itself. With armour 4 and the largest draw the refill is 4/4 + 4 + 1 = 6: point
  // 1 takes health to 63 and leaves 5, points 2 to 6 bring the counter to 0, and point 7 takes
  // health to 62 and leaves 5 again. With armour 0 the refill is 1, which is gone at once, so
  // every point costs.
  const Case cases[] = {
      {"no armour: one health per point", 0, 0, 64, 10, Mode::Zero, 54, 0, false},
      {"armour 4, smallest refill", 4, 0, 64, 3, Mode::Zero, 62, 1, false},
      {"armour 4, largest refill absorbs the next five", 4, 0, 64, 6, Mode::Max, 63, 0, false},
      {"armour 4, the seventh point costs again", 4, 0, 64, 7, Mode::Max, 62, 5, false},
      {"a full counter absorbs first", 0, 3, 1, 3, Mode::Zero, 1, 0, false},
      {"the first point with the counter exhausted kills", 0, 3, 1, 4, Mode::Zero, 0, 3, true},
      {"health 1 and armour 9: dead at once", 9, 0, 1, 1, Mode::Max, 0, 12, true},
      {"negative armour counts as none", -3, 0, 64, 5, Mode::Max, 59, 0, false},
  };
  for (const Case& c : cases) {
    CombatScene s(c.mode);
    WorldObject& creature = s.addUnit(1000, 1000, 2);
    creature.armourCounter = static_cast<i16>(c.counter);
    creature.health = static_cast<i16>(c.health);
    // The bonus range is 0 here, so the damage that arrives is exactly the row's number.
    hurtCreature(s.game, s.at(creature), c.damage, 0, c.armour, 1);
    EXPECT_EQ(creature.health, c.healthAfter) << c.what;
    // The counter is compared only for survivors; the counterAfter of a row that dies is not
    // checked.
    if (!c.dies) {
      EXPECT_EQ(creature.armourCounter, c.counterAfter) << c.what;
    }
    EXPECT_EQ(creature.lifeState == kDeadState, c.dies) << c.what;
  }
}

// The order of the random draws is part of what is tested: a draw added, dropped or moved shifts
// every later value taken from the queue. The queue gives the icon roll 0, which shows the icon,
// and then the bonus 3, so 5 points become 8.
TEST(HurtCreature, DamageBonusIconAndFloatingNumberInTheirDrawOrder) {
  CombatScene s(Mode::Zero);
  WorldObject& creature = s.addUnit(1000, 1000, 2);
  // Icon roll, bonus, number height, number drift.
  s.platform.queued = {0, 3, 7, 4};
  hurtCreature(s.game, s.at(creature), 5, 6, 0, 1);
  // Each draw is recognised by its bound: 500 for the icon, 6 for the bonus range passed in, 20
  // for the height and 9 for the drift. Draws after the fourth are not compared.
  EXPECT_EQ(std::vector<int>(s.platform.asked.begin(), s.platform.asked.begin() + 4),
            (std::vector<int>{500, 6, 20, 9}));
  EXPECT_EQ(creature.emoteQuad, kEmoteHitRemark);
  EXPECT_EQ(creature.emoteAlpha, 255);
  EXPECT_EQ(creature.emoteDelay, 50);
  EXPECT_EQ(creature.health, 64 - 8);
  ASSERT_EQ(s.game.floatingNumbers.count(), 1u);
  const FloatingNumber& n = s.game.floatingNumbers.front();
  EXPECT_EQ(n.x, 1050);
  // The number starts 10 pixels above the creature's y and the height draw moves it down: 1000 -
  // 10 + 7 = 997.
  EXPECT_EQ(n.y, 1000 - 10 + 7);
  EXPECT_EQ(n.value, 8);
  EXPECT_EQ(n.sign, 0);
  EXPECT_EQ(n.direction, 4);
  // A negative bonus range counts as none.
  CombatScene t(Mode::Max);
  // Every draw is at its bound in this scene, so a bonus taken from the range -7 would show up as
  // a loss other than 5.
  WorldObject& other = t.addUnit(1000, 1000, 2);
  hurtCreature(t.game, t.at(other), 5, -7, 0, 1);
  EXPECT_EQ(other.health, 64 - 5);
}

// The first hit has more points than the creature has health, 10 against 3, and the health must
// stop at 0 instead of going on to -7. The same hit moves the frame from 20 to 128, where the
// death begins.
TEST(HurtCreature, DeathIsFinalAndLaterHitsOnlyShowTheirNumber) {
  CombatScene s(Mode::Zero);
  WorldObject& creature = s.addUnit(1000, 1000, 2);
  creature.health = 3;
  creature.animFrame = 20;
  hurtCreature(s.game, s.at(creature), 10, 0, 0, 1);
  EXPECT_EQ(creature.health, 0);
  EXPECT_EQ(creature.lifeState, kDeadState);
  EXPECT_EQ(creature.animFrame, 128);
  // The dead creature lies at frame 131; a later hit changes nothing but shows
  // its number, and even an icon roll of 0 shows no icon.
  creature.animFrame = 131;
  // Cleared so that an icon left by the first hit cannot be taken for one set by the second.
  creature.emoteQuad = 0;
  hurtCreature(s.game, s.at(creature), 10, 0, 0, 1);
  EXPECT_EQ(creature.animFrame, 131);
  EXPECT_EQ(creature.health, 0);
  EXPECT_EQ(creature.emoteQuad, 0);
  // One number from the killing hit and one from the hit on the dead creature.
  EXPECT_EQ(s.game.floatingNumbers.count(), 2u);
}

// The damage is read as the health lost from a start of 64. With the smallest draws there is no
// bonus, so the loss is the base itself. Kind 2 takes all 64, the most this measure can show.
TEST(HurtByShot, BaseDamageByKindAndTheLowerRowWithArtifact982) {
  struct Case {
    int kind, base, with982;
  };
  // Artifact 982 halves kinds 4, 10 and 11 (16 to 8, 8 to 4, 10 to 5) and leaves the other kinds
  // listed as they are.
  const Case cases[] = {{1, 1, 1},   {2, 64, 64}, {3, 4, 4},  {4, 16, 8},  {5, 32, 32},
                        {6, 32, 32}, {8, 32, 32}, {10, 8, 4}, {11, 10, 5}, {20, 1, 1}};
  for (const Case& c : cases)
    for (bool has982 : {false, true}) {
      CombatScene s(Mode::Zero);
      // The artifact belongs to the victim's side, here side 2, which also owns the unit added
      // below.
      if (has982) s.side(2).artifactSlots[3] = 982;
      WorldObject& creature = s.addUnit(1000, 1000, 2);
      Projectile shot{};
      shot.kind = static_cast<i16>(c.kind);
      hurtByShot(s.game, s.at(creature), shot);
      EXPECT_EQ(64 - creature.health, has982 ? c.with982 : c.base) << "kind " << c.kind << (has982 ? " with 982" : "");
    }
}

// The ray's 8 points and the bonus 2 make 10. The side's armour 4 refills 4/4 + 1 = 2, so points
// 1, 3, 5, 7 and 9 cost health and 5 are lost in all.
TEST(HurtByShot, ArmourIsTheVictimSidesAndTheBonusTheShotsAttack) {
  CombatScene s(Mode::Zero);
  s.side(2).armour = 4;  // refills 2 with the smallest draws: every second point costs
  WorldObject& creature = s.addUnit(1000, 1000, 2);
  // The creature's own armour is set to differ from its side's: if it were the one used, all 10
  // points would cost health.
  creature.armour = 0;
  Projectile ray{};
  ray.kind = shot::kRay;
  ray.attack = 6;
  s.platform.queued = {1, 2};  // no icon; bonus 2: damage 10
  hurtByShot(s.game, s.at(creature), ray);
  // The second draw is the bonus, and its bound must be the shot's attack.
  EXPECT_EQ(s.platform.asked[1], 6);
  EXPECT_EQ(s.game.floatingNumbers.front().value, 10);
  EXPECT_EQ(creature.health, 64 - 5);
}

// --- the impact ------------------------------------------------------------------

TEST(Impact, KnockBackByKindAndHeading) {
  struct Case {
    int kind, step;  // px the shot moves in its first frame
    bool left;
    int pushRight, pushLeft, vertCounter;  // with every draw at its bound
  };
  const Case cases[] = {
      {1, 16, false, 4, 0, 15},     {1, 16, true, 0, 4, 15},     {10, 40, true, 0, 4, 15},
      {11, 40, false, 130, 0, 140}, {11, 40, true, 0, 130, 140},  // the heavy ray's throw replaces the hit's
      {2, 1, false, 20, 0, 22},     {2, 1, true, 0, 20, 22},     {6, 0, false, 20, 0, 15},
  };
  // Each shot starts one step short of x 1020, so that its first frame brings it onto the
  // creature. The last argument of addShot lies behind the shot: 5000 for one that flies left, 0
  // for one that flies right.
  for (const Case& c : cases) {
    CombatScene s(Mode::Max);
    WorldObject& creature = s.addUnit(1000, 1000, 2);
    // A unit is two neighbours in the world list, the creature and right after it its body. Health
    // and life state are read from the creature; the pushes, the vertical counter and the walking
    // target from the body.
    WorldObject& body = s.after(creature);
    // A target away from the body, so that the check below can see the walking order being
    // dropped.
    body.targetX = 1300;
    Projectile& p = s.addShot(c.kind, c.left ? 1020 + c.step : 1020 - c.step, 1040, c.left ? 5000 : 0);
    // The rocket is given a speed of one pixel per frame, which matches the step of 1 in its rows.
    if (c.kind == 2) p.speed = 1.0f;
    projectileStep(s.game);
    ASSERT_TRUE(s.game.projectiles.empty()) << c.kind;
    EXPECT_EQ(body.pushRight, c.pushRight) << c.kind << (c.left ? " left" : " right");
    EXPECT_EQ(body.pushLeft, c.pushLeft) << c.kind << (c.left ? " left" : " right");
    EXPECT_EQ(body.vertCounter, c.vertCounter) << c.kind << (c.left ? " left" : " right");
    EXPECT_EQ(body.targetX, body.x) << "the walking order is cancelled";
    EXPECT_EQ(body.animFrame, 48);
  }
}

// The frame is set on the body. Frames 0, 7 and 25 give way to 48, while 50, 64 and 130 must
// survive the hit, so that an animation already under way there is not restarted.
TEST(Impact, OnlyWalkingAndShotFramesTurnIntoTheHurtFrame) {
  for (auto [before, after] : {std::pair{0, 48}, {7, 48}, {25, 48}, {50, 50}, {64, 64}, {130, 130}}) {
    CombatScene s(Mode::Max);
    WorldObject& creature = s.addUnit(1000, 1000, 2);
    s.after(creature).animFrame = static_cast<i16>(before);
    s.addShot(1, 1020, 1040, 1020);
    projectileStep(s.game);
    EXPECT_EQ(s.after(creature).animFrame, after) << before;
  }
}

// Death does not take a creature out of the way of shots. The shot moves 16 pixels, from 1004 to
// 1020, and is used up; the creature keeps its lying frame, but the hit still shows a number and
// pushes the body by 4.
TEST(Impact, ADeadCreatureStillStopsTheShotAndIsKnocked) {
  CombatScene s(Mode::Max);
  WorldObject& creature = s.addUnit(1000, 1000, 2);
  creature.health = 0;
  creature.lifeState = kDeadState;
  creature.animFrame = 131;
  s.addShot(1, 1004, 1040, 0);
  projectileStep(s.game);
  EXPECT_TRUE(s.game.projectiles.empty());
  EXPECT_EQ(creature.animFrame, 131);
  EXPECT_EQ(s.game.floatingNumbers.count(), 1u);
  EXPECT_EQ(s.after(creature).pushRight, 4);
}

TEST(Impact, BurstsAndSoundsBySize) {
  struct Case {
    int kind, target;
    std::size_t particles;
    int sound2;
  };
  // A burst has 100 particles for kinds 1 and 10 and 600 for kinds 2 and 5. A barrel adds 375 of
  // its own, so a rocket on a barrel gives 600 + 375 = 975.
  const Case cases[] = {
      {1, 12, 100, 0},
      {2, 12, 600, 1},
      {10, 500, 100, 0},
      {5, 500, 600, 1},
      {1, 25, 100 + 375, 1},  // a barrel: sound 2 from the flight, the shot's burst, the
                              // barrel's
      {2, 25, 600 + 375, 2},  // and once more by the rocket's big impact
  };
  for (const Case& c : cases) {
    CombatScene s;
    // Type 500 is a creature and needs its body right behind it in the list, so it is added as a
    // unit; the other targets are single objects.
    if (c.target == 500) {
      s.addUnit(1000, 1000, 2);
    } else {
      s.add(c.target, 1000, 1000);
    }
    s.addShot(c.kind, 1020, 1040, 1020);
    projectileStep(s.game);
    ASSERT_TRUE(s.game.projectiles.empty()) << c.kind;
    EXPECT_EQ(s.game.bursts.count(), c.particles) << c.kind << " at " << c.target;
    int sounds = 0;
    // Other sounds, and sound 2 with other flags, are left out of the count.
    for (auto [id, flags] : s.platform.playedSounds())
      if (id == 2 && flags == 2) ++sounds;
    EXPECT_EQ(sounds, c.sound2) << c.kind << " at " << c.target;
  }
}

// --- blocks ------------------------------------------------------------------------

TEST(Blocks, StoppingShotsCrackAndThenRemoveBlocksWithTheirMarker) {
  struct Case {
    std::vector<int> before;  // the block hit is the first of its types in the list
    int hit;
    std::vector<int> after;
  };
  // Types 21 and 22 crack into 23 and 24 and keep their place and marker. Types 23 and 24 are
  // taken out, together with a marker 96 only if it is the very next object in the list.
  const Case cases[] = {
      {{10, 96, 21, 96, 67}, 21, {10, 96, 23, 96, 67}},
      {{22, 96}, 22, {24, 96}},
      {{10, 96, 23, 96, 67}, 23, {10, 96, 67}},
      {{24, 96, 10, 96}, 24, {10, 96}},  // first in the list
      {{10, 96, 24}, 24, {10, 96}},      // last in the list
      {{23, 67, 96}, 23, {67, 96}},      // no marker right after: only the block goes
      {{12, 96}, 12, {12, 96}},          // walls take nothing
  };
  for (const Case& c : cases) {
    CombatScene s;
    int x = 0;
    bool placed = false;
    for (int t : c.before) {
      // Only the block to be hit stands at (1000, 1000). The rest are lined up at y 100, out of
      // the shot's way, because here they matter only for their order in the list.
      const bool target = t == c.hit && !placed;
      s.add(t, target ? 1000 : 100 + 50 * x++, target ? 1000 : 100);
      placed = placed || target;
    }
    s.addShot(1, 1004, 1015, 0);
    projectileStep(s.game);
    EXPECT_TRUE(s.game.projectiles.empty());
    EXPECT_EQ(s.types(), c.after) << "hit " << c.hit;
  }
}

// The first shot turns 21 into 23 and the second removes it. An empty world at the end shows that
// the marker was not left behind.
TEST(Blocks, TwoShotsBreakABrickAndTheMarkerGoesWithIt) {
  CombatScene s;
  s.add(21, 1000, 1000);
  s.add(type::kFloorMarker, 1000, 1000);
  for (int shotNumber = 0; shotNumber < 2; ++shotNumber) {
    s.addShot(3, 1004, 1015, 0);
    projectileStep(s.game);
  }
  EXPECT_TRUE(s.game.world.empty());
}

// Whoever walks the world while a block is removed continues with next(). With the cursor set back
// to the object before the block, that step lands on the first object after the removed pair, here
// 67, with nothing skipped or visited twice.
TEST(Blocks, RemovalLeavesTheCursorOnThePreviousObject) {
  CombatScene s;
  WorldObject& before = s.add(10, 0, 0);
  WorldObject& cracked = s.add(23, 1000, 1000);
  s.add(type::kFloorMarker, 1000, 1000);
  s.add(67, 0, 0);
  // The block to be removed has to be the world's current object before the call.
  s.makeCurrent(cracked);
  Projectile shot{};
  shot.kind = shot::kLight;
  impactEffects(s.game, s.at(cracked), shot, 0);
  ASSERT_TRUE(s.game.world.hasCurrent());
  EXPECT_EQ(&s.game.world.current(), &before);
  ASSERT_TRUE(s.game.world.next());
  EXPECT_EQ(s.game.world.current().type, 67);
}

// --- barrels -----------------------------------------------------------------------

constexpr int kBarrelX = 1000;
constexpr int kBarrelY = 952;  // on a floor whose top row is 1000
constexpr int kOnFloor = -43;  // a creature standing on that floor, relative to the barrel

// With the largest draws the blast does 128 points, so each creature that is hit here dies, and
// the throw must still reach its body.
TEST(Barrels, TheBlastReachesByProbeAndThrowsByItsCode) {
  struct Case {
    int dx, dy;  // creature relative to the barrel
    bool hit;
    int pushRight, pushLeft, vertCounter;  // every draw at its bound
  };
  // The throw follows from the code: 0 and 1 push by 56 to the right and left with 20 upward, 2
  // pushes right by 16 with 50 upward, 3 and 4 push by 16 to the right and left with no lift, 5
  // pushes left by 16 with 50 upward, 6 and 7 do not move the body. Straight above and below, the
  // hits run from -43 - 152 = -195 to -43 + 138 = 95 relative to the barrel.
  const Case cases[] = {
      {48, kOnFloor, true, 16, 0, 50},                                     // probe 1 above the barrel (code 2)
      {-48, kOnFloor, true, 16, 0, 50},                                    // the same to the left: still pushed right
      {100, kOnFloor, true, 56, 0, 20},                                    // probe 2 (code 0)
      {-100, kOnFloor, true, 0, 56, 20},                                   // probe 3 (code 1)
      {200, kOnFloor, true, 16, 0, 0},                                     // probe 6 (code 3)
      {-200, kOnFloor, true, 0, 16, 0},                                    // probe 7 (code 4)
      {239, kOnFloor, true, 16, 0, 0},                                     // just within reach
      {240, kOnFloor, false, 0, 0, 0},                                     // out of reach
      {-240, kOnFloor, false, 0, 0, 0},     {100, -150, true, 0, 16, 50},  // probe 8 (code 5)
      {-100, -150, true, 0, 0, 0},                                         // probe 9 (code 6): hurt, not thrown
      {150, -150, true, 0, 0, 0},                                          // probe 10 (code 7)
      {0, kOnFloor - 144, true, 16, 0, 50},                                // three cells above
      {0, kOnFloor + 96, true, 56, 0, 20},                                 // two cells below: probe 2
      {0, kOnFloor - 152, true, 16, 0, 50},                                // the highest still hit
      {0, kOnFloor - 153, false, 0, 0, 0},  {0, kOnFloor + 138, true, 56, 0, 20},  // the lowest still hit
      {0, kOnFloor + 139, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CombatScene s(Mode::Max);
    WorldObject& creature = s.addUnit(kBarrelX + c.dx, kBarrelY + c.dy, 2);
    WorldObject& body = s.after(creature);
    // No body in the table stands at x 5, so target and position become equal only if the blast
    // cancels the order.
    body.targetX = 5;
    s.add(12, kBarrelX + 48, kBarrelY);  // walls do not shield
    WorldObject& barrel = s.add(type::kBarrel, kBarrelX, kBarrelY);
    s.add(type::kFloorMarker, kBarrelX, kBarrelY + 8);
    s.makeCurrent(barrel);
    explodeBarrel(s.game, s.at(barrel), 1);
    const std::string what = std::to_string(c.dx) + "," + std::to_string(c.dy);
    // The barrel and its marker are gone in every row, whether or not the creature was in reach.
    EXPECT_EQ(s.types(), (std::vector<int>{500, 97, 12})) << what;
    EXPECT_EQ(creature.health < 64, c.hit) << what;
    EXPECT_EQ(body.pushRight, c.pushRight) << what;
    EXPECT_EQ(body.pushLeft, c.pushLeft) << what;
    EXPECT_EQ(body.vertCounter, c.vertCounter) << what;
    EXPECT_EQ(body.targetX == body.x, c.hit) << what;
  }
}

TEST(Barrels, BlastDamageWith983AndSkill1104AtLevelThree) {
  struct Case {
    int artifact, skill, level;
    int least, most;  // the damage with the smallest and largest draws
  };
  // The plain blast is 64 plus a draw of up to 64. Artifact 983 makes it 1 plus up to 8, and skill
  // 1104 at level 3 makes it 10 plus up to 8. With both, the artifact's lower figures hold; at
  // level 2 the skill changes nothing.
  const Case cases[] = {
      {0, 0, 0, 64, 128}, {983, 0, 0, 1, 9}, {0, 1104, 3, 10, 18}, {983, 1104, 3, 1, 9}, {0, 1104, 2, 64, 128},
  };
  for (const Case& c : cases)
    for (Mode mode : {Mode::Zero, Mode::Max}) {
      CombatScene s(mode);
      Side& victim = s.side(2);
      victim.artifactSlots[2] = static_cast<i16>(c.artifact);
      victim.skillSlots[1] = static_cast<i16>(c.skill);
      victim.skillLevels[1] = static_cast<i16>(c.level);
      s.addUnit(kBarrelX + 100, kBarrelY + kOnFloor, 2);
      WorldObject& barrel = s.add(type::kBarrel, kBarrelX, kBarrelY);
      s.makeCurrent(barrel);
      explodeBarrel(s.game, s.at(barrel));
      ASSERT_EQ(s.game.floatingNumbers.count(), 1u);
      // The floating number is read instead of the health lost, since 128 points cannot be seen in
      // a fall from 64 to 0.
      EXPECT_EQ(s.game.floatingNumbers.front().value, mode == Mode::Zero ? c.least : c.most)
          << c.artifact << " " << c.skill << " level " << c.level;
    }
}

// A shot uses the armour of the victim's side, a blast that of the creature itself. With the
// side's 0 all 9 points would cost health and leave 55; the creature's 4 lets only two through and
// leaves 62.
TEST(Barrels, TheBlastGoesThroughTheCreaturesOwnArmour) {
  CombatScene s(Mode::Max);
  s.side(2).armour = 0;
  s.side(2).artifactSlots[0] = 983;  // 9 points with the largest draw
  WorldObject& creature = s.addUnit(kBarrelX + 100, kBarrelY + kOnFloor, 2);
  creature.armour = 4;  // refills 6: points 1 and 7 cost health
  WorldObject& barrel = s.add(type::kBarrel, kBarrelX, kBarrelY);
  s.makeCurrent(barrel);
  explodeBarrel(s.game, s.at(barrel));
  EXPECT_EQ(creature.health, 62);
}

// The units stand before and after the barrel in the list and belong to three different sides, so
// the blast must cover the whole list and spare no owner. The smallest blast, 64 points, is just
// enough to kill each of them. The second barrel is 48 pixels away and is not set off in turn.
TEST(Barrels, EveryCreatureInReachIsHurtAndTheOtherBarrelStays) {
  CombatScene s(Mode::Zero);
  WorldObject& first = s.addUnit(kBarrelX - 100, kBarrelY + kOnFloor, 2);
  WorldObject& barrel = s.add(type::kBarrel, kBarrelX, kBarrelY);
  s.add(type::kFloorMarker, kBarrelX, kBarrelY + 8);
  s.add(type::kBarrel, kBarrelX + 48, kBarrelY);
  s.add(type::kFloorMarker, kBarrelX + 48, kBarrelY + 8);
  WorldObject& second = s.addUnit(kBarrelX + 100, kBarrelY + kOnFloor, 3);
  WorldObject& third = s.addUnit(kBarrelX + 150, kBarrelY + kOnFloor, 1);
  s.makeCurrent(barrel);
  explodeBarrel(s.game, s.at(barrel));
  EXPECT_EQ(s.types(), (std::vector<int>{500, 97, 25, 96, 500, 97, 500, 97}));
  // The cursor is on the element before the barrel: a walk goes on after it.
  ASSERT_TRUE(s.game.world.hasCurrent());
  EXPECT_EQ(&s.game.world.current(), &s.after(first));
  for (const WorldObject* c : {&first, &second, &third}) EXPECT_EQ(c->health, 0) << c->owner;
}

// Nothing stands before the barrel here, so the cursor has no object to fall back on. It must be
// left so that next() gives the first object of the list, otherwise a walk would miss 67.
TEST(Barrels, ABarrelFirstInTheListLeavesTheCursorBeforeTheFirst) {
  CombatScene s;
  WorldObject& barrel = s.add(type::kBarrel, kBarrelX, kBarrelY);
  s.add(type::kFloorMarker, kBarrelX, kBarrelY + 8);
  s.add(67, 0, 0);
  s.makeCurrent(barrel);
  explodeBarrel(s.game, s.at(barrel));
  EXPECT_FALSE(s.game.world.hasCurrent());
  ASSERT_TRUE(s.game.world.next());
  EXPECT_EQ(s.game.world.current().type, 67);
}

TEST(Barrels, AShotSetsItOffAndOnlyStoppingKindsDo) {
  for (int kind : {1, 2, 3, 20, 4, 5, 6, 8, 10, 11}) {
    CombatScene s(Mode::Zero);
    // The creature stands within the blast but away from the shot, so its health tells an
    // explosion from a barrel that merely vanished.
    WorldObject& creature = s.addUnit(kBarrelX + 100, kBarrelY + kOnFloor, 2);
    s.add(type::kBarrel, kBarrelX, kBarrelY);
    s.add(type::kFloorMarker, kBarrelX, kBarrelY + 8);
    s.addShot(kind, kBarrelX, kBarrelY + 15, kBarrelX);
    projectileStep(s.game);
    // These are the kinds that stop at the barrel; the others listed must leave both the barrel
    // and the creature untouched.
    const bool explodes = kind == 1 || kind == 2 || kind == 3 || kind == 20;
    EXPECT_EQ(s.count(type::kBarrel), explodes ? 0 : 1) << kind;
    EXPECT_EQ(creature.health < 64, explodes) << kind;
  }
}

// --- deaths ------------------------------------------------------------------------

TEST(Kills, ExperienceGoesToTheSideWhoseShotOrBarrelShotKilled) {
  struct Case {
    const char* what;
    int ownerSide;  // of the shot; 0: the barrel goes off by a fire
    bool viaBarrel;
    bool victimDead;  // already dead before the hit
    int experience1;  // side 1 has the turn
  };
  // Ten points go to side 1 when its own shot kills, directly or through a barrel. A shot of side
  // 3 during side 1's turn earns nothing for either side, and neither does a fire or a hit on a
  // creature that is already dead.
  const Case cases[] = {
      {"a kill by the current side's shot", 1, false, false, 10},
      {"a shot left over from another side's turn", 3, false, false, 0},
      {"a dead creature dies only once", 1, false, true, 0},
      {"the current side's shot sets off a barrel", 1, true, false, 10},
      {"a fire sets off the barrel", 0, true, false, 0},
  };
  for (const Case& c : cases) {
    CombatScene s(Mode::Zero);
    WorldObject& victim = s.addUnit(kBarrelX + 100, kBarrelY + kOnFloor, 2);
    victim.health = 1;
    if (c.victimDead) {
      victim.health = 0;
      victim.lifeState = kDeadState;
    }
    if (c.viaBarrel) {
      WorldObject& barrel = s.add(type::kBarrel, kBarrelX, kBarrelY);
      // Without a shot the barrel is set off directly and no side is named to explodeBarrel.
      if (c.ownerSide == 0) {
        s.makeCurrent(barrel);
        explodeBarrel(s.game, s.at(barrel));
      } else {
        s.addShot(shot::kLight, kBarrelX, kBarrelY + 15, kBarrelX, c.ownerSide);
        projectileStep(s.game);
      }
    } else {
      s.addShot(shot::kRay, victim.x + 20, victim.y + 40, victim.x + 20, c.ownerSide);
      projectileStep(s.game);
    }
    EXPECT_EQ(victim.lifeState, kDeadState) << c.what;
    EXPECT_EQ(s.side(1).experience, c.experience1) << c.what;
    // Neither the victim's side nor side 3, which owns the shot in the second row, may gain
    // anything.
    EXPECT_EQ(s.side(2).experience + s.side(3).experience, 0) << c.what;
  }
}

// Knock-back finds the body as the object right after the creature. The drops of the dying
// creature therefore have to go in behind the body; between the two they would be pushed in its
// place.
TEST(Kills, TheDeathDropLiesAfterTheBodyAndTheKnockBackStillReachesIt) {
  CombatScene s(Mode::Max);
  s.side(2).artifactSlots[0] = 975;
  s.side(2).artifactSlots[1] = 976;
  WorldObject& victim = s.addUnit(1000, 1000, 2);
  victim.health = 1;
  s.addShot(shot::kLight, 1004, 1040, 0);
  projectileStep(s.game);
  EXPECT_EQ(victim.lifeState, kDeadState);
  EXPECT_EQ(s.types(), (std::vector<int>{500, 97, 975, 976}));
  EXPECT_EQ(s.after(victim).pushRight, 4);
  EXPECT_EQ(s.after(victim).animFrame, 48);
}

// The first creature's death puts a new object into the list while the blast is still walking it.
// The walk has to get past this drop and reach the second creature, and both bodies must still be
// thrown, each away from the barrel.
TEST(Kills, ABlastGoesOnPastTheDropOfACreatureItKilled) {
  CombatScene s(Mode::Max);
  s.side(2).artifactSlots[0] = 975;
  WorldObject& first = s.addUnit(kBarrelX - 100, kBarrelY + kOnFloor, 2);
  WorldObject& second = s.addUnit(kBarrelX + 100, kBarrelY + kOnFloor, 3);
  WorldObject& barrel = s.add(type::kBarrel, kBarrelX, kBarrelY);
  s.add(type::kFloorMarker, kBarrelX, kBarrelY + 8);
  s.makeCurrent(barrel);
  explodeBarrel(s.game, s.at(barrel), 1);
  EXPECT_EQ(s.types(), (std::vector<int>{500, 97, 975, 500, 97}));
  EXPECT_EQ(first.lifeState, kDeadState);
  EXPECT_EQ(s.after(first).pushLeft, 56);
  EXPECT_EQ(second.lifeState, kDeadState);
  EXPECT_EQ(s.after(second).pushRight, 56);
  // The cursor is on the object before the barrel: the second creature's body.
  EXPECT_EQ(&s.game.world.current(), &s.after(second));
}

}  // namespace
}  // namespace dedaru::testing
