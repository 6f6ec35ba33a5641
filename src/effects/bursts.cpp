// Bursts: batches of short-lived particles flying straight out of one point
// (explosions, flames, pick-up sparkles, the heal's hearts).
#include <algorithm>
#include <cmath>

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

void burstStep(Game&) {}

}  // namespace dedaru
