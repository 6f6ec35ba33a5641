// Projectile flight: each frame every shot is drawn (when the frame draws),
// wobbled, moved, aged and tested against the world list; the first object
// that stops it takes the impact and the shot is gone.
#include <cmath>
#include <iterator>

#include "combat/combat.h"
#include "core/units.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

constexpr int kProbe = 1;  // the pointer image is the probe of every hit test
constexpr int kHorizontalRight = 0;
constexpr int kHorizontalLeft = 1;

// Which probe touched: sets how high a hit creature's body is thrown.
enum HitClass { kNoHit = 0, kUpperProbe = 1, kLowerProbe = 2, kBox = 3, kRocketProbe = 4 };

bool movingRight(const Projectile& s) { return s.x > s.awayX; }
bool movingLeft(const Projectile& s) { return s.x < s.awayX; }

// The frame of a two-frame flying picture (rocket, missile): drawn from the
// game's generator every frame, whether or not the shot is drawn, because
// the rules' sequence of random numbers counts this draw.
int pictureFrame(Game& game, const Projectile& s) {
  Platform& p = game.platform;
  if (s.kind == shot::kRocket) {
    if (movingRight(s)) return p.randomInt(1);
    if (movingLeft(s)) return p.randomInt(1);
  }
  if (s.kind == shot::kMissile) return p.randomInt(1);
  return 0;
}

void draw(const Game& game, Platform& p, const Projectile& s, int frame) {
  const int sx = s.x + game.cameraX;
  const int sy = s.y + game.cameraY;
  p.beginQuads();
  if (s.kind == shot::kLight) p.drawQuad(1, sx, sy, 255);
  if (s.kind == shot::kRapid) p.drawQuad(4, sx, sy, 255);
  p.setQuadBlend(10, 12);
  if (s.kind == shot::kRay) {
    if (movingRight(s)) p.drawQuad(961, sx, sy, 255);
    if (movingLeft(s)) p.drawQuad(962, sx, sy, 255);
  }
  if (s.kind == shot::kHeavyRay) {
    if (movingRight(s)) p.drawQuad(963, sx, sy - 10, 255);
    if (movingLeft(s)) p.drawQuad(964, sx, sy - 10, 255);
  }
  p.setQuadBlend(0, 0);
  p.endQuads();
  switch (s.kind) {
    case shot::kRocket:
      if (movingRight(s)) p.drawSprite(954 + frame, sx, sy);
      if (movingLeft(s)) p.drawSprite(956 + frame, sx, sy);
      break;
    case shot::kWave:
      p.drawSprite(321, sx, sy);
      break;
    case shot::kMissile:
      p.drawSprite(958 + frame, sx, sy);
      break;
    case shot::kBomb:
    case shot::kClusterBomb:
      p.drawSprite(960, sx, sy);
      break;
    default:
      break;
  }
}

// One wobble pass on `coordinate`, counting down the shared counter.
void wobblePass(Projectile& s, i16& coordinate) {
  if (s.wobbleDir == 1 && s.wobbleCount == 0) {
    s.wobbleCount = s.wobblePeriod;
    coordinate = low16(coordinate - s.wobbleStep);
  }
  if (s.wobbleDir == 1) s.wobbleCount = low16(s.wobbleCount - 1);
  if (s.wobbleDir == 2 && s.wobbleCount == 0) {
    s.wobbleCount = s.wobblePeriod;
    coordinate = low16(coordinate + s.wobbleStep);
  }
  if (s.wobbleDir == 2) s.wobbleCount = low16(s.wobbleCount - 1);
}

void wobble(Projectile& s) {
  if (s.kind == shot::kMissile) {
    wobblePass(s, s.x);
    return;
  }
  wobblePass(s, s.y);
  if (s.kind == shot::kClusterBomb) wobblePass(s, s.x);
}

i16 rounded(float v) { return low16(std::lround(v)); }

// Moves the shot by its kind's rule; `heading` keeps the last horizontal
// direction (the vertical kinds set 0).
void move(Game& game, Projectile& s, int& heading) {
  auto horizontal = [&](int step) {
    if (movingRight(s)) {
      s.x = low16(s.x + step);
      heading = kHorizontalRight;
    }
    if (movingLeft(s)) {
      s.x = low16(s.x - step);
      heading = kHorizontalLeft;
    }
  };
  switch (s.kind) {
    case shot::kLight:
    case shot::kFlame:
    case shot::kRapid:
      horizontal(16);
      break;
    case shot::kRay:
    case shot::kHeavyRay:
      horizontal(40);
      break;
    case shot::kMissile:
      s.y = rounded(static_cast<float>(s.y) - s.speed);
      heading = kHorizontalRight;
      spawnTrailPuff(game, s);
      break;
    case shot::kBomb:
    case shot::kClusterBomb:
      s.y = rounded(static_cast<float>(s.y) + s.speed);
      heading = kHorizontalRight;
      break;
    case shot::kWave: {
      // The wave: 8 px along the line, swinging up and down with the phase.
      auto waveStep = [&] {
        s.speed += 0.4f;
        s.y = rounded(static_cast<float>(s.y) - (10.0f * std::sin(s.speed) - 10.0f * std::cos(s.speed)));
        spawnTrailPuff(game, s);
      };
      if (movingRight(s)) {
        s.x = low16(s.x + 8);
        heading = kHorizontalRight;
        waveStep();
      }
      if (movingLeft(s)) {
        s.x = low16(s.x - 8);
        heading = kHorizontalLeft;
        waveStep();
      }
      break;
    }
    case shot::kRocket:
      if (movingRight(s)) {
        s.x = rounded(static_cast<float>(s.x) + s.speed);
        heading = kHorizontalRight;
      }
      if (movingLeft(s)) {
        s.x = rounded(static_cast<float>(s.x) - s.speed);
        heading = kHorizontalLeft;
      }
      spawnTrailPuff(game, s);
      break;
    default:
      break;
  }
}

bool outOfWorld(const Projectile& s) { return s.y > kWorldBottom || s.y < -100 || s.x < -300 || s.x > 3000; }

HitClass probe(const Platform& p, const Projectile& s, const WorldObject& o) {
  const int lift = (s.kind == shot::kRay || s.kind == shot::kHeavyRay) ? 0 : 15;
  if (s.kind == shot::kMissile && p.spritesTouch(kProbe, s.x, s.y + 20, o.type, o.x, o.y)) return kLowerProbe;
  // The rocket's probe is the ordinary one above the shot, under its own class.
  if (p.spritesTouch(kProbe, s.x, s.y - lift, o.type, o.x, o.y))
    return s.kind == shot::kRocket ? kRocketProbe : kUpperProbe;
  if (lift == 0 && p.spritesOverlap(kProbe, s.x, s.y, o.type, o.x, o.y)) return kBox;
  return kNoHit;
}

// A bomb starts inside its shooter's outline: it passes through its own unit
// (creature and body) instead of hitting or being dodged by it at once.
bool isOwnUnitUnderBomb(const Projectile& s, const WorldObject& o) {
  if (s.kind != shot::kBomb && s.kind != shot::kClusterBomb) return false;
  return (o.type == type::kCreature || o.type == type::kBody) && o.owner == s.ownerSide;
}

// The skills of the side owning the touched object may let the shot through
// for this frame.
bool dodged(Game& game, const WorldObject& o) {
  const Side* side = game.findSide(o.owner);
  if (side == nullptr) return false;
  Platform& p = game.platform;
  for (int k = 0; k < 4; ++k) {
    if (side->skillSlots[k] != 1105) continue;
    if (side->skillLevels[k] == 2 && p.randomInt(3) == 0) return true;
    if (side->skillLevels[k] == 3 && p.randomInt(2) == 0) return true;
  }
  for (int k = 0; k < 4; ++k)
    if (side->skillSlots[k] == 1106 && side->skillLevels[k] == 3 && p.randomInt(3) == 0) return true;
  return false;
}

void throwBody(Platform& p, WorldObject& body, HitClass hit) {
  if (hit == kLowerProbe) body.vertCounter = low16(20 + p.randomInt(130));
  if (hit == kUpperProbe) body.vertCounter = low16(5 + p.randomInt(10));
  if (hit == kRocketProbe) body.vertCounter = low16(12 + p.randomInt(10));
}

enum class Fate { FliesOn, Gone };

// Tests the shot against the world list from the start; the first object
// that stops it takes the impact.
Fate hitTest(Game& game, Projectile& s, int heading) {
  ObjectList<WorldObject>& world = game.world;
  Platform& p = game.platform;
  const bool stopsAtBlocks = shotKind(s.kind).stopsAtBlocks;
  world.rewind();
  while (world.next()) {
    WorldObject& o = world.current();
    const HitClass hit = probe(p, s, o);
    if (hit == kNoHit || isOwnUnitUnderBomb(s, o)) continue;
    if (dodged(game, o)) return Fate::FliesOn;
    const ObjectType& rules = objectType(o.type);
    if (stopsAtBlocks && rules.stopsShots) {
      if (rules.explodes) p.playSound(2, 2);
      impactEffects(game, s, heading);
      return Fate::Gone;
    }
    if (o.type == type::kCreature) {
      const WorldIterator bodyAt = bodyAfter(game, world.cursor());
      if (bodyAt != world.end()) throwBody(p, *bodyAt, hit);
      hurtByShot(game, o, s);
      impactEffects(game, s, heading);
      return Fate::Gone;
    }
  }
  return Fate::FliesOn;
}

// One frame of one shot; false when it is gone.
bool fly(Game& game, Projectile& s, int& heading) {
  const int frame = pictureFrame(game, s);
  if (game.drawing) draw(game, game.platform, s, frame);
  wobble(s);
  move(game, s, heading);
  if (s.speed < 20.0f) s.speed += 1.0f;
  if (outOfWorld(s)) return false;
  s.life = low16(s.life - 1);
  if (s.life <= 0) return false;
  return hitTest(game, s, heading) == Fate::FliesOn;
}

}  // namespace

void projectileStep(Game& game) {
  // The last movement's direction, read by the knock-back of the shot being resolved.
  int heading = kHorizontalRight;
  ObjectList<Projectile>& shots = game.projectiles;
  shots.rewind();
  while (shots.next()) {
    Projectile& s = shots.current();
    if (s.kind < 1) continue;
    // Removing makes the previous shot current, so the walk goes on after it.
    if (!fly(game, s, heading)) shots.erase();
  }
}

}  // namespace dedaru
