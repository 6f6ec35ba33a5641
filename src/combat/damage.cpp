// What a hit does: damage through the armour counter, death, the impact burst
// and knock-back, cracked and removed blocks, and barrel blasts.
#include <iterator>

#include "combat/combat.h"
#include "core/units.h"
#include "effects/effects.h"
#include "sides/sides.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

constexpr int kHurtFrame = 48;
bool holdsSkillAtLevel(const Side& side, int skill, int level) {
  for (int k = 0; k < 4; ++k)
    if (side.skillSlots[k] == skill && side.skillLevels[k] == level) return true;
  return false;
}

void die(Game& game, WorldIterator at, int shooterSide) {
  WorldObject& creature = *at;
  if (creature.lifeState == kDeadState) return;
  creature.health = 0;
  creature.animFrame = kDeadFrame;
  creature.lifeState = kDeadState;
  if (Side* side = game.findSide(creature.owner)) {
    deathDrop(game, *side, at);
    awardKillExperience(game, *side, shooterSide);
  } else {
    awardKillExperience(game, 0, shooterSide);  // nothing to drop, no experience of its own
  }
}

// Deletes the object and a floor marker right after it; a walk whose cursor
// was on the object goes on after them.
void removeWithMarker(Game& game, WorldIterator object) {
  ObjectList<WorldObject>& world = game.world;
  if (const WorldIterator next = std::next(object); next != world.end() && next->type == type::kFloorMarker)
    world.erase(next);
  world.erase(object);
}

// The body is pushed the way the shot went (`heading` 0 right, 1 left) and
// thrown as its kind's row says.
void knockBack(Game& game, WorldObject& body, const Projectile& projectile, int heading) {
  Platform& p = game.platform;
  if (body.animFrame < kHurtFrame) body.animFrame = kHurtFrame;
  const ShotKind& row = shotKind(projectile.kind);
  if (heading == 0) body.pushRight = low16(roll(p, row.push));
  if (heading == 1) body.pushLeft = low16(roll(p, row.push));
  if (row.lifts) body.vertCounter = low16(roll(p, row.lift));
  body.targetX = body.x;  // the walking order is cancelled
}

// One of the blast's probes: the barrel's picture moved by (dx, dy) is
// tested against each creature, and the first that overlaps throws the
// creature's body. The draws are made in the order push, then lift.
struct BlastProbe {
  int dx, dy;
  int pushDirection;  // kPushRight, kPushLeft or kNoPush
  RandomRange push;
  bool lifts;
  RandomRange lift;
};

constexpr int kPushRight = 0;
constexpr int kPushLeft = 1;
constexpr int kNoPush = -1;
constexpr RandomRange kSideways = drawnValue(8, 48);  // beside the barrel: far
constexpr RandomRange kNudge = drawnValue(8, 8);      // further out or above it: a little
constexpr RandomRange kLowLift = drawnValue(0, 20);
constexpr RandomRange kHighLift = drawnValue(20, 30);

constexpr BlastProbe kBlastProbes[] = {
    {0, -100, kPushRight, kNudge, true, kHighLift},  // straight above
    {48, 0, kPushRight, kSideways, true, kLowLift},
    {-48, 0, kPushLeft, kSideways, true, kLowLift},
    {96, 0, kPushRight, kSideways, true, kLowLift},
    {-96, 0, kPushLeft, kSideways, true, kLowLift},
    {144, 0, kPushRight, kNudge, false, {}},
    {-144, 0, kPushLeft, kNudge, false, {}},
    {48, -100, kPushLeft, kNudge, true, kHighLift},  // above on the right, thrown left
    // Above on the left and further out above: hurt, but not thrown.
    {-48, -100, kNoPush, {}, false, {}},
    {96, -100, kNoPush, {}, false, {}},
    {-96, -100, kNoPush, {}, false, {}},
};

void blastOn(Game& game, WorldIterator at, const BlastProbe& probe, int shooterSide) {
  Platform& p = game.platform;
  WorldObject& creature = *at;
  int base = 64, range = 64;
  if (const Side* side = game.findSide(creature.owner)) {
    if (holdsArtifact(*side, kBlastShield)) {
      base = 1;
      range = 8;
    } else if (holdsSkillAtLevel(*side, kSkillRegeneration, 3)) {
      base = 10;
      range = 8;
    }
  }
  hurtCreature(game, at, base, range, creature.armour, shooterSide);
  const WorldIterator body = bodyAfter(game, at);
  if (body == game.world.end()) return;
  if (probe.pushDirection == kPushRight) body->pushRight = low16(roll(p, probe.push));
  if (probe.pushDirection == kPushLeft) body->pushLeft = low16(roll(p, probe.push));
  if (probe.lifts) body->vertCounter = low16(roll(p, probe.lift));
  body->targetX = body->x;
}

}  // namespace

int baseDamage(int kind, bool halved) {
  const ShotKind& row = shotKind(kind);
  return halved ? row.halvedDamage : row.damage;
}

void hurtCreature(Game& game, WorldIterator at, int base, int attackRange, int armour, int shooterSide) {
  Platform& p = game.platform;
  WorldObject& creature = *at;
  if (p.randomInt(500) == 0 && creature.lifeState < kDeadState) showEmote(creature, kEmoteHitRemark);
  // A negative range or armour (armour can fall below 0 through drops of
  // artifact 970) counts as none: randomInt would answer an arbitrary 32-bit
  // value, a garbage counter refill or a damage of millions or below zero.
  int damage = base + p.randomInt(attackRange < 0 ? 0 : attackRange);
  if (armour < 0) armour = 0;
  const int numberY = creature.y - 10 + p.randomInt(20);
  const int direction = p.randomInt(9);
  spawnFloatingNumber(game, creature.x + 50, numberY, damage, 0, direction);
  while (damage > 0) {
    const int a = armour / 4;
    const int b = p.randomInt(armour) + 1;
    if (creature.health > 0 && creature.armourCounter <= 0) {
      creature.armourCounter = low16(a + b);
      creature.health = low16(creature.health - 1);
    }
    if (creature.health <= 0) {
      die(game, at, shooterSide);
      return;
    }
    creature.armourCounter = low16(creature.armourCounter - 1);
    --damage;
  }
}

void hurtByShot(Game& game, WorldIterator creature, const Projectile& projectile) {
  int armour = 0;
  bool halved = false;
  if (const Side* side = game.findSide(creature->owner)) {
    armour = side->armour;
    halved = holdsArtifact(*side, kRayShield);
  }
  hurtCreature(game, creature, baseDamage(projectile.kind, halved), projectile.attack, armour, projectile.ownerSide);
}

void impactEffects(Game& game, WorldIterator target, const Projectile& projectile, int heading) {
  Platform& p = game.platform;
  const int px = projectile.x + 20;
  const int py = projectile.y;
  const int kind = projectile.kind;
  if (shotKind(kind).bigImpact) {
    p.playSound(kExplosionSound, kSoundOverlap);
    spawnBurst(game, 50, 50, 12, px, py, 0);
  } else {
    spawnBurst(game, 10, 1, 10, px, py, 0);
  }
  if (target == game.world.end()) return;
  WorldObject& o = *target;
  const ObjectType& rules = objectType(o.type);
  if (rules.cracksInto != 0) {
    o.type = rules.cracksInto;
  } else if (rules.breaks) {
    removeWithMarker(game, target);
  } else if (rules.explodes) {
    explodeBarrel(game, target, projectile.ownerSide);
  } else if (o.type == type::kCreature) {
    const WorldIterator body = bodyAfter(game, target);
    if (body != game.world.end()) knockBack(game, *body, projectile, heading);
  }
}

void explodeBarrel(Game& game, WorldIterator barrel, int shooterSide) {
  ObjectList<WorldObject>& world = game.world;
  if (barrel == world.end()) return;
  burstAt(game, *barrel, 0);
  const int cx = barrel->x;
  const int cy = barrel->y;
  removeWithMarker(game, barrel);
  // The blast walks the list with its cursor; the caller's walk goes on after the barrel.
  world.remember();
  blastTest(game, cx, cy, shooterSide);
  world.restore();
}

void blastTest(Game& game, int cx, int cy, int shooterSide) {
  ObjectList<WorldObject>& world = game.world;
  const Platform& p = game.platform;
  world.rewind();
  while (world.next()) {
    WorldObject& o = world.current();
    // A probe on anything but a creature does nothing.
    if (o.type != type::kCreature) continue;
    for (const BlastProbe& probe : kBlastProbes) {
      if (!p.spritesOverlap(o.type, cx + probe.dx, cy + probe.dy, o.type, o.x, o.y)) continue;
      blastOn(game, world.cursor(), probe, shooterSide);
      // The walk goes on after the creature's body.
      if (bodyAfter(game, world.cursor()) != world.end()) world.next();
      break;
    }
  }
}

bool blastReaches(const Platform& platform, int cx, int cy, const WorldObject& creature) {
  for (const BlastProbe& probe : kBlastProbes)
    if (platform.spritesOverlap(creature.type, cx + probe.dx, cy + probe.dy, creature.type, creature.x, creature.y))
      return true;
  return false;
}

void dieBelowTheWorld(Game& game, WorldObject& creature) {
  if (creature.lifeState == kDeadState) return;
  creature.health = 0;
  creature.animFrame = kDeadFrame;
  creature.lifeState = kDeadState;
  Side* side = game.findSide(creature.owner);
  if (side == nullptr) return;
  // Nothing can be dropped where nobody could reach it: the artifacts go with it.
  for (i16& slot : side->artifactSlots) {
    const int artifact = slot;
    if (artifact == 0) continue;
    slot = 0;
    if (artifact == kFlyAgaric) creature.armour = low16(creature.armour - 1);
    removeArtifactEffect(*side, artifact);
  }
}

}  // namespace dedaru
