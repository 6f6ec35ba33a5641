// The input step: Esc, the arrow keys and Enter, the camera, Space, the
// pointer, the pass-turn question, the inventory panel, the world animation
// clock, the turn-start click and move orders. Last step of every frame.
#include "sides/sides.h"
#include "turns/turns.h"
#include "world/world.h"

namespace dedaru {

namespace {

constexpr int kScrollStep = 16;
// The arrow keys keep the view within these.
constexpr int kScrollMaxX = 128;
constexpr int kScrollMinX = -1048;
constexpr int kScrollMaxY = 0;
constexpr int kScrollMinY = -1228;
constexpr int kAimCell = 48;
constexpr int kPointerSprite = 1;
constexpr int kPanelRight = 340;   // the inventory panel: x < 340 ...
constexpr int kPanelHeight = 124;  // ... and y > screenHeight - 124

bool currentSideWalking(const Game& game) {
  for (const WorldObject& o : game.world)
    if (o.type == type::kBody && o.owner == game.currentSide && o.x != o.targetX) return true;
  return false;
}

bool inPanelArea(const Game& game) {
  return game.mouseScreenX < kPanelRight && game.mouseScreenY > game.screenHeight - kPanelHeight;
}

// Arrow keys, all applicable in one frame; a scroll hands the view to the player.
void scrollView(Game& game) {
  const Platform& p = game.platform;
  if (p.keyDown(kKeyLeft) && game.cameraX < kScrollMaxX) {
    game.cameraX += kScrollStep;
    game.manualScroll = 1;
  }
  if (p.keyDown(kKeyRight) && game.cameraX > kScrollMinX) {
    game.cameraX -= kScrollStep;
    game.manualScroll = 1;
  }
  if (p.keyDown(kKeyUp) && game.cameraY < kScrollMaxY) {
    game.cameraY += kScrollStep;
    game.manualScroll = 1;
  }
  if (p.keyDown(kKeyDown) && game.cameraY > kScrollMinY) {
    game.cameraY -= kScrollStep;
    game.manualScroll = 1;
  }
}

void viewOnUnit(Game& game) {
  game.cameraX = game.cameraTargetX;
  game.cameraY = game.cameraTargetY;
}

// The first body of the current side walks to the pointer's x on its walking
// grid. False when the side has no body.
bool giveMoveOrder(Game& game) {
  for (WorldObject& body : game.world) {
    if (body.type != type::kBody || body.owner != game.currentSide) continue;
    // A body without a walking step (never made by spawning) gets no grid
    // rather than a division by zero.
    const int grid = body.walkStep != 0 ? body.walkStep : 1;
    const int worldX = game.platform.mouseX() - game.cameraX;
    game.aimCellX = worldX / grid * grid;
    body.targetX = low16(game.aimCellX);
    return true;
  }
  return false;
}

}  // namespace

void inputStep(Game& game) {
  Platform& p = game.platform;

  // The pass-turn question is drawn under everything this step still draws.
  if (game.drawing && game.turnStartLock == 0 && game.skillChoiceOpen == 0) drawPassQuestion(game, p);

  p.pollKeyboard();
  if (p.keyDown(kKeyEsc)) {
    game.pausedFlag = 1;
    return;
  }

  // With a turn time limit, a turn whose time is up ends as Enter ends it.
  const bool timeUp = countTurnFrame(game);
  // The arrow keys and Enter wait while the camera travels or the side walks.
  if (game.cameraTravelling != 1 && !currentSideWalking(game)) {
    scrollView(game);
    if ((p.keyDown(kKeyEnter) || timeUp) && game.turnStartLock == 0 && game.skillChoiceOpen == 0) {
      game.passDialogOpen = 0;
      game.passDialogHover = 0;
      endTurn(game);
      return;
    }
  }

  followCamera(game);

  if (p.keyDown(kKeySpace)) {  // in every state, also before the turn-start click
    viewOnUnit(game);
    jumpCommand(game);
  }

  p.pollMouse();
  game.mouseScreenX = p.mouseX();
  game.mouseScreenY = p.mouseY();
  // The button as the latest poll saw it (the panel step polls again).
  const auto leftHeld = [&p] { return p.mouseButton(kMouseLeft); };

  passQuestionHover(game);
  if (leftHeld() && game.passDialogOpen == 1) {
    answerPassQuestion(game);
    return;
  }

  // The cell under the pointer, where shots aim and blocks go.
  game.aimCellX = (p.mouseX() - game.cameraX) / kAimCell * kAimCell;
  game.aimCellY = (p.mouseY() - game.cameraY) / kAimCell * kAimCell;

  if (inPanelArea(game)) inventoryPanelStep(game);

  if (game.drawing) p.drawSprite(kPointerSprite, p.mouseX(), p.mouseY());

  advanceWorldAnimation(game);

  // The turn banner holds for a few frames before a click can start the turn.
  if (game.turnStartLock > 1) game.turnStartLock -= 1;
  if (leftHeld() && game.turnStartLock == 1) {
    awaitTurnClick(game);
    return;
  }

  if (leftHeld() && game.cameraTravelling == 0 && game.turnStartLock == 0 && game.passDialogOpen == 0 &&
      game.skillChoiceOpen == 0) {
    if (inPanelArea(game)) return;  // a click on the board is never a move order
    if (giveMoveOrder(game)) return;
  }

  // Tab or left Shift: the view back on the unit (the keyboard is read again).
  p.pollKeyboard();
  if (p.keyDown(kKeyTab) || p.keyDown(kKeyLeftShift)) viewOnUnit(game);
}

void jumpCommand(Game& game) {
  const Side* side = game.findSide(game.currentSide);
  if (side == nullptr) return;
  const int impulse = jumpImpulse(side->jumpStat);
  for (WorldObject& o : game.world)
    if (o.type == type::kBody && o.owner == game.currentSide && o.vertCounter == 0) o.vertCounter = low16(impulse);
}

void awaitTurnClick(Game& game) {
  Platform& p = game.platform;
  // The press is the one the frame's own poll saw, not a fresh poll's: the
  // platform counts a tap shorter than a frame once, in the poll after it,
  // and a second poll would find the button up and lose the turn-start click.
  if (!p.mouseButton(kMouseLeft)) return;
  game.turnStartLock = 0;
  game.cameraTravelling = 0;  // the next input step locks the camera onto the new side's creature
  p.waitLeftButtonRelease();  // nothing is drawn and nothing else runs until the release
}

}  // namespace dedaru
