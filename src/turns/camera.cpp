// The camera: travel toward the new side's creature after a turn ends, then a
// lock onto it until an arrow key takes the view over.
#include "turns/turns.h"

namespace dedaru {

namespace {

constexpr int kTravelStep = 32;
// Following keeps within these; the arrow keys have their own, narrower ones.
constexpr int kFollowMaxX = 224;
constexpr int kFollowMinX = -2350;
constexpr int kFollowMaxY = 0;
constexpr int kFollowMinY = -2200;

int cell(int offset) { return offset / kTravelStep * kTravelStep; }

}  // namespace

void followCamera(Game& game) {
  if (game.manualScroll == 1) return;
  cameraArrived(game);
  if (game.cameraTravelling == 0) {
    game.cameraX = game.cameraTargetX;
    game.cameraY = game.cameraTargetY;
    return;
  }
  if (game.cameraTargetX > game.cameraX && game.cameraX < kFollowMaxX) game.cameraX += kTravelStep;
  if (game.cameraTargetX < game.cameraX && game.cameraX > kFollowMinX) game.cameraX -= kTravelStep;
  if (game.cameraTargetY > game.cameraY && game.cameraY < kFollowMaxY) game.cameraY += kTravelStep;
  if (game.cameraTargetY < game.cameraY && game.cameraY > kFollowMinY) game.cameraY -= kTravelStep;
}

void cameraArrived(Game& game) {
  const int dx = cell(game.cameraTargetX) - cell(game.cameraX);
  const int dy = cell(game.cameraTargetY) - cell(game.cameraY);
  // The same cell, the cell above or below, or a diagonal neighbour; the two
  // horizontal neighbours do not count, so there the camera takes one more step.
  const bool arrived = (dx == 0 && (dy == 0 || dy == kTravelStep || dy == -kTravelStep)) ||
                       ((dx == kTravelStep || dx == -kTravelStep) && (dy == kTravelStep || dy == -kTravelStep));
  if (arrived) game.cameraTravelling = 0;
}

}  // namespace dedaru
