// Walking, jumping, falling and knock-back of unit bodies on tiny levels.
#include <gtest/gtest.h>

#include "support/unit_fixture.h"

namespace dedaru::testing {
namespace {

TEST(Movement, MoveOrderOf300PixelsTakes100FramesAnd50Ticks) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 960);
  Unit u = addUnit(t, 96, kStandY, 1);
  u.body.targetX = 396;
  Side& side = *t.game.findSide(1);
  int frames = 0, ticks = 0;
  while (u.body.x != u.body.targetX && frames < 200) {
    movementStep(t.game);
    if (t.game.pendingCost == 1) ++ticks;
    worldPass(t.game, unitStep, drawUnit);
    unitCommandStep(t.game);
    sideDisplayStep(t.game);
    inputStep(t.game);
    ++frames;
  }
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(ticks, 50);
  EXPECT_EQ(u.body.y, kStandY);
  EXPECT_EQ(side.actionPoints, 64 - 50);
  EXPECT_EQ(t.game.currentSide, 1);
}

TEST(Movement, LastPointSpentByAWalkingStepEndsTheTurnAndStopsTheBody) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 960);
  Unit u = addUnit(t, 96, kStandY, 1);
  u.body.targetX = 396;
  Side& side = *t.game.findSide(1);
  side.actionPoints = 1;
  side.actionTicks = 1;
  playFrame(t);  // the first walking step is priced and takes the last point
  EXPECT_EQ(t.game.currentSide, 2);
  EXPECT_EQ(u.body.x, 99);
  EXPECT_EQ(u.body.targetX, u.body.x);
  EXPECT_EQ(side.actionPoints, 64);  // restored for its next turn
  moveFrames(t, 5);
  EXPECT_EQ(u.body.x, 99);
}

TEST(Movement, JumpHeightsFollowTheImpulse) {
  struct Case {
    int impulse, height;
  };
  for (Case c : {Case{70, 91}, Case{72, 96}, Case{74, 102}, Case{80, 120}, Case{120, 280}}) {
    TestGame t;
    addFloor(t, 48, 480);
    Unit u = addUnit(t, 240, kStandY, 1);
    moveFrames(t, 2);  // settle at rest
    ASSERT_EQ(u.body.y, kStandY);
    u.body.vertCounter = static_cast<i16>(c.impulse);
    int top = u.body.y;
    for (int i = 0; i < 200; ++i) {
      moveFrames(t, 1);
      top = std::min(top, static_cast<int>(u.body.y));
    }
    EXPECT_EQ(kStandY - top, c.height) << "impulse " << c.impulse;
    EXPECT_EQ(u.body.y, kStandY) << "lands again, impulse " << c.impulse;
    EXPECT_EQ(u.body.vertCounter, 0);
  }
}

TEST(Movement, JumpOfImpulse70RisesByTheListedSteps) {
  TestGame t;
  addFloor(t, 48, 480);
  Unit u = addUnit(t, 240, kStandY, 1);
  moveFrames(t, 2);
  u.body.vertCounter = 70;
  std::vector<int> rises;
  for (int i = 0; i < 11; ++i) {
    const int before = u.body.y;
    moveFrames(t, 1);
    rises.push_back(before - u.body.y);
  }
  EXPECT_EQ(rises, (std::vector<int>{16, 14, 13, 11, 10, 8, 7, 5, 4, 2, 1}));
}

TEST(Movement, FallDistancesGrowFrameByFrame) {
  TestGame t;
  Unit u = addUnit(t, 240, 100, 1);
  std::vector<int> fallen;
  for (int i = 0; i < 10; ++i) {
    moveFrames(t, 1);
    fallen.push_back(u.body.y - 100);
  }
  EXPECT_EQ(fallen, (std::vector<int>{1, 2, 4, 6, 9, 12, 16, 20, 25, 30}));
  EXPECT_EQ(u.body.vertCounter, 10);
}

TEST(Movement, LandingBouncesWithTheFramesFallen) {
  TestGame t;
  addFloor(t, 48, 480);
  // 20 frames of fall cover 110 px; the 21st finds the floor at once.
  Unit u = addUnit(t, 240, kStandY - 110, 1);
  moveFrames(t, 21);
  ASSERT_EQ(u.body.y, kStandY);
  EXPECT_EQ(u.body.rising, 1);
  EXPECT_EQ(u.body.vertCounter, 20);
  moveFrames(t, 1);
  EXPECT_EQ(u.body.y, kStandY - 3);
  moveFrames(t, 1);
  EXPECT_EQ(u.body.y, kStandY - 5);
}

TEST(Movement, WalkIntoAWallStopsAtTheLastFreePositionAndCancelsTheOrder) {
  TestGame t;
  addFloor(t, 48, 960);
  t.add(type::kWall, 288, kFloorY - 48);  // one cell up: in the way
  Unit u = addUnit(t, 96, kStandY, 1);
  u.body.targetX = 600;
  moveFrames(t, 100);
  EXPECT_EQ(u.body.x, 240);  // 3 px further would overlap the wall
  EXPECT_EQ(u.body.targetX, 240);
  EXPECT_EQ(u.body.facing, 0);
  // Walking back left is free again.
  u.body.targetX = 99;
  moveFrames(t, 100);
  EXPECT_EQ(u.body.x, 99);
  EXPECT_EQ(u.body.facing, 1);
}

TEST(Movement, WalkingOffAnEdgeFallsOnePixelThenWalksTwiceAsFast) {
  TestGame t;
  addFloor(t, 48, 240);  // the last marker covers x 240..287
  Unit u = addUnit(t, 285, kStandY, 1);
  u.body.targetX = 450;
  moveFrames(t, 1);
  EXPECT_EQ(u.body.x, 288);
  EXPECT_EQ(u.body.y, kStandY + 1);
  moveFrames(t, 1);
  EXPECT_EQ(u.body.x, 294);
  EXPECT_EQ(u.body.y, kStandY + 2);
  moveFrames(t, 1);
  EXPECT_EQ(u.body.x, 300);
  EXPECT_EQ(u.body.y, kStandY + 4);
}

TEST(Movement, PushDistances) {
  struct Case {
    int frames, distance;
  };
  for (Case c : {Case{1, 0}, Case{4, 2}, Case{10, 20}}) {
    for (int direction : {kDirectionRight, kDirectionLeft}) {
      TestGame t;
      addFloor(t, 48, 960);
      Unit u = addUnit(t, 480, kStandY, 1);
      (direction == kDirectionRight ? u.body.pushRight : u.body.pushLeft) = static_cast<i16>(c.frames);
      moveFrames(t, c.frames + 2);
      const int moved = direction == kDirectionRight ? u.body.x - 480 : 480 - u.body.x;
      EXPECT_EQ(moved, c.distance) << c.frames << " frames, direction " << direction;
      EXPECT_EQ(u.body.targetX, u.body.x) << "no walking order is left";
      EXPECT_EQ(u.body.pushRight + u.body.pushLeft, 0);
    }
  }
}

TEST(Movement, PushIntoAWallBouncesBackWithHalfThePushLeft) {
  TestGame t;
  addFloor(t, 48, 960);
  t.add(type::kWall, 288, kFloorY - 48);
  Unit u = addUnit(t, 232, kStandY, 1);  // right edge 1 px short of the wall
  u.body.pushRight = 10;
  moveFrames(t, 1);
  // The 9 frames left hit the wall: 4 come back the other way, starting at once.
  EXPECT_EQ(u.body.pushRight, 0);
  EXPECT_EQ(u.body.pushLeft, 3);
  EXPECT_EQ(u.body.x, 231);
  moveFrames(t, 5);
  EXPECT_EQ(u.body.x, 230);
  EXPECT_EQ(u.body.targetX, 230);
}

TEST(Movement, HurtFramesHoldARisingBodyInTheAir) {
  TestGame t;
  addFloor(t, 48, 480);
  Unit u = addUnit(t, 240, kStandY, 1);
  moveFrames(t, 2);
  u.body.vertCounter = 70;
  moveFrames(t, 3);
  const int y = u.body.y;
  u.body.animFrame = 48;
  moveFrames(t, 3);  // frames 49, 50, 51
  EXPECT_EQ(u.body.y, y);
  moveFrames(t, 1);  // 52 becomes 0; the rise goes on
  EXPECT_EQ(u.body.animFrame, 0);
  EXPECT_LT(u.body.y, y);
}

TEST(Movement, CreatureStandsOnItsBodyInEveryState) {
  enum State { kResting, kWalking, kFalling, kShooting, kDead };
  for (State s : {kResting, kWalking, kFalling, kShooting, kDead}) {
    TestGame t;
    addFloor(t, 48, 960);
    Unit u = addUnit(t, 240, s == kFalling ? 100 : kStandY, 1);
    if (s == kWalking) u.body.targetX = 480;
    if (s == kShooting) u.body.animFrame = 16;
    if (s == kDead) {
      u.creature.lifeState = kDeadState;
      u.creature.animFrame = 128;
    }
    u.body.facing = 1;
    moveFrames(t, 5);
    EXPECT_EQ(u.creature.x + t.platform.spriteWidth(500) / 2, u.body.x + 24) << "state " << s;
    EXPECT_EQ(u.creature.y, u.body.y - 44) << "state " << s;
    EXPECT_EQ(u.creature.vertCounter, u.body.vertCounter);
    if (s == kDead) {
      EXPECT_EQ(u.creature.animFrame, 131);  // a dead creature keeps its own frames
    } else {
      EXPECT_EQ(u.creature.animFrame, u.body.animFrame);
    }
    if (s != kWalking) {
      EXPECT_EQ(u.creature.facing, 1);
    }
  }
}

TEST(Movement, WalkingAnimationCyclesEightFramesAndShotsHoldTheBody) {
  TestGame t;
  addFloor(t, 48, 960);
  Unit u = addUnit(t, 96, kStandY, 1);
  u.body.targetX = 600;
  std::vector<int> frames;
  for (int i = 0; i < 18; ++i) {
    moveFrames(t, 1);
    frames.push_back(u.body.animFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0, 0, 1, 1}));
  // A shot frame stops the walk until the animation is over (31 becomes 0).
  const int x = u.body.x;
  u.body.animFrame = 16;
  moveFrames(t, 15);
  EXPECT_EQ(u.body.x, x);
  EXPECT_EQ(u.body.animFrame, 31);
  moveFrames(t, 1);
  EXPECT_EQ(u.body.animFrame, 0);
  moveFrames(t, 1);
  EXPECT_EQ(u.body.x, x + 3);
}

TEST(Movement, BodyWithoutAWalkingStepDropsItsOrderAndCostsNothing) {
  TestGame t;
  addFloor(t, 48, 960);
  Unit u = addUnit(t, 480, kStandY, 1);
  u.body.walkStep = 0;  // as a body record read from a level file would be
  u.body.targetX = 0;
  moveFrames(t, 1);
  EXPECT_EQ(t.game.pendingCost, 0);
  EXPECT_EQ(u.body.targetX, 480);
  EXPECT_EQ(u.body.x, 480);
}

TEST(Movement, FollowingComesBackWithAMoveOrder) {
  TestGame t;
  addFloor(t, 48, 960);
  Unit u = addUnit(t, 96, kStandY, 1);
  t.game.manualScroll = 1;
  moveFrames(t, 1);
  EXPECT_EQ(t.game.manualScroll, 1);
  u.body.targetX = 300;
  moveFrames(t, 1);
  EXPECT_EQ(t.game.manualScroll, 0);
}

}  // namespace
}  // namespace dedaru::testing

namespace dedaru::testing {
namespace {

// A unit thrown past the level's edge falls to the world's bottom (y 3000)
// and dies there: no experience for anybody, its artifacts gone with it and
// their effects off the side; the body stays put and the side loses its turns.
TEST(Movement, AUnitFallingPastTheWorldsBottomDiesThere) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 480);
  Unit faller = addUnit(t, 1200, 2900, 2);  // nothing below it
  Unit other = addUnit(t, 96, kStandY, 1);
  Side& side = *t.game.findSide(2);
  side.artifactSlots[0] = 979;  // attack +3
  addArtifactEffect(side, 979);
  const int attackWith = side.attack;
  int frames = 0;
  while (faller.creature.lifeState != kDeadState && frames < 400) {
    moveFrames(t, 1);
    ++frames;
  }
  ASSERT_EQ(faller.creature.lifeState, kDeadState);
  EXPECT_GT(faller.body.y, 3000);
  EXPECT_EQ(faller.creature.health, 0);
  EXPECT_EQ(faller.creature.animFrame, 128);
  EXPECT_EQ(side.artifactSlots[0], 0);
  EXPECT_EQ(side.attack, attackWith - 3);
  for (const Side& s : t.game.sides) EXPECT_EQ(s.experience, 0);
  for (const WorldObject& o : t.game.world) EXPECT_NE(o.type, 979);  // nothing dropped
  const int y = faller.body.y;
  moveFrames(t, 50);
  EXPECT_EQ(faller.body.y, y);  // it falls no further
  EXPECT_EQ(faller.creature.y, y - 44);
  EXPECT_NE(other.creature.lifeState, kDeadState);

  // Side 2's next turn passes on at once, as a dead side's does.
  t.game.currentSide = 2;
  t.game.turnStartLock = 10;
  worldPass(t.game, unitStep, drawUnit);
  EXPECT_EQ(t.game.currentSide, 3);
}

}  // namespace
}  // namespace dedaru::testing
