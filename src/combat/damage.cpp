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

// Runs deathDrop with the world list's cursor on the creature, as it expects,
// and gives the caller its cursor back.
void dropAtDeath(Game& game, Side& side, WorldObject& creature) {
  ObjectList<WorldObject>& world = game.world;
  world.remember();
  for (auto it = world.begin(); it != world.end(); ++it)
    if (&*it == &creature) {
      world.setCursor(it);
      break;
    }
  deathDrop(game, side, creature);
  world.restore();
}

void die(Game& game, WorldObject& creature, int shooterSide) {
  if (creature.lifeState == kDeadState) return;
  creature.health = 0;
  creature.animFrame = kDeadFrame;
  creature.lifeState = kDeadState;
  if (Side* side = game.findSide(creature.owner)) {
    dropAtDeath(game, *side, creature);
    awardKillExperience(game, *side, shooterSide);
  } else {
    awardKillExperience(game, 0, shooterSide);  // nothing to drop, no experience of its own
  }
}

// Deletes the current element and a floor marker right after it; the cursor
// ends on the element before them (or before the first).
void removeWithMarker(Game& game) {
  ObjectList<WorldObject>& world = game.world;
  world.erase();
  const bool hadPrevious = world.hasCurrent();
  if (!world.next()) return;
  if (world.current().type == type::kFloorMarker) {
    world.erase();
  } else if (hadPrevious) {
    world.previous();
  } else {
    world.rewind();
  }
}

void knockBack(Game& game, WorldObject& body, const Projectile& projectile, int heading) {
  Platform& p = game.platform;
  if (body.animFrame < kHurtFrame) body.animFrame = kHurtFrame;
  const int kind = projectile.kind;
  if (shotKind(kind).bigImpact) {
    if (heading == 0) body.pushRight = low16(16 + p.randomInt(4));
    if (heading == 1) body.pushLeft = low16(16 + p.randomInt(4));
  } else if (kind == shot::kHeavyRay) {
    // The heavy ray throws hard, replacing the throw of the hit itself.
    if (heading == 0) body.pushRight = low16(30 + p.randomInt(100));
    if (heading == 1) body.pushLeft = low16(30 + p.randomInt(100));
    body.vertCounter = low16(20 + p.randomInt(120));
  } else {
    if (heading == 0) body.pushRight = 4;
    if (heading == 1) body.pushLeft = 4;
  }
  body.targetX = body.x;  // the walking order is cancelled
}

struct BlastProbe {
  int dx, dy, code;
};

constexpr BlastProbe kBlastProbes[] = {
    {0, -100, 2}, {48, 0, 0},    {-48, 0, 1},    {96, 0, 0},    {-96, 0, 1},    {144, 0, 3},
    {-144, 0, 4}, {48, -100, 5}, {-48, -100, 6}, {96, -100, 7}, {-96, -100, 8},
};

void blastOn(Game& game, WorldObject& creature, int code, int shooterSide) {
  Platform& p = game.platform;
  int base = 64, range = 64;
  if (const Side* side = game.findSide(creature.owner)) {
    if (holdsArtifact(*side, 983)) {
      base = 1;
      range = 8;
    } else if (holdsSkillAtLevel(*side, 1104, 3)) {
      base = 10;
      range = 8;
    }
  }
  hurtCreature(game, creature, base, range, creature.armour, shooterSide);
  WorldObject* body = bodyOf(game, creature);
  if (body == nullptr) return;
  switch (code) {
    case 0:
      body->pushRight = low16(8 + p.randomInt(48));
      body->vertCounter = low16(p.randomInt(20));
      break;
    case 1:
      body->pushLeft = low16(8 + p.randomInt(48));
      body->vertCounter = low16(p.randomInt(20));
      break;
    case 2:
      body->pushRight = low16(8 + p.randomInt(8));
      body->vertCounter = low16(20 + p.randomInt(30));
      break;
    case 3:
      body->pushRight = low16(8 + p.randomInt(8));
      break;
    case 4:
      body->pushLeft = low16(8 + p.randomInt(8));
      break;
    case 5:
      body->pushLeft = low16(8 + p.randomInt(8));
      body->vertCounter = low16(20 + p.randomInt(30));
      break;
    default:
      break;
  }
  body->targetX = body->x;
}

}  // namespace

int baseDamage(int kind, bool halved) {
  const ShotKind& row = shotKind(kind);
  return halved ? row.halvedDamage : row.damage;
}

void hurtCreature(Game& game, WorldObject& creature, int base, int attackRange, int armour, int shooterSide) {
  Platform& p = game.platform;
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
      die(game, creature, shooterSide);
      return;
    }
    creature.armourCounter = low16(creature.armourCounter - 1);
    --damage;
  }
}

void hurtByShot(Game& game, WorldObject& creature, const Projectile& projectile) {
  int armour = 0;
  bool halved = false;
  if (const Side* side = game.findSide(creature.owner)) {
    armour = side->armour;
    halved = holdsArtifact(*side, 982);
  }
  hurtCreature(game, creature, baseDamage(projectile.kind, halved), projectile.attack, armour, projectile.ownerSide);
}

void impactEffects(Game& game, const Projectile& projectile, int heading) {
  Platform& p = game.platform;
  const int px = projectile.x + 20;
  const int py = projectile.y;
  const int kind = projectile.kind;
  if (shotKind(kind).bigImpact) {
    p.playSound(2, 2);
    spawnBurst(game, 50, 50, 12, px, py, 0);
  } else {
    spawnBurst(game, 10, 1, 10, px, py, 0);
  }
  ObjectList<WorldObject>& world = game.world;
  if (!world.hasCurrent()) return;
  WorldObject& o = world.current();
  const ObjectType& rules = objectType(o.type);
  if (rules.cracksInto != 0) {
    o.type = rules.cracksInto;
  } else if (rules.breaks) {
    removeWithMarker(game);
  } else if (rules.explodes) {
    explodeBarrel(game, projectile.ownerSide);
  } else if (o.type == type::kCreature) {
    const WorldIterator body = bodyAfter(game, world.cursor());
    if (body != world.end()) knockBack(game, *body, projectile, heading);
  }
}

void explodeBarrel(Game& game, int shooterSide) {
  ObjectList<WorldObject>& world = game.world;
  if (!world.hasCurrent()) return;
  const WorldObject& barrel = world.current();
  burstAt(game, barrel, 0);
  const int cx = barrel.x;
  const int cy = barrel.y;
  removeWithMarker(game);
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
      blastOn(game, o, probe.code, shooterSide);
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
