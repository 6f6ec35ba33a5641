// Bursts: batches of short-lived particles flying straight out of one point
// (explosions, flames, pick-up sparkles, the heal's hearts).
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/units.h"
#include "effects/effects.h"

namespace dedaru {

namespace {

constexpr int kLiveParticle = 15;
constexpr int kFirstFrame = 15;

// The particle vector (A, -B) turned by theta, A = r + 2, B = r + 4: faster
// particles for larger r, leaving 47 to 63 degrees before theta.
void appendParticle(Game& game, int r, int spread, float theta, int maxSize, int originX, int originY, int imageBase) {
  Platform& platform = game.platform;
  const int lifeRange = spread - r;
  const float a = static_cast<float>(r + 2);
  const float b = static_cast<float>(r + 4);
  const float vx = a * std::cos(theta) + b * std::sin(theta);
  const float vy = a * std::sin(theta) - b * std::cos(theta);
  BurstParticle& p = game.bursts.append();
  // Sizes run 1 .. maxSize (a burst of maximum size 1 is all 33 x 33 quads).
  p.size = low16(static_cast<long long>(platform.randomInt(std::max(maxSize - 1, 0))) + 1);
  p.x = low16(originX - p.size / 2);
  p.y = low16(originY - p.size / 2);
  p.vx = low16(std::lround(vx));
  p.vy = low16(std::lround(vy));
  p.active = kLiveParticle;
  p.imageBase = low16(imageBase);
  // A negative range (only after the rare extra speed draw) gives an
  // arbitrary life; the fade still ends the particle.
  p.life = low16(static_cast<long long>(platform.randomInt(lifeRange)) + 1);
  p.fade = 255;
  p.spread = low16(spread);
  p.frame = kFirstFrame;
}

}  // namespace

void spawnBurst(Game& game, int countFactor, int maxSize, int spread, int originX, int originY, int imageBase) {
  Platform& platform = game.platform;
  const long long count = static_cast<long long>(countFactor) * spread;
  for (long long i = 0; i < count; ++i) {
    int r = platform.randomInt(spread);
    if (platform.randomInt(200) == 0) r += platform.randomInt(20);  // one in 201 flies faster
    // Tenths and hundredths 0..9: the ring runs 0 .. 5.99 rad and leaves a
    // narrow gap before 2 pi.
    const int t = platform.randomInt(9);
    const int h = platform.randomInt(9);
    const float theta =
        static_cast<float>(platform.randomInt(5)) + static_cast<float>(t) / 10.0f + static_cast<float>(h) / 100.0f;
    appendParticle(game, r, spread, theta, maxSize, originX, originY, imageBase);
  }
}

void spawnCone(Game& game, int countFactor, int maxSize, int spread, int originX, int originY, float angle) {
  const long long count = static_cast<long long>(countFactor) * spread;
  for (long long i = 0; i < count; ++i) {
    const int r = game.platform.randomInt(spread);
    appendParticle(game, r, spread, angle, maxSize, originX, originY, 0);
  }
}

void burstAt(Game& game, const WorldObject& object, int imageBase) {
  spawnBurst(game, 25, 100, 15, object.x + 20, object.y + 20, imageBase);
}

namespace {

// Blend factors (the platform's numbering).
constexpr int kBlendSourceAlpha = 5;
constexpr int kBlendInverseSourceAlpha = 6;
constexpr int kBlendDestAlpha = 7;
constexpr int kBlendInverseDestColour = 10;
constexpr int kLastExplosionFrame = 21;  // quads 15..21: the explosion pictures
constexpr int kLastSparkleFrame = 29;    // 998 + 15 .. 998 + 29: quads 1013..1027
constexpr int kFlameSpread = 25;         // the flame weapon's cone
constexpr int kPushFrames = 4;

// A flame particle that touches an enemy creature pushes its body the way the
// body faces. Walks the world list without its cursor and changes no list.
void flamePush(Game& game, const BurstParticle& p) {
  ObjectList<WorldObject>& world = game.world;
  for (auto it = world.begin(); it != world.end(); ++it) {
    if (it->type != type::kCreature) continue;
    // The particle's box is that of the sprite numbered like its picture.
    if (!game.platform.spritesOverlap(type::kCreature, it->x, it->y, p.frame, p.x, p.y)) continue;
    if (p.spread != kFlameSpread || p.imageBase != 0 || it->owner == game.currentSide) continue;
    const WorldIterator body = bodyAfter(game, it);
    if (body == world.end()) continue;  // a creature always has one
    if (body->facing == 0) body->pushRight = kPushFrames;
    if (body->facing == 1) body->pushLeft = kPushFrames;
  }
}

void drawParticle(const Game& game, Platform& screen, const BurstParticle& p) {
  // All particles of a picture share one quad, so it is sized for each just
  // before it is drawn. Hearts up to size 32 come out zero-sized or mirrored.
  const int size = p.size;
  if (p.imageBase != kHeartPicture)
    screen.zoomQuad(p.frame + p.imageBase, size + 32, size + 32);
  else
    screen.zoomQuad(kHeartPicture, size - 32, size - 32);
  screen.beginQuads();
  // Sparkles and hearts glow: they lighten what lies under them. Fire and
  // smoke are painted over it, so that a blast's soot shows dark on the sky.
  if (p.imageBase == 0)
    screen.setQuadBlend(kBlendSourceAlpha, kBlendInverseSourceAlpha);
  else
    screen.setQuadBlend(kBlendInverseDestColour, kBlendDestAlpha);
  if (p.imageBase != kHeartPicture)
    screen.drawQuad(p.frame + p.imageBase, p.x + game.cameraX, p.y + game.cameraY, 255);
  else
    screen.drawQuad(kHeartPicture, p.x + game.cameraX + 32, p.y + game.cameraY, 10);  // a faint heart
  screen.setQuadBlend(0, 0);
  screen.endQuads();
}

// Animates and moves one particle; true when it is spent.
bool particleStep(Game& game, BurstParticle& p) {
  Platform& platform = game.platform;
  if (p.imageBase == 0 && p.frame < kLastExplosionFrame) p.frame = low16(p.frame + 1);
  if (p.imageBase > 0 && p.frame < kLastSparkleFrame) p.frame = low16(p.frame + 1);
  p.x = low16(p.x + p.vx);
  p.y = low16(p.y + p.vy);

  if (platform.randomInt(20) == 0) flamePush(game, p);

  // Any 16-bit life is possible (a negative draw bound gives an arbitrary
  // one); the fade ends every particle within spread + 1 frames.
  p.life = low16(p.life - 1);
  // A spread of 0 is never made by the spawners; such a particle fades at once.
  const int fadeStep = p.spread != 0 ? 255 / p.spread : 255;
  p.fade = low16(p.fade - fadeStep);
  return p.life == 0 || p.fade <= 0;
}

}  // namespace

void burstStep(Game& game) {
  ObjectList<BurstParticle>& list = game.bursts;
  list.rewind();
  while (list.next()) {
    BurstParticle& p = list.current();
    if (p.active != kLiveParticle) continue;
    if (game.drawing) drawParticle(game, game.platform, p);
    if (particleStep(game, p)) list.erase();  // the walk goes on with the next one
  }
}

}  // namespace dedaru
