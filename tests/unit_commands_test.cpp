// The right button as unit commands: prices and refusals, the heal, block
// building, and the unit step's release, camera target and status icon.
#include <gtest/gtest.h>

#include <cstdint>

#include "effects/effects.h"
#include "support/unit_fixture.h"

namespace dedaru::testing {
namespace {

// Side 1's unit resting on a floor, the right button held, `weapon` in hand.
struct CommandScene {
  // The unit is made in the initialiser list by setUp, which already works on `t`, so `t` must
  // stay declared before `unit`. In the other order setUp would run on a game that is not yet
  // constructed.
  explicit CommandScene(int weapon, int ammo = 5) : unit(setUp(weapon, ammo)) {}
  // Builds a scene in which a command would succeed, so a test need change only the one condition
  // it is about. The two frames of movement bring the unit to rest before the weapon is chosen,
  // because a command given in the air is ignored.
  Unit setUp(int weapon, int ammo) {
    startActiveTurn(t);
    addFloor(t, 48, 960);
    Unit u = addUnit(t, 264, kStandY, 1);
    moveFrames(t, 2);
    t.game.selectedWeapon = weapon;
    t.game.selectedAmmo = ammo;
    // The stock is held twice, in the side's slot and in selectedAmmo. Both start equal, so a test
    // can check that spending lowers the two together.
    side().ammo[0] = static_cast<i16>(ammo);
    side().selectedSlotOffset = 0;
    setMouse(t, 600, 400, true);
    t.game.aimCellX = 576;
    return u;
  }
  Side& side() { return *t.game.findSide(1); }
  TestGame t;
  Unit unit;
};

// The rows bracket the limit from both sides. Weapon 903 passes with 10 points (limit 10 * 1 + 1 =
// 11) and is refused with 8 (limit 9), while 902 is refused at limit 11 and passes with 5 points
// of 3 ticks (limit 16). An accepted command sets the first frame of the shot on the body and a
// pending cost; a refused one leaves both at 0 and shows the icon at full opacity.
TEST(UnitCommands, CommandIsRefusedWhenThePriceExceedsPointsTimesTicksPlusOne) {
  struct Case {
    int weapon, points, ticksPerPoint;
    bool allowed;
    int startFrame;
  };
  for (Case c :
       {Case{902, 10, 1, false, 16}, Case{903, 10, 1, true, 16}, Case{900, 7, 1, true, 16}, Case{903, 8, 1, false, 16},
        Case{902, 5, 3, true, 16}, Case{905, 11, 1, true, 64}, Case{907, 10, 1, false, 64}}) {
    CommandScene s(c.weapon);
    s.side().actionPoints = static_cast<i16>(c.points);
    s.side().ticksPerPoint = static_cast<i16>(c.ticksPerPoint);
    unitCommandStep(s.t.game);
    if (c.allowed) {
      EXPECT_EQ(s.unit.body.animFrame, c.startFrame) << c.weapon << " with " << c.points;
      EXPECT_GT(s.t.game.pendingCost, 0);
      EXPECT_NE(s.unit.creature.emoteQuad, kEmoteRefused);
    } else {
      EXPECT_EQ(s.unit.body.animFrame, 0) << c.weapon << " with " << c.points;
      EXPECT_EQ(s.t.game.pendingCost, 0);
      EXPECT_EQ(s.unit.creature.emoteQuad, kEmoteRefused);
      EXPECT_EQ(s.unit.creature.emoteAlpha, 255);
      EXPECT_EQ(s.unit.creature.emoteDelay, 50);
    }
  }
}

// Weapon 900 would fire in this scene, so the single change made per case is what stops it. The
// skip is also a counter: the blocked call uses up one, taking it from 2 to 1.
TEST(UnitCommands, NothingHappensInTheAirDuringASkipOrWithoutTheButton) {
  enum Why { kInAir, kSkip, kNoButton, kNoAmmo, kLocked };
  for (Why why : {kInAir, kSkip, kNoButton, kNoAmmo, kLocked}) {
    CommandScene s(900);
    if (why == kInAir) s.unit.body.vertCounter = 40;
    if (why == kSkip) s.t.game.commandSkip = 2;
    if (why == kNoButton) setMouse(s.t, 600, 400, false);
    if (why == kNoAmmo) s.t.game.selectedAmmo = 0;
    if (why == kLocked) s.t.game.turnStartLock = 1;
    unitCommandStep(s.t.game);
    EXPECT_EQ(s.unit.body.animFrame, 0) << "case " << why;
    EXPECT_EQ(s.t.game.pendingCost, 0) << "case " << why;
    if (why == kSkip) {
      EXPECT_EQ(s.t.game.commandSkip, 1);
    }
  }
}

// The aim cell is compared with the unit at x 264: 576 lies to the right and gives facing 0, 96
// lies to the left and gives 1. An aim cell at the same x must not turn a unit that has facing 1.
TEST(UnitCommands, ShotFacesTheAimCell) {
  struct Case {
    int aimX, facingBefore, facingAfter;
  };
  for (Case c : {Case{576, 1, 0}, Case{96, 0, 1}, Case{264, 1, 1}}) {
    CommandScene s(900);
    s.unit.body.facing = static_cast<i16>(c.facingBefore);
    s.t.game.aimCellX = c.aimX;
    unitCommandStep(s.t.game);
    EXPECT_EQ(s.unit.body.facing, c.facingAfter) << "aim " << c.aimX;
  }
}

// Weapon 900 held down: a shot at frame 25, then one every five frames, each
// charging 8 ticks, until the points run out and the turn ends.
TEST(UnitCommands, HeldButtonFiresEveryFiveFramesUntilThePointsRunOut) {
  // The ammunition is far more than needed, so that points alone end the firing.
  CommandScene s(900, 9999);
  std::vector<int> releaseFrames;
  for (int frame = 1; frame <= 60 && s.t.game.currentSide == 1; ++frame) {
    // A shot is recognised by a new sound in this frame whose number is 1, the release sound of
    // weapon 900. The count has to be taken before the frame is played.
    const std::size_t sounds = s.t.platform.playedSounds().size();
    playFrame(s.t);
    setMouse(s.t, 600, 400, true);  // the input step polled; keep holding
    if (s.t.platform.playedSounds().size() > sounds && s.t.platform.playedSounds().back().first == 1)
      releaseFrames.push_back(frame);
  }
  // 64 points pay for 8 shots; the eighth takes the last point and the turn
  // ends before it leaves.
  ASSERT_EQ(releaseFrames.size(), 7u);
  EXPECT_EQ(releaseFrames.front(), 10);  // frames 16 .. 25 after the command
  for (std::size_t i = 1; i < releaseFrames.size(); ++i) EXPECT_EQ(releaseFrames[i] - releaseFrames[i - 1], 5);
  EXPECT_EQ(s.t.game.currentSide, 2);
  EXPECT_EQ(s.side().ammo[0], 9999) << "weapon 900 spends no ammunition here";
}

// Which creature frames release the weapon in hand, told by the release sound.
TEST(UnitCommands, ReleaseFramesAndSoundsPerWeapon) {
  struct Case {
    int weapon, sound, first, last;  // released at frames first..last
  };
  // A weapon that releases nothing has the range 0 to -1, which leaves the expected list empty;
  // its sound value is then not compared.
  for (Case c : {Case{900, 1, 25, 25}, Case{902, 3, 25, 25}, Case{903, 1, 22, 47}, Case{904, 4, 25, 25},
                 Case{905, 3, 71, 71}, Case{906, 3, 25, 25}, Case{907, 3, 71, 71}, Case{908, 3, 25, 25},
                 Case{909, 4, 25, 25}, Case{914, 4, 25, 25}, Case{910, -1, 0, -1}, Case{912, -1, 0, -1}}) {
    TestGame t;
    startActiveTurn(t);
    Unit u = addUnit(t, 264, kStandY, 1);
    t.game.selectedWeapon = c.weapon;
    std::vector<int> released;
    for (int f = 0; f <= 140; ++f) {
      // The frame is set by hand and no command is given, so the release depends on the weapon and
      // the creature's frame alone. The creature is made the world's current object before each
      // direct call to unitStep, as a world pass would have it.
      u.creature.animFrame = static_cast<i16>(f);
      const std::size_t before = t.platform.playedSounds().size();
      makeCurrent(t, u.creature);
      unitStep(t.game, u.creature);
      if (t.platform.playedSounds().size() > before) {
        EXPECT_EQ(t.platform.playedSounds().back().first, c.sound) << c.weapon;
        released.push_back(f);
      }
    }
    std::vector<int> expected;
    for (int f = c.first; f <= c.last; ++f) expected.push_back(f);
    // 903 goes on through the later shot frames but never in hurt (48..63) or death frames.
    if (c.weapon == 903)
      for (int f = 64; f < 128; ++f) expected.push_back(f);
    EXPECT_EQ(released, expected) << "weapon " << c.weapon;
  }
}

// Without armour the heal adds 20, so 30 becomes 50, while 50 stops at 64 instead of reaching 70.
// Armour 1 cuts the gain to 10, and armour 3 with a counter of 2 cuts it to 5. The heal that hits
// 64 costs neither points nor ammunition and shows the refusal icon although health rises, yet it
// starts the cooldown like the others.
TEST(UnitCommands, HealAmounts) {
  struct Case {
    int health, armour, armourCounter;
    int healed;
    bool charged;
  };
  for (Case c :
       {Case{30, 0, 0, 50, true}, Case{50, 0, 0, 64, false}, Case{30, 1, 0, 40, true}, Case{30, 3, 2, 35, true}}) {
    CommandScene s(912, 3);
    s.unit.creature.health = static_cast<i16>(c.health);
    s.unit.creature.armour = static_cast<i16>(c.armour);
    s.unit.creature.armourCounter = static_cast<i16>(c.armourCounter);
    unitCommandStep(s.t.game);
    EXPECT_EQ(s.unit.creature.health, c.healed) << "from " << c.health << " armour " << c.armour;
    EXPECT_EQ(s.unit.body.animFrame, 0);
    EXPECT_EQ(s.t.game.healCooldown, 20);
    if (c.charged) {
      EXPECT_EQ(s.t.game.pendingCost, 10);
      EXPECT_EQ(s.t.game.selectedAmmo, 2);
      EXPECT_EQ(s.side().ammo[0], 2);
      ASSERT_EQ(s.t.game.bursts.count(), 375u);
      EXPECT_EQ(s.t.game.bursts.front().imageBase, 913);
    } else {
      EXPECT_EQ(s.t.game.pendingCost, 0);
      EXPECT_EQ(s.t.game.selectedAmmo, 3);
      EXPECT_EQ(s.unit.creature.emoteQuad, kEmoteRefused);
      EXPECT_EQ(s.t.game.bursts.count(), 0u);
    }
  }
}

// One point would not cover the price of 10 under the limit used for shots, but the heal goes
// ahead and the full 10 is still charged.
TEST(UnitCommands, HealIsNotRefusedForLackOfPoints) {
  CommandScene s(912);
  s.side().actionPoints = 1;
  s.unit.creature.health = 30;
  unitCommandStep(s.t.game);
  EXPECT_EQ(s.unit.creature.health, 50);
  EXPECT_EQ(s.t.game.pendingCost, 10);
}

// The first heal sets the cooldown to 20. After 19 count-downs it is 1 and still blocks; the
// twentieth brings it to 0 and the held button heals again, from 30 to 50. The command step must
// not count down itself, or the second heal would come early.
TEST(UnitCommands, SecondHealWaitsForTheCooldown) {
  CommandScene s(912, 5);
  s.unit.creature.health = 10;
  unitCommandStep(s.t.game);
  ASSERT_EQ(s.unit.creature.health, 30);
  for (int frame = 1; frame < 20; ++frame) {
    --s.t.game.healCooldown;  // the main loop's count-down
    unitCommandStep(s.t.game);
    ASSERT_EQ(s.unit.creature.health, 30) << "frame " << frame;
  }
  --s.t.game.healCooldown;
  unitCommandStep(s.t.game);
  EXPECT_EQ(s.unit.creature.health, 50);
}

// The cooldown starts even though nothing is healed or charged, so it cannot be read as a sign
// that a heal took place.
TEST(UnitCommands, DeadCreatureIsNotHealed) {
  CommandScene s(912);
  s.unit.creature.health = 0;
  s.unit.creature.lifeState = kDeadState;
  unitCommandStep(s.t.game);
  EXPECT_EQ(s.unit.creature.health, 0);
  EXPECT_EQ(s.t.game.healCooldown, 20);
  EXPECT_EQ(s.t.game.pendingCost, 0);
}

// A block costs 10 and the limit is points plus one here, so 9 points just suffice and 8 do not.
// The command only arms the builder; the unit step places the block and charges for it.
TEST(UnitCommands, BuilderIsArmedOnlyWhenTheSideCanPayForABlock) {
  for (int points : {8, 9}) {
    CommandScene s(910);
    s.side().actionPoints = static_cast<i16>(points);
    unitCommandStep(s.t.game);
    EXPECT_EQ(s.t.game.buildState, points == 9 ? 1 : 0) << points << " points";
    EXPECT_EQ(s.unit.creature.emoteQuad, points == 9 ? 0 : kEmoteRefused);
    EXPECT_EQ(s.t.game.pendingCost, 0) << "the block is charged when it is placed";
  }
}

// The creature stands at (240, 389); the floor (type 10, row 480) runs from
// x 192 to 336 and a crystal lies in cell (288, 336).
TEST(UnitCommands, BlockGoesOnlyIntoAFreeCellNearTheCreature) {
  struct Case {
    int cx, cy;
    bool placed;
  };
  // Reach is judged per axis, not by straight distance: (144, 480) is 96 across and 91 down from
  // the creature and is accepted, while (240, 288) is refused for being 101 up. Cells 144 away
  // across are refused too. (240, 480) and (288, 336) are in reach but taken by the floor and the
  // crystal, whereas the cell (240, 432), next to the creature's own position, counts as free.
  for (Case c : {Case{144, 432, true}, Case{96, 432, false}, Case{336, 432, true}, Case{384, 432, false},
                 Case{240, 336, true}, Case{240, 288, false}, Case{144, 480, true}, Case{144, 528, false},
                 Case{240, 480, false}, Case{288, 336, false}, Case{240, 432, true}}) {
    TestGame t;
    startActiveTurn(t);
    addFloor(t, 192, 336);
    t.add(type::kCrystal, 288, 336);
    Unit u = addUnit(t, 264, kStandY, 1);
    moveFrames(t, 2);
    // The distances in the table hold only for this resting position, so it is checked before
    // anything else.
    ASSERT_EQ(u.creature.x, 240);
    ASSERT_EQ(u.creature.y, 389);
    t.game.selectedWeapon = 910;
    t.game.selectedAmmo = 4;
    t.game.findSide(1)->ammo[0] = 4;
    t.game.buildState = 1;
    // The pointer is put inside the cell, on its last row, to show that the position is rounded
    // down to the 48-pixel grid: 432 + 47 = 479 still belongs to row 432.
    setMouse(t, c.cx + 10, c.cy + 47);
    const std::size_t before = t.game.world.count();
    makeCurrent(t, u.creature);
    unitStep(t.game, u.creature);
    ASSERT_TRUE(t.game.world.hasCurrent());
    EXPECT_EQ(&t.game.world.current(), &u.creature) << "the world pass goes on from the creature";
    // The builder is disarmed whether or not the block was placed, so a bad cell needs a new
    // command.
    EXPECT_EQ(t.game.buildState, 0);
    if (c.placed) {
      ASSERT_EQ(t.game.world.count(), before + 2) << c.cx << "," << c.cy;
      // The block is appended first and its floor marker second, so they are read backwards from
      // the end of the world.
      auto marker = std::prev(t.game.world.end());
      auto block = std::prev(marker);
      EXPECT_EQ(block->type, type::kBrick);
      EXPECT_EQ(block->x, c.cx);
      EXPECT_EQ(block->y, c.cy);
      EXPECT_EQ(marker->type, type::kFloorMarker);
      EXPECT_EQ(marker->x, c.cx);
      EXPECT_EQ(marker->y, c.cy);
      EXPECT_EQ(t.game.pendingCost, 10);
      EXPECT_EQ(t.game.selectedAmmo, 3);
    } else {
      EXPECT_EQ(t.game.world.count(), before) << c.cx << "," << c.cy;
      EXPECT_EQ(t.game.selectedAmmo, 4);
    }
  }
}

TEST(UnitCommands, BlockIsPlacedInTheFrameAfterTheCommandAndCarriesBodies) {
  CommandScene s(910);
  // This cell is 96 to the right of a creature at x 240, the farthest column accepted in the
  // placement test.
  setMouse(s.t, 336 + 5, 432 + 5, true);
  const std::size_t before = s.t.game.world.count();
  unitCommandStep(s.t.game);
  ASSERT_EQ(s.t.game.buildState, 1);
  EXPECT_EQ(s.t.game.world.count(), before);
  worldPass(s.t.game, unitStep, drawUnit);
  EXPECT_EQ(s.t.game.world.count(), before + 2);
  EXPECT_EQ(s.t.game.buildState, 0);
  // The new block is a wall for walking.
  s.unit.body.targetX = 600;
  moveFrames(s.t, 60);
  // The body heads for 600 but stops at 288, one cell short of the block's left edge at 336.
  EXPECT_EQ(s.unit.body.x, 336 - 48);
}

TEST(UnitCommands, DeadCreatureOfTheCurrentSideEndsTheTurnAtOnce) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 480);
  Unit dead = addUnit(t, 96, kStandY, 1);
  Unit other = addUnit(t, 384, kStandY, 2);
  dead.creature.lifeState = kDeadState;
  dead.creature.animFrame = 131;
  moveFrames(t, 1);
  worldPass(t.game, unitStep, drawUnit);
  EXPECT_EQ(t.game.currentSide, 2);
  // The new turn begins locked, and a non-zero lock makes the command step do nothing.
  EXPECT_EQ(t.game.turnStartLock, 10);
  (void)other;
}

TEST(UnitCommands, UnitStepSetsTheCameraTargetForTheCurrentSideOnly) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 960);
  Unit a = addUnit(t, 264, kStandY, 1);
  Unit b = addUnit(t, 600, kStandY, 2);
  moveFrames(t, 1);
  worldPass(t.game, unitStep, drawUnit);
  // The target is the middle of the 800 by 600 surface minus the creature's position and a further
  // 48. A creature at (240, 389) would give 112 and -137. The second unit is stepped in the same
  // pass and must leave these values alone.
  EXPECT_EQ(t.game.cameraTargetX, 400 - a.creature.x - 48);
  EXPECT_EQ(t.game.cameraTargetY, 300 - a.creature.y - 48);
  (void)b;
}

TEST(UnitCommands, StatusIconStaysFiftyFramesThenFades) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 480);
  Unit u = addUnit(t, 264, kStandY, 1);
  showEmote(u.creature, kEmotePickUp);
  std::vector<int> alpha;
  for (int frame = 1; frame <= 80; ++frame) {
    makeCurrent(t, u.creature);
    unitStep(t.game, u.creature);
    alpha.push_back(u.creature.emoteAlpha);
  }
  // Index i holds the value after frame i + 1. The opacity loses 12 a frame from frame 50 on:
  // after 21 losses, at frame 70, it is 255 - 252 = 3, and after 31, at frame 80, it is -117.
  // Nothing clamps it at 0.
  EXPECT_EQ(alpha[48], 255);  // frame 49
  EXPECT_EQ(alpha[49], 243);  // frame 50: the delay is over
  EXPECT_EQ(alpha[69], 3);    // no longer drawn from here
  EXPECT_EQ(alpha[70], -9);
  EXPECT_EQ(alpha[79], -117);  // it goes on falling, undrawn
}

TEST(UnitCommands, StatusIconOpacityHoldsAtTheBottomOfItsRange) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 480);
  Unit u = addUnit(t, 264, kStandY, 1);
  // The fall by 12 must not overflow the signed value. From INT32_MIN + 12 it lands exactly on the
  // minimum; from INT32_MIN + 11 there is no room for a full step, so the value stays as it is.
  // The delay is 0 so that the fade acts at once.
  for (int start : {INT32_MIN + 12, INT32_MIN + 11, INT32_MIN}) {
    u.creature.emoteAlpha = start;
    u.creature.emoteDelay = 0;
    makeCurrent(t, u.creature);
    unitStep(t.game, u.creature);
    EXPECT_EQ(u.creature.emoteAlpha, start == INT32_MIN + 12 ? INT32_MIN : start) << start;
  }
}

}  // namespace
}  // namespace dedaru::testing
