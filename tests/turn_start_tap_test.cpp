// A tap shorter than a frame, as the desktop platform reports it (held in the
// first poll after the press, up in any later one), starts the turn as a
// longer click does, and gives a move order once the turn runs.
#include <gtest/gtest.h>

#include "support/test_game.h"
#include "turns/turns.h"

namespace dedaru {
namespace {

class TapPlatform : public HeadlessPlatform {
 public:
  bool tapPending = false;

  void pollMouse() override {
    HeadlessPlatform::pollMouse();
    held_ = tapPending;
    tapPending = false;
  }
  bool mouseButton(int button) const override {
    return button == kMouseLeft ? held_ : HeadlessPlatform::mouseButton(button);
  }
  void waitLeftButtonRelease() override { held_ = false; }

 private:
  bool held_ = false;
};

struct TapGame {
  TapGame() : game(platform) {
    game.screenWidth = 800;
    game.screenHeight = 600;
    setInitialState(game);
    testing::giveStandardSprites(platform);
    buildSides(game);
    game.pausedFlag = 0;
    WorldObject& creature = game.world.append();
    creature.type = type::kCreature;
    creature.owner = 1;
    creature.health = 64;
    WorldObject& body = game.world.append();
    body.type = type::kBody;
    body.owner = 1;
    body.x = body.targetX = 480;
    body.walkStep = 3;
  }
  TapPlatform platform;
  Game game;
};

TEST(TurnStartTap, ATapWhileTheTurnWaitsForItsClickStartsTheTurn) {
  TapGame t;
  t.game.turnStartLock = 1;
  t.game.cameraTravelling = 1;
  t.platform.tapPending = true;
  inputStep(t.game);
  EXPECT_EQ(t.game.turnStartLock, 0);
  EXPECT_EQ(t.game.cameraTravelling, 0);

  // Without a press the turn keeps waiting.
  TapGame idle;
  idle.game.turnStartLock = 1;
  inputStep(idle.game);
  EXPECT_EQ(idle.game.turnStartLock, 1);
}

TEST(TurnStartTap, ATapDuringTheTurnGivesAMoveOrder) {
  TapGame t;
  t.game.turnStartLock = 0;
  t.platform.tapPending = true;
  inputStep(t.game);  // the pointer is at the surface centre (400, 300), the camera at 0
  int target = 0;
  for (const WorldObject& o : t.game.world)
    if (o.type == type::kBody) target = o.targetX;
  EXPECT_EQ(target, 399);
}

}  // namespace
}  // namespace dedaru
