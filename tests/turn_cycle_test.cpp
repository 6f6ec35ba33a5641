// The turn cycle and the input step: scrolling and camera following, Enter,
// the turn-start click, move orders, the action-tick budget, the rotation of
// turns and the recovery at each end of turn, and the pass-turn question.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/test_game.h"
#include "support/unit_fixture.h"
#include "turns/turns.h"

namespace dedaru {
namespace {

using testing::TestGame;
using Kind = ScriptEvent::Kind;

// A game in the middle of side 1's turn: unlocked, camera at rest, one unit
// per side standing on flat ground.
struct TurnGame : TestGame {
  TurnGame() {
    game.pausedFlag = 0;
    game.turnStartLock = 0;
    game.cameraTravelling = 0;
    for (int side = 1; side <= 3; ++side) addUnit(side, 96 * side, 480);
  }

  // A creature and, right after it in the list, its body.
  WorldObject& addUnit(int side, int x, int y) {
    WorldObject& creature = add(type::kCreature, x - 24, y - 44, side);
    creature.health = 64;
    creature.name = "Unit";
    WorldObject& body = add(type::kBody, x, y, side);
    body.targetX = body.x;
    body.walkStep = 3;
    return body;
  }

  WorldObject& bodyOf(int side) {
    for (WorldObject& o : game.world)
      if (o.type == type::kBody && o.owner == side) return o;
    throw std::logic_error("no body");
  }
  WorldObject& creatureOf(int side) {
    for (WorldObject& o : game.world)
      if (o.type == type::kCreature && o.owner == side) return o;
    throw std::logic_error("no creature");
  }
  Side& side(int id) { return *game.findSide(id); }

  // Plays the scripted input, then takes the first pass so that the events of
  // pass 1 are in effect; later passes come with advance().
  void play(std::vector<ScriptEvent> events) {
    platform.setScript(std::move(events));
    advance();
  }
  void advance() { platform.waitWindowEvent(); }
  void inputSteps(int frames) {
    for (int i = 0; i < frames; ++i) inputStep(game);
  }
};

ScriptEvent key(int pass, int code, bool down = true) { return {pass, Kind::Key, code, down ? 1 : 0}; }
ScriptEvent mouse(int pass, int x, int y) { return {pass, Kind::Mouse, x, y}; }
ScriptEvent leftButton(int pass, bool down) { return {pass, Kind::Button, kMouseLeft, down ? 1 : 0}; }

// --- scrolling and the camera ---------------------------------------------------

struct ScrollCase {
  int scanCode;
  int stopX;
  int stopY;
};

class ArrowKeyLimits : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ArrowKeyLimits, HeldKeyStopsAtItsLimit) {
  TurnGame t;
  t.play({key(1, GetParam().scanCode)});
  t.inputSteps(200);
  EXPECT_EQ(t.game.cameraX, GetParam().stopX);
  EXPECT_EQ(t.game.cameraY, GetParam().stopY);
}

// Right takes its last step from -1040 (still above -1048), Down from -1216.
INSTANTIATE_TEST_SUITE_P(
    TurnCycle, ArrowKeyLimits,
    ::testing::Values(ScrollCase{kKeyRight, -1056, 0}, ScrollCase{kKeyDown, 0, -1232}, ScrollCase{kKeyLeft, 128, 0},
                      ScrollCase{kKeyUp, 0, 0}),
    [](const auto& info) {
      const int key = info.param.scanCode;
      return std::string(key == kKeyRight ? "Right" : key == kKeyDown ? "Down" : key == kKeyLeft ? "Left" : "Up");
    });

TEST(TurnCycle, KeysAreIgnoredWhileTheCameraTravelsOrTheUnitWalks) {
  TurnGame t;
  t.play({key(1, kKeyLeft), key(1, kKeyEnter)});
  t.game.cameraTravelling = 1;
  t.game.cameraTargetX = t.game.cameraTargetY = 0;
  t.game.cameraX = -10;  // same cell as the target: arrives in the following step
  t.inputSteps(1);
  EXPECT_EQ(t.game.cameraX, 0);
  EXPECT_EQ(t.game.currentSide, 1);

  t.bodyOf(1).targetX = t.bodyOf(1).x + 30;
  t.inputSteps(1);
  EXPECT_EQ(t.game.manualScroll, 0);
  EXPECT_EQ(t.game.currentSide, 1);
}

struct FollowCase {
  int targetX;
  int targetY;
  int framesToLock;  // following steps until the camera sits on the target
};

class CameraFollowing : public ::testing::TestWithParam<FollowCase> {};

// From (0, 0): the two horizontal neighbour cells cost one more 32-pixel step;
// the same cell, the cells above and below and the diagonals lock at once.
TEST_P(CameraFollowing, LocksOnceTheTargetCellIsReached) {
  TurnGame t;
  const FollowCase c = GetParam();
  t.game.cameraTravelling = 1;
  t.game.cameraTargetX = c.targetX;
  t.game.cameraTargetY = c.targetY;
  for (int frame = 1; frame < c.framesToLock; ++frame) {
    followCamera(t.game);
    EXPECT_EQ(t.game.cameraTravelling, 1) << "frame " << frame;
    EXPECT_EQ(t.game.cameraX, (c.targetX < 0 ? -32 : 32) * frame);
  }
  followCamera(t.game);
  EXPECT_EQ(t.game.cameraTravelling, 0);
  EXPECT_EQ(t.game.cameraX, c.targetX);
  EXPECT_EQ(t.game.cameraY, c.targetY);
}

INSTANTIATE_TEST_SUITE_P(TurnCycle, CameraFollowing,
                         ::testing::Values(FollowCase{-10, -10, 1},  // same cell
                                           FollowCase{0, -40, 1},    // the cell below
                                           FollowCase{-40, -40, 1},  // diagonal
                                           FollowCase{40, -40, 1},   // diagonal
                                           FollowCase{-40, 0, 2},    // left neighbour
                                           FollowCase{40, 0, 2},     // right neighbour
                                           FollowCase{-100, 0, 4}),  // three cells away
                         [](const auto& info) {
                           return testing::caseName({{"TargetX", info.param.targetX}, {"Y", info.param.targetY}});
                         });

TEST(TurnCycle, FollowingStopsAtItsOwnLimitsButALockedCameraDoesNot) {
  TurnGame t;
  t.game.cameraTravelling = 1;
  t.game.cameraTargetX = -3000;
  t.game.cameraTargetY = -3000;
  for (int i = 0; i < 200; ++i) followCamera(t.game);
  EXPECT_EQ(t.game.cameraTravelling, 1);
  EXPECT_EQ(t.game.cameraX, -2368);  // last step from -2336, still above -2350
  EXPECT_EQ(t.game.cameraY, -2208);
  t.game.cameraTravelling = 0;
  followCamera(t.game);
  EXPECT_EQ(t.game.cameraX, -3000);
  EXPECT_EQ(t.game.cameraY, -3000);
}

TEST(TurnCycle, SpaceJumpsEveryRestingBodyOfTheSideAndShowsTheUnit) {
  TurnGame t;
  t.side(1).jumpStat = 6;
  WorldObject& second = t.addUnit(1, 900, 480);
  second.vertCounter = 20;  // already in the air
  t.game.cameraTargetX = -300;
  t.game.cameraTargetY = -200;
  t.game.turnStartLock = 5;  // Space works in every state
  t.game.manualScroll = 1;   // and moves a scrolled view back onto the unit
  t.play({key(1, kKeySpace)});
  t.inputSteps(1);
  EXPECT_EQ(t.bodyOf(1).vertCounter, 82);
  EXPECT_EQ(second.vertCounter, 20);
  EXPECT_EQ(t.bodyOf(2).vertCounter, 0);
  EXPECT_EQ(t.game.cameraX, -300);
  EXPECT_EQ(t.game.cameraY, -200);
}

TEST(TurnCycle, EscPausesAndEndsTheStep) {
  TurnGame t;
  t.play({key(1, kKeyEsc), mouse(1, 400, 300)});
  t.inputSteps(1);
  EXPECT_EQ(t.game.pausedFlag, 1);
  EXPECT_EQ(t.game.mouseScreenX, 0);  // the pointer was not read
}

// --- Enter and the turn-start click ---------------------------------------------

struct EnterCase {
  const char* name;
  int turnStartLock;
  int skillChoiceOpen;
  int passDialogOpen;
  bool endsTurn;
};

class EnterKey : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKey, EndsTheTurnOnlyInAnUnlockedTurnWithoutSkillChoice) {
  TurnGame t;
  const EnterCase c = GetParam();
  t.game.turnStartLock = c.turnStartLock;
  t.game.skillChoiceOpen = c.skillChoiceOpen;
  t.game.passDialogOpen = c.passDialogOpen;
  t.play({key(1, kKeyEnter)});
  t.inputSteps(1);
  EXPECT_EQ(t.game.currentSide, c.endsTurn ? 2 : 1);
  if (c.endsTurn) {
    EXPECT_EQ(t.game.passDialogOpen, 0);
    EXPECT_EQ(t.game.turnStartLock, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(TurnCycle, EnterKey,
                         ::testing::Values(EnterCase{"active", 0, 0, 0, true},
                                           EnterCase{"passQuestionOpen", 0, 0, 1, true},
                                           EnterCase{"bannerShowing", 10, 0, 0, false},
                                           EnterCase{"waitingForTheClick", 1, 0, 0, false},
                                           EnterCase{"skillChoiceOpen", 0, 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnCycle, TurnStartLockCountsDownThenTheClickUnlocksTheTurn) {
  TurnGame t;
  t.game.turnStartLock = 10;
  t.game.cameraTravelling = 1;
  t.game.cameraTargetX = -2000;  // far away: still travelling at the click
  t.play({mouse(1, 400, 300), leftButton(2, true), mouse(3, 500, 300), leftButton(4, false)});
  t.inputSteps(9);
  EXPECT_EQ(t.game.turnStartLock, 1);
  t.inputSteps(5);
  EXPECT_EQ(t.game.turnStartLock, 1);  // waits for the click
  EXPECT_EQ(t.game.cameraTravelling, 1);

  t.advance();  // the press
  const int targetBefore = t.bodyOf(1).targetX;
  t.inputSteps(1);
  EXPECT_EQ(t.game.turnStartLock, 0);
  EXPECT_EQ(t.game.cameraTravelling, 0);
  EXPECT_EQ(t.bodyOf(1).targetX, targetBefore);  // the click starts the turn, it is no move order
  t.platform.pollMouse();
  EXPECT_FALSE(t.platform.mouseButton(kMouseLeft));  // the wait lasted until the release
  t.inputSteps(1);
  EXPECT_EQ(t.game.cameraX, -2000);  // the next step locks onto the creature
}

// --- move orders ------------------------------------------------------------------

struct MoveCase {
  int cameraX;
  int mouseX;
  int mouseY;
  int expectedTarget;  // INT32_MIN: no order
};

class MoveOrder : public ::testing::TestWithParam<MoveCase> {};

// World x = mouse x - cameraX, truncated toward zero onto the body's 3-pixel grid.
TEST_P(MoveOrder, TargetsThePointerOnTheWalkingGrid) {
  TurnGame t;
  const MoveCase c = GetParam();
  t.game.cameraX = t.game.cameraTargetX = c.cameraX;
  const int before = t.bodyOf(1).targetX;
  t.play({mouse(1, c.mouseX, c.mouseY), leftButton(1, true)});
  t.inputSteps(1);
  EXPECT_EQ(t.bodyOf(1).targetX, c.expectedTarget == INT32_MIN ? before : c.expectedTarget);
  EXPECT_EQ(t.bodyOf(2).targetX, t.bodyOf(2).x);
}

INSTANTIATE_TEST_SUITE_P(TurnCycle, MoveOrder,
                         ::testing::Values(MoveCase{0, 400, 300, 399}, MoveCase{-500, 400, 300, 900},
                                           MoveCase{200, 52, 300, -147},  // -148 toward zero, not -150
                                           MoveCase{200, 50, 300, -150},
                                           MoveCase{0, 100, 550, INT32_MIN},  // on the board
                                           MoveCase{0, 339, 477, INT32_MIN},  // the board's last pixel
                                           MoveCase{0, 340, 550, 339},        // right of the board
                                           MoveCase{0, 100, 476, 99}),        // above the board
                         [](const auto& info) {
                           return testing::caseName({{"CameraX", info.param.cameraX},
                                                     {"MouseX", info.param.mouseX},
                                                     {"Y", info.param.mouseY}});
                         });

TEST(TurnCycle, NoMoveOrderWhileLockedTravellingOrAsked) {
  for (int blocker = 0; blocker < 3; ++blocker) {
    TurnGame t;
    if (blocker == 0) {
      t.game.cameraTravelling = 1;
      t.game.cameraTargetX = -2000;  // far off: the camera is still on its way
    }
    if (blocker == 1) t.game.passDialogOpen = 1;
    if (blocker == 2) t.game.skillChoiceOpen = 1;
    t.play({mouse(1, 400, 100), leftButton(1, true), leftButton(2, false)});
    t.inputSteps(1);
    EXPECT_EQ(t.bodyOf(1).targetX, t.bodyOf(1).x) << "blocker " << blocker;
  }
}

// --- the action-tick budget -------------------------------------------------------

struct CostCase {
  const char* name;
  int points;
  int ticks;
  int ticksPerPoint;
  int cost;
  int expectPoints;
  int expectTicks;
  bool endsTurn;
};

class SpendPendingCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(SpendPendingCost, ChargesTicksAndEndsTheTurnWithTheLastPoint) {
  TurnGame t;
  const CostCase c = GetParam();
  Side& side = t.side(1);
  side.actionPoints = static_cast<i16>(c.points);
  side.actionTicks = static_cast<i16>(c.ticks);
  side.ticksPerPoint = static_cast<i16>(c.ticksPerPoint);
  t.game.sides.select(0);
  t.game.pendingCost = c.cost;
  spendPendingCost(t.game);
  EXPECT_EQ(t.game.pendingCost, 0);
  EXPECT_EQ(t.game.currentSide, c.endsTurn ? 2 : 1);
  EXPECT_EQ(side.actionPoints, c.expectPoints);  // an ended turn restores the points
  EXPECT_EQ(side.actionTicks, c.expectTicks);
}

INSTANTIATE_TEST_SUITE_P(TurnCycle, SpendPendingCost,
                         ::testing::Values(CostCase{"shot", 64, 1, 1, 8, 56, 1, false},
                                           CostCase{"zeroCostsOneTick", 64, 1, 1, 0, 63, 1, false},
                                           CostCase{"lastPointEndsTheTurn", 10, 1, 1, 10, 64, 1, true},
                                           CostCase{"restIsDropped", 10, 1, 1, 11, 64, 1, true},
                                           CostCase{"longerPoints", 64, 4, 4, 10, 62, 2, false},
                                           CostCase{"partOfAPoint", 64, 4, 4, 3, 64, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnCycle, ExtraTicksLengthenEachNewPoint) {
  TurnGame t;
  Side& side = t.side(1);
  side.extraTicks = 5;
  t.game.sides.select(0);
  int points = side.actionPoints;
  bool longer = false;
  for (int i = 0; i < 40; ++i) {
    t.game.pendingCost = 1;
    spendPendingCost(t.game);
    if (side.actionPoints != points) {
      EXPECT_GE(side.actionTicks, 1);
      EXPECT_LE(side.actionTicks, 6);
      longer = longer || side.actionTicks > 1;
      points = side.actionPoints;
    }
  }
  EXPECT_TRUE(longer);
  EXPECT_GT(side.actionPoints, 64 - 40);
}

TEST(TurnCycle, SpendPendingCostWithoutASelectedSideChargesNobody) {
  TurnGame t;
  t.game.sides.rewind();
  t.game.pendingCost = 5;
  spendPendingCost(t.game);
  EXPECT_EQ(t.game.pendingCost, 0);
  for (const Side& side : t.game.sides) EXPECT_EQ(side.actionPoints, 64);
}

// --- ending a turn ------------------------------------------------------------------

TEST(TurnCycle, TurnsRotateOneTwoThreeOne) {
  TurnGame t;
  std::vector<int> order;
  for (int i = 0; i < 7; ++i) {
    endTurn(t.game);
    order.push_back(t.game.currentSide);
  }
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 2, 3, 1, 2}));
}

TEST(TurnCycle, EndTurnRestoresPointsStopsUnitsAndStartsTheNextTurn) {
  TurnGame t;
  t.game.sides.select(0);
  t.side(1).actionPoints = 3;
  t.side(2).actionPoints = 5;  // not the side whose turn ends
  WorldObject& body = t.bodyOf(1);
  body.targetX = body.x + 60;
  body.animFrame = 22;
  WorldObject& dead = t.creatureOf(2);
  dead.animFrame = 131;
  t.game.manualScroll = 1;
  t.game.weaponReloadFrames = 2;
  t.game.cameraTargetX = -300;
  t.game.hudArtifact1 = 978;

  endTurn(t.game);

  EXPECT_EQ(t.side(1).actionPoints, 64);
  EXPECT_EQ(t.side(2).actionPoints, 5);
  EXPECT_EQ(body.targetX, body.x);
  EXPECT_EQ(body.animFrame, 0);
  EXPECT_EQ(dead.animFrame, 131);
  EXPECT_EQ(t.game.currentSide, 2);
  EXPECT_EQ(t.game.sidesLeftInRound, 2);
  EXPECT_EQ(t.game.manualScroll, 0);
  EXPECT_EQ(t.game.weaponReloadFrames, 0);
  EXPECT_EQ(t.game.hudArtifact1, 0);
  EXPECT_EQ(t.game.cameraTravelling, 1);
  EXPECT_EQ(t.game.cameraTargetX, 0);
  EXPECT_EQ(t.game.cameraTargetY, 0);
  EXPECT_EQ(t.game.turnStartLock, 10);
}

TEST(TurnCycle, EndTurnWithoutASelectedSideStillPassesTheTurn) {
  TurnGame t;
  t.game.sides.rewind();
  t.side(3).actionPoints = 5;
  endTurn(t.game);
  EXPECT_EQ(t.game.currentSide, 2);
  EXPECT_EQ(t.side(3).actionPoints, 5);
}

struct RecoveryCase {
  int health;
  int regeneration;
  int expected;
};

class Regeneration : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(Regeneration, AddsTheSidesRegenerationUpTo64) {
  TurnGame t;
  t.side(2).regeneration = static_cast<i16>(GetParam().regeneration);
  t.creatureOf(2).health = static_cast<i16>(GetParam().health);
  turnEndRecovery(t.game);
  EXPECT_EQ(t.creatureOf(2).health, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TurnCycle, Regeneration,
    ::testing::Values(RecoveryCase{60, 8, 64}, RecoveryCase{50, 3, 53}, RecoveryCase{64, 3, 64},
                      RecoveryCase{0, 8, 0}),  // the dead are not healed
    [](const auto& info) {
      return testing::caseName({{"Health", info.param.health}, {"Regeneration", info.param.regeneration}});
    });

TEST(TurnCycle, AmmunitionCrateAddsAtMostOneRoundPerCreatureAndNeverToSlotZero) {
  TurnGame t;
  Side& side = t.side(2);
  side.artifactSlots[3] = 980;
  t.addUnit(2, 700, 480);  // a second creature of the side recovers separately
  for (Side& s : t.game.sides)
    for (int slot = 0; slot < 8; ++slot) s.ammo[slot] = 50;
  int grown = 0;
  for (int round = 0; round < 400; ++round) {
    const int before = std::accumulate(std::begin(side.ammo), std::end(side.ammo), 0);
    turnEndRecovery(t.game);
    const int gain = std::accumulate(std::begin(side.ammo), std::end(side.ammo), 0) - before;
    EXPECT_GE(gain, 0);
    EXPECT_LE(gain, 2);
    grown += gain;
  }
  EXPECT_EQ(side.ammo[0], 50);
  EXPECT_GT(grown, 0);
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(t.side(1).ammo[slot], 50);  // no crate, no trickle
}

TEST(TurnCycle, AmmunitionCrateSkipsEmptyWeaponSlots) {
  TurnGame t;
  Side& side = t.side(2);
  side.artifactSlots[0] = 980;
  for (int slot = 1; slot < 7; ++slot) {
    side.weaponSlots[slot] = 0;
    side.ammo[slot] = 0;
  }
  side.ammo[7] = 0;
  for (int round = 0; round < 300; ++round) turnEndRecovery(t.game);
  for (int slot = 1; slot < 7; ++slot) EXPECT_EQ(side.ammo[slot], 0);
  EXPECT_GT(side.ammo[7], 0);
}

// --- whole frames -----------------------------------------------------------------

// A unit per side on one long floor, side 1 in an active turn, run frame by frame.
struct FrameGame : TurnGame {
  FrameGame() {
    game.world.clear();
    testing::addFloor(*this, 48, 1440);
    for (int side = 1; side <= 3; ++side) testing::addUnit(*this, 300 * side, testing::kStandY, side);
    for (Side& s : game.sides)
      for (i16& slot : s.artifactSlots) slot = 0;  // no jumps or bonuses in the way
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      advance();
      frameSchedule(game);
    }
  }
};

TEST(TurnCycle, SideWithADeadCreatureLosesItsTurnInItsFirstFrame) {
  FrameGame t;
  t.creatureOf(2).lifeState = kDeadState;
  t.creatureOf(2).animFrame = 131;
  t.play({key(1, kKeyEnter), key(2, kKeyEnter, false)});
  frameSchedule(t.game);
  EXPECT_EQ(t.game.currentSide, 2);
  t.frames(1);
  EXPECT_EQ(t.game.currentSide, 3);
  EXPECT_EQ(t.game.turnStartLock, 9);  // side 3's banner frames have begun
  t.frames(30);
  EXPECT_EQ(t.game.currentSide, 3);  // side 3's creature lives: its turn waits for the click
}

// The world pass meets the dead creatures in list order, so one frame ends the
// turns of sides 1, 2 and 3 in a row; every frame starts side 1's turn afresh.
TEST(TurnCycle, WithEveryCreatureDeadEveryFrameEndsEveryTurn) {
  FrameGame t;
  for (WorldObject& o : t.game.world)
    if (o.type == type::kCreature) o.lifeState = kDeadState;
  t.game.sides.select(0);
  for (int i = 0; i < 5; ++i) {
    t.side(1).actionPoints = 7;
    t.frames(1);
    EXPECT_EQ(t.game.currentSide, 1);
    EXPECT_EQ(t.game.sidesLeftInRound, 3);
    EXPECT_EQ(t.game.turnStartLock, 9);  // restarted by the world pass, counted once by the input step
    EXPECT_EQ(t.side(1).actionPoints, 64);
  }
}

TEST(TurnCycle, LastPointSpentWalkingEndsTheTurnAndStopsTheBody) {
  FrameGame t;
  t.side(1).actionPoints = 3;
  const int start = t.bodyOf(1).x;
  t.play({mouse(1, 700, 300), leftButton(1, true), leftButton(2, false)});
  frameSchedule(t.game);
  ASSERT_GT(t.bodyOf(1).targetX, start);
  int frame = 0;
  while (t.game.currentSide == 1 && frame++ < 100) t.frames(1);
  EXPECT_EQ(t.game.currentSide, 2);
  EXPECT_GT(t.bodyOf(1).x, start);
  EXPECT_EQ(t.bodyOf(1).targetX, t.bodyOf(1).x);
  EXPECT_EQ(t.side(1).actionPoints, 64);
  const int stoppedAt = t.bodyOf(1).x;
  t.frames(5);
  EXPECT_EQ(t.bodyOf(1).x, stoppedAt);
}

TEST(TurnCycle, ScrolledViewStaysUntilTheNextMoveOrder) {
  FrameGame t;
  t.play({mouse(1, 600, 300), key(1, kKeyLeft), key(4, kKeyLeft, false), leftButton(8, true), leftButton(9, false)});
  frameSchedule(t.game);
  t.frames(6);
  EXPECT_EQ(t.game.manualScroll, 1);
  EXPECT_EQ(t.game.cameraX, 48);  // three scroll steps, then left where it was put
  EXPECT_NE(t.game.cameraTargetX, 48);
  t.frames(1);  // the move order
  EXPECT_EQ(t.bodyOf(1).targetX, 552);
  t.frames(1);  // the body follows it: following takes the view back
  EXPECT_EQ(t.game.manualScroll, 0);
  EXPECT_EQ(t.game.cameraX, t.game.cameraTargetX);
}

TEST(TurnCycle, MoveOrderForABodyWithoutAWalkingStepHasNoGrid) {
  TurnGame t;
  t.bodyOf(1).walkStep = 0;
  t.play({mouse(1, 401, 300), leftButton(1, true)});
  t.inputSteps(1);
  EXPECT_EQ(t.bodyOf(1).targetX, 401);
}

// --- the pass-turn question -----------------------------------------------------------

struct AnswerCase {
  const char* name;
  int pressX;
  int pressY;
  bool staysOpen;
  bool endsTurn;
};

class PassQuestion : public ::testing::TestWithParam<AnswerCase> {};

// The press decides, wherever the button is released.
TEST_P(PassQuestion, TakesTheAnswerUnderThePress) {
  TurnGame t;
  const AnswerCase c = GetParam();
  t.game.passDialogOpen = 1;
  t.play({mouse(1, c.pressX, c.pressY), leftButton(1, true), mouse(2, 700, 100), leftButton(3, false)});
  t.inputSteps(1);
  EXPECT_EQ(t.game.passDialogOpen, c.staysOpen ? 1 : 0);
  EXPECT_EQ(t.game.currentSide, c.endsTurn ? 2 : 1);
  EXPECT_EQ(t.bodyOf(1).targetX, t.bodyOf(1).x);  // the answer is no move order
}

INSTANTIATE_TEST_SUITE_P(TurnCycle, PassQuestion,
                         ::testing::Values(AnswerCase{"yes", 270, 345, false, true},
                                           AnswerCase{"no", 320, 345, false, false},
                                           AnswerCase{"slash", 295, 345, false, false},
                                           AnswerCase{"elsewhere", 600, 100, false, false},
                                           AnswerCase{"bottomOfTheScreen", 600, 550, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnCycle, PassQuestionHoverMarksTheAnswerUnderThePointer) {
  TurnGame t;
  t.game.passDialogOpen = 1;
  const struct {
    int x, y, hover;
  } cases[] = {{261, 331, 1}, {289, 359, 1}, {260, 345, 0}, {290, 345, 0},
               {301, 345, 2}, {349, 345, 2}, {320, 330, 0}, {320, 360, 0}};
  for (const auto& c : cases) {
    t.game.mouseScreenX = c.x;
    t.game.mouseScreenY = c.y;
    passQuestionHover(t.game);
    EXPECT_EQ(t.game.passDialogHover, c.hover) << c.x << "," << c.y;
  }
  t.game.passDialogOpen = 0;
  t.game.mouseScreenX = 270;
  t.game.mouseScreenY = 345;
  passQuestionHover(t.game);
  EXPECT_EQ(t.game.passDialogHover, 0);
}

}  // namespace
}  // namespace dedaru
