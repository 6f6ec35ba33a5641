#include "effects/effects.h"

namespace dedaru {

namespace {

// The fields every new sparkle draws, in the order of the draws.
void startSparkle(Game& game, AmbientParticle& p) {
  p.frame = 1;
  p.life = low16(16 + game.platform.randomInt(128));
  p.frameDelay = low16(game.platform.randomInt(8));
  p.framePeriod = p.frameDelay;
  p.drift = low16(game.platform.randomInt(3));
}

}  // namespace

void spawnPortalSparkles(Game& game, const WorldObject& portal) {
  for (int i = 0; i < 32; ++i) {
    AmbientParticle& p = game.ambient.append();
    p.x = low16(portal.x + game.platform.randomInt(48) - 8);
    p.y = low16(portal.y + 16);
    p.originX = low16(portal.x - 8);
    p.originY = low16(portal.y + 16);
    startSparkle(game, p);
  }
}

// Added after the ambient list's cursor: called right after a dead sparkle
// was removed (which leaves the cursor on the one before it), the replacement
// takes the dead one's place and the walk goes on after it.
void respawnSparkle(Game& game, int originX, int originY) {
  AmbientParticle& p = game.ambient.add();
  p.originX = low16(originX);
  p.originY = low16(originY);
  p.x = low16(originX + game.platform.randomInt(48));
  p.y = low16(originY);
  startSparkle(game, p);
}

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
