#include "effects/effects.h"

namespace dedaru {

namespace {

constexpr int kSparkleFrames = 13;  // quads 1..13: up through the sparkle pictures and back
constexpr int kDriftLeft = 1;
constexpr int kDriftRight = 2;
constexpr i16 kAxisSparkLife = 25;
constexpr i16 kDiagonalSparkLife = 18;

struct Step {
  int dx;
  int dy;
};
// East, south-east, south, ... north-east, 8 px a frame (y grows downward).
constexpr Step kSparkSteps[8] = {{8, 0}, {8, 8}, {0, 8}, {-8, 8}, {-8, 0}, {-8, -8}, {0, -8}, {8, -8}};

// The fields every new sparkle draws, in the order of the draws.
void startSparkle(Game& game, AmbientParticle& p) {
  p.frame = 1;
  p.life = low16(16 + game.platform.randomInt(128));
  p.frameDelay = low16(game.platform.randomInt(8));
  p.framePeriod = p.frameDelay;
  p.drift = low16(game.platform.randomInt(3));
}

void drawSparkle(const Game& game, Platform& screen, const AmbientParticle& p) {
  if (p.frame > 0) screen.drawQuad(p.frame, p.x + game.cameraX, p.y + game.cameraY, p.life);
}

void drawRingSpark(const Game& game, Platform& screen, const RingSpark& s) {
  if (s.quad < 9) screen.drawQuad(s.quad, s.x + game.cameraX, s.y + game.cameraY, s.life * 10);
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

void ringEmitterStep(Game& game) {
  if (game.ringActive != 1) return;
  game.ringDelay -= 1;
  if (game.ringDelay != 0) return;
  // Each ring waits one frame longer than the one before: frames 1, 2, 4, 7, 11.
  game.ringDelay = game.ringStep;
  game.ringStep += 1;
  if (game.ringsLeft == 0) game.ringActive = 0;
  game.ringsLeft -= 1;
  for (int i = 0; i < 8; ++i) {
    RingSpark& s = game.rings.append();
    s.x = low16(game.ringX);
    s.y = low16(game.ringY);
    s.quad = low16(game.ringStep);
    s.direction = static_cast<i16>(i);
    // The diagonals move 8 px on both axes, so they stop sooner: the ring stays round.
    s.life = i % 2 == 0 ? kAxisSparkLife : kDiagonalSparkLife;
  }
}

void ambientStep(Game& game) {
  Platform& platform = game.platform;
  const bool drawing = game.drawing;
  if (drawing) platform.beginQuads();

  ObjectList<AmbientParticle>& sparkles = game.ambient;
  sparkles.rewind();
  while (sparkles.next()) {
    AmbientParticle& p = sparkles.current();
    if (drawing) drawSparkle(game, platform, p);
    if (p.frameDelay / 2 == 0) {  // drifts while its picture is about to change
      if (p.drift == kDriftLeft) p.x = low16(p.x - 1);
      if (p.drift == kDriftRight) p.x = low16(p.x + 1);
    }
    if (p.frameDelay > 0) p.frameDelay = low16(p.frameDelay - 1);
    if (p.frameDelay == 0) {
      p.frameDelay = p.framePeriod;
      p.frame = low16(p.frame + 1);
      if (p.frame == kSparkleFrames + 1) p.frame = 1;
    }
    if (p.life > 0) {
      p.life = low16(p.life - 1);
      p.y = low16(p.y - 1);
    }
    if (p.life == 0) {
      const int originX = p.originX;
      const int originY = p.originY;
      sparkles.erase();
      // The replacement takes the dead one's place; the walk goes on after it.
      respawnSparkle(game, originX, originY);
    }
  }

  ObjectList<RingSpark>& rings = game.rings;
  rings.rewind();
  while (rings.next()) {
    RingSpark& s = rings.current();
    if (s.quad <= 0) continue;
    if (drawing) drawRingSpark(game, platform, s);
    const Step d = s.direction >= 0 && s.direction < 8 ? kSparkSteps[s.direction] : Step{0, 0};
    s.x = low16(s.x + d.dx);
    s.y = low16(s.y + d.dy);
    s.life = low16(s.life - 1);
    // A life already spent (never made by the emitter) ends at once too.
    if (s.life <= 0) rings.erase();
  }

  if (drawing) platform.endQuads();
}

}  // namespace dedaru
