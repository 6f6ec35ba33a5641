#include "effects/effects.h"

namespace dedaru {

void spawnPortalSparkles(Game&, const WorldObject&) {}
void respawnSparkle(Game&, int, int) {}

void startRings(Game& game, int x, int y) {
  game.ringX = x;
  game.ringY = y;
  game.ringStep = 1;
  game.ringsLeft = 4;
  game.ringDelay = 1;
  game.ringActive = 1;
}

void ringEmitterStep(Game&) {}
void ambientStep(Game&) {}

}  // namespace dedaru
