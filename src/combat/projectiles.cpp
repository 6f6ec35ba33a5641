// Projectile flight: each frame every shot is drawn (when the frame draws),
// wobbled, moved, aged and tested against the world list; the first object
// that stops it takes the impact and the shot is gone.
#include <cmath>
#include <iterator>

#include "combat/combat.h"
#include "core/units.h"
#include "sides/sides.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

constexpr int kProbe = 1;  // the pointer image is the probe of every hit test
constexpr int kHorizontalRight = 0;
constexpr int kHorizontalLeft = 1;

// Which probe touched: sets how high a hit creature's body is thrown.
enum class Hit { kNone, kUpperProbe, kLowerProbe, kBox };

bool movingRight(const Projectile& s) { return s.x > s.awayX; }
bool movingLeft(const Projectile& s) { return s.x < s.awayX; }

// The frame of a flickering picture, drawn from the game's generator every
// frame the picture would show, whether or not the frame draws, because the
// rules' sequence of random numbers counts this draw.
int pictureFrame(Game& game, const Projectile& s, const ShotPicture& picture) {
  if (picture.frames < 2) return 0;
  if (picture.facing && !movingRight(s) && !movingLeft(s)) return 0;
  return game.platform.randomInt(picture.frames - 1);
}

void draw(const Game& game, Platform& p, const Projectile& s, const ShotPicture& picture, int frame) {
  const bool shown = !picture.facing || movingRight(s) || movingLeft(s);
  const int turn = picture.facing && movingLeft(s) ? picture.leftward : 0;
  const int sx = s.x + game.cameraX;
  const int sy = s.y + game.cameraY + picture.dy;
  const bool quad = shown && picture.quad != 0;
  p.beginQuads();
  if (quad && !picture.glowing) p.drawQuad(picture.quad + turn, sx, sy, 255);
  p.setQuadBlend(10, 12);
  if (quad && picture.glowing) p.drawQuad(picture.quad + turn, sx, sy, 255);
  p.setQuadBlend(0, 0);
  p.endQuads();
  if (shown && picture.sprite != 0) p.drawSprite(picture.sprite + turn + frame, sx, sy);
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

void wobble(Projectile& s, WobbleAxes axes) {
  switch (axes) {
    case WobbleAxes::kVertical:
      wobblePass(s, s.y);
      return;
    case WobbleAxes::kHorizontal:
      wobblePass(s, s.x);
      return;
    case WobbleAxes::kVerticalThenHorizontal:
      wobblePass(s, s.y);
      wobblePass(s, s.x);
      return;
  }
}

i16 rounded(float v) { return low16(std::lround(v)); }

// Moves the shot by its kind's flight; `heading` keeps the last horizontal
// direction (the vertical flights set right). Each direction is tested after
// the move before it, as a wrapped coordinate can turn a shot round.
void move(Game& game, Projectile& s, const ShotKind& row, int& heading) {
  // `advance` moves the shot one frame along its line; +1 right, -1 left.
  auto along = [&](auto advance) {
    if (movingRight(s)) {
      advance(1);
      heading = kHorizontalRight;
    }
    if (movingLeft(s)) {
      advance(-1);
      heading = kHorizontalLeft;
    }
  };
  switch (row.flight) {
    case Flight::kStraight:
      along([&](int sign) { s.x = low16(s.x + sign * row.step); });
      break;
    case Flight::kAccelerating:
      along([&](int sign) { s.x = rounded(static_cast<float>(s.x) + static_cast<float>(sign) * s.speed); });
      spawnTrailPuff(game, s);
      break;
    case Flight::kWave:
      // Along its line, swinging up and down with its phase.
      along([&](int sign) {
        s.x = low16(s.x + sign * row.step);
        s.speed += 0.4f;
        s.y = rounded(static_cast<float>(s.y) - (10.0f * std::sin(s.speed) - 10.0f * std::cos(s.speed)));
        spawnTrailPuff(game, s);
      });
      break;
    case Flight::kRising:
      s.y = rounded(static_cast<float>(s.y) - s.speed);
      heading = kHorizontalRight;
      spawnTrailPuff(game, s);
      break;
    case Flight::kFalling:
      s.y = rounded(static_cast<float>(s.y) + s.speed);
      heading = kHorizontalRight;
      break;
    case Flight::kNone:
      break;
  }
}

bool outOfWorld(const Projectile& s) { return s.y > kWorldBottom || s.y < -100 || s.x < -300 || s.x > 3000; }

Hit probe(const Platform& p, const Projectile& s, const ShotKind& row, const WorldObject& o) {
  if (row.lowerProbe != 0 && p.spritesTouch(kProbe, s.x, s.y + row.lowerProbe, o.type, o.x, o.y))
    return Hit::kLowerProbe;
  if (p.spritesTouch(kProbe, s.x, s.y - row.probeLift, o.type, o.x, o.y)) return Hit::kUpperProbe;
  if (row.boxProbe && p.spritesOverlap(kProbe, s.x, s.y, o.type, o.x, o.y)) return Hit::kBox;
  return Hit::kNone;
}

// A bomb starts inside its shooter's outline: it passes through its own unit
// (creature and body) instead of hitting or being dodged by it at once.
bool isOwnUnitUnderBomb(const Projectile& s, const ShotKind& row, const WorldObject& o) {
  if (!row.passesOwnUnit) return false;
  return (o.type == type::kCreature || o.type == type::kBody) && o.owner == s.ownerSide;
}

// The skills of the side owning the touched object may let the shot through
// for this frame.
bool dodged(Game& game, const WorldObject& o) {
  const Side* side = game.findSide(o.owner);
  if (side == nullptr) return false;
  Platform& p = game.platform;
  for (int k = 0; k < 4; ++k) {
    if (side->skillSlots[k] != kSkillJump) continue;
    if (side->skillLevels[k] == 2 && p.randomInt(3) == 0) return true;
    if (side->skillLevels[k] == 3 && p.randomInt(2) == 0) return true;
  }
  for (int k = 0; k < 4; ++k)
    if (side->skillSlots[k] == kSkillAccuracy && side->skillLevels[k] == 3 && p.randomInt(3) == 0) return true;
  return false;
}

void throwBody(Platform& p, WorldObject& body, const ShotKind& row, Hit hit) {
  if (hit == Hit::kLowerProbe) body.vertCounter = low16(roll(p, row.lowerThrow));
  if (hit == Hit::kUpperProbe) body.vertCounter = low16(roll(p, row.upperThrow));
}

enum class Fate { FliesOn, Gone };

// Tests the shot against the world list from the start; the first object
// that stops it takes the impact.
Fate hitTest(Game& game, Projectile& s, int heading) {
  ObjectList<WorldObject>& world = game.world;
  Platform& p = game.platform;
  const ShotKind& row = shotKind(s.kind);
  world.rewind();
  while (world.next()) {
    WorldObject& o = world.current();
    const Hit hit = probe(p, s, row, o);
    if (hit == Hit::kNone || isOwnUnitUnderBomb(s, row, o)) continue;
    if (dodged(game, o)) return Fate::FliesOn;
    const ObjectType& rules = objectType(o.type);
    if (row.stopsAtBlocks && rules.stopsShots) {
      if (rules.explodes) p.playSound(kExplosionSound, kSoundOverlap);
      impactEffects(game, world.cursor(), s, heading);
      return Fate::Gone;
    }
    if (o.type == type::kCreature) {
      const WorldIterator creature = world.cursor();
      const WorldIterator bodyAt = bodyAfter(game, creature);
      if (bodyAt != world.end()) throwBody(p, *bodyAt, row, hit);
      hurtByShot(game, creature, s);
      impactEffects(game, creature, s, heading);
      return Fate::Gone;
    }
  }
  return Fate::FliesOn;
}

// One frame of one shot; false when it is gone.
bool fly(Game& game, Projectile& s, int& heading) {
  const ShotKind& row = shotKind(s.kind);
  const int frame = pictureFrame(game, s, row.picture);
  if (game.drawing) draw(game, game.platform, s, row.picture, frame);
  wobble(s, row.wobble);
  move(game, s, row, heading);
  if (s.speed < kTopShotSpeed) s.speed += 1.0f;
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
