// Smoke and fire: the puffs behind rockets, wave shots and rising missiles,
// and the ground fires of the flame weapon, which burn breakable blocks and set
// off barrels for as long as they last. Both live in one list.
#include "combat/combat.h"
#include "effects/effects.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

constexpr int kFirstSmoke = 950;
constexpr int kSmokeGone = 954;  // a puff that reaches this picture is removed
constexpr int kFirstFire = 2000;
constexpr int kLastFire = 2010;
// Fires test their reach with the plain block's box, at the fire and 50 px
// left of and 30 px above the object.
constexpr int kFireBox = type::kWall;

enum SmokeDrift { kSinks = 0, kRises = 1 };

bool isSmoke(int sprite) { return sprite >= kFirstSmoke && sprite <= kSmokeGone; }

void drawPuff(const Game& game, Platform& screen, const SmokeFire& puff) {
  screen.drawSprite(puff.sprite, puff.x + game.cameraX, puff.y + game.cameraY);
}

// Drifts and animates one puff; true when it has shown its last picture.
bool smokeStep(SmokeFire& puff) {
  puff.frameDelay = low16(puff.frameDelay - 1);
  if (puff.driftOrLife == kSinks) puff.y = low16(puff.y + 2);
  if (puff.driftOrLife == kRises) puff.y = low16(puff.y - 2);
  // A delay already below zero (never made by the spawner) counts as due, so
  // no puff can hang on one picture for a 16-bit wrap-around.
  if (puff.frameDelay <= 0) {
    puff.frameDelay = puff.framePeriod;
    puff.sprite = low16(puff.sprite + 1);
    if (puff.sprite >= kSmokeGone) return true;
  }
  return false;
}

void drawFlame(const Game& game, Platform& screen, const SmokeFire& fire) {
  screen.drawSprite(fire.sprite, fire.x + game.cameraX, fire.y + game.cameraY);
}

bool fireOverlaps(const Game& game, const SmokeFire& fire, const WorldObject& o) {
  return game.platform.spritesOverlap(kFireBox, o.x - 50, o.y - 30, kFireBox, fire.x, fire.y);
}

// One fire against the world list, in list order: flames on every floor marker
// it lies on, barrels set off, breakable blocks cracked and burnt away. Uses the
// world list's cursor, because removing a block and the barrel blast both work
// on the cursor; the caller keeps its own place.
void burnWorld(Game& game, const SmokeFire& fire) {
  Platform& platform = game.platform;
  ObjectList<WorldObject>& world = game.world;
  world.rewind();
  while (world.next()) {
    WorldObject& o = world.current();
    // The flame shows once for every floor marker it lies on.
    if (game.drawing && o.type == type::kFloorMarker && fireOverlaps(game, fire, o)) drawFlame(game, platform, fire);
    if (platform.randomInt(50) == 0 && objectType(o.type).explodes && fireOverlaps(game, fire, o)) {
      spawnBurst(game, 10, 1, 10, fire.x + 20, fire.y, 0);
      // Takes the barrel and its marker out of the list; a blast set off by a
      // fire credits no side with a kill.
      explodeBarrel(game, world.cursor(), 0);
      return;  // this fire looks at nothing more this frame
    }
    if (platform.randomInt(500) == 0 && fireOverlaps(game, fire, o)) {
      const ObjectType& rules = objectType(o.type);
      if (rules.breaks)
        world.erase();  // burnt away alone: its floor marker stays and still carries bodies
      else if (rules.cracksInto != 0)
        o.type = rules.cracksInto;
    }
  }
}

// Burns, animates and ages one fire; true when it has burnt out.
bool fireStep(Game& game, SmokeFire& fire) {
  ObjectList<WorldObject>& world = game.world;
  world.remember();
  burnWorld(game, fire);
  world.restore();
  fire.sprite = low16(fire.sprite + 1);
  if (fire.sprite > kLastFire) fire.sprite = kFirstFire;
  fire.driftOrLife = low16(fire.driftOrLife - 1);
  return fire.driftOrLife <= 0;
}

}  // namespace

void spawnTrailPuff(Game& game, const Projectile& projectile) {
  Platform& platform = game.platform;
  const ShotKind& row = shotKind(projectile.kind);
  SmokeFire& puff = game.smokeFire.append();
  int x = projectile.x;
  int y = projectile.y;
  const bool right = projectile.x > projectile.awayX;
  const bool left = projectile.x < projectile.awayX;
  switch (row.trail) {
    case TrailRule::kBehind:
      if (right) x = x - platform.randomInt(10) - row.trailRight;
      if (left) x = x + platform.randomInt(10) + row.trailLeft;
      break;
    case TrailRule::kBelow:
      x = x + platform.randomInt(10) - 10;
      y = y + platform.randomInt(10) + row.trailBelow;
      break;
    case TrailRule::kNone:
      y = y + platform.randomInt(16) - 8;
      break;
  }
  puff.x = low16(x);
  puff.y = low16(y);
  puff.sprite = kFirstSmoke;
  puff.framePeriod = low16(1 + platform.randomInt(4));
  puff.frameDelay = puff.framePeriod;
  puff.driftOrLife = low16(platform.randomInt(2));
}

void spawnFire(Game& game, const WorldObject& shooter) {
  Platform& platform = game.platform;
  if (platform.randomInt(10) < 9) return;  // a fire in 2 calls of 11
  const int x =
      shooter.facing == 0 ? shooter.x + 48 + platform.randomInt(150) : shooter.x - 100 - platform.randomInt(150);
  SmokeFire& fire = game.smokeFire.append();
  fire.sprite = kFirstFire;
  fire.x = low16(x);
  fire.y = low16(shooter.y - 30);
  fire.driftOrLife = low16(1 + platform.randomInt(400));
}

bool isGroundFire(const SmokeFire& element) { return element.sprite > 0 && !isSmoke(element.sprite); }

void smokeFireStep(Game& game) {
  ObjectList<SmokeFire>& list = game.smokeFire;
  list.rewind();
  while (list.next()) {
    SmokeFire& e = list.current();
    if (e.sprite <= 0) continue;
    bool done = false;
    if (isSmoke(e.sprite)) {
      if (game.drawing) drawPuff(game, game.platform, e);
      done = smokeStep(e);
    } else {
      done = fireStep(game, e);
    }
    if (done) list.erase();  // the walk goes on with the element after it
  }
}

}  // namespace dedaru
