// Combat: weapons and projectiles, flight and impact, damage, smoke and fire.
#pragma once

#include "combat/weapon_table.h"
#include "core/asset_catalogue.h"
#include "core/game.h"
#include "core/units.h"

namespace dedaru {

// The bottom of the world: shots below it leave the game, and a body that
// falls past it can never be held again.
inline constexpr int kWorldBottom = 3000;

// A value of a table row's random range, drawn from the game's generator
// when the row says it is drawn.
inline int roll(Platform& platform, const RandomRange& value) {
  return value.drawn ? value.from + platform.randomInt(value.range) : value.from;
}

// --- weapons ---
// Creates the projectiles of one release of `weapon` from `shooter` (a
// creature): one spawner call, or its row's volley. Returns how many were
// appended at the end of the projectile list (the caller stamps their
// ownerSide).
int spawnShot(Game& game, const WorldObject& shooter, int weapon);
// The shooter's accuracy may take the wobble off a new shot: it stays unless
// both of two draws of randomInt(accuracy) are non-zero.
void shooterAccuracyTest(Game& game, Projectile& shot, int accuracy);

// --- flight ---
// Draws, wobbles, moves, ages and hit-tests every projectile.
void projectileStep(Game& game);

// --- damage and destruction ---
// The base damage of a shot of `kind`; `halved` when the victim's side holds
// artifact 982 (the wave and ray kinds then do half).
int baseDamage(int kind, bool halved);
// The one way health is lost: base + randomInt(attackRange) points through
// the armour counter, a floating number, and death when the last point of
// health goes (drop of the side's artifacts, experience to `shooterSide`,
// 0 when no shot caused it). The world list's cursor is unchanged on return.
void hurtCreature(Game& game, WorldIterator creature, int base, int attackRange, int armour, int shooterSide);
// A creature whose body fell past the world's bottom bound dies there: no shot
// caused it, so nobody earns experience, and its side's artifacts are lost
// with it (and their effects taken off the side).
void dieBelowTheWorld(Game& game, WorldObject& creature);
// A shot stopped at `creature`: its kind's damage through the victim side's armour.
void hurtByShot(Game& game, WorldIterator creature, const Projectile& projectile);
// A shot stopped at `target`: the impact burst, then a block cracks or goes
// (with its floor marker), a barrel explodes, or a creature's body is knocked
// back toward `heading` (0 right, 1 left). A walk whose cursor was on a
// removed target goes on after it.
void impactEffects(Game& game, WorldIterator target, const Projectile& projectile, int heading);
// A barrel blows up: its burst, then the barrel leaves the world with the
// floor marker right after it, and the blast probes hurt and throw the
// creatures in reach (a kill is credited to `shooterSide`; 0 when a fire set
// it off). A walk whose cursor was on the barrel goes on after it.
void explodeBarrel(Game& game, WorldIterator barrel, int shooterSide = 0);
// The eleven blast probes around (cx, cy) against every creature.
void blastTest(Game& game, int cx, int cy, int shooterSide);
// Whether a blast at (cx, cy) reaches `creature` (the blast test's probes
// against its picture), for players that weigh a shot at a barrel.
bool blastReaches(const Platform& platform, int cx, int cy, const WorldObject& creature);

// --- smoke and fire ---
void smokeFireStep(Game& game);
// A smoke puff behind a rocket, wave shot or rising missile that just moved.
void spawnTrailPuff(Game& game, const Projectile& projectile);
// A ground fire in front of `shooter`, dropped by the flame weapon.
void spawnFire(Game& game, const WorldObject& shooter);
// Whether an element of the smoke-and-fire list is a ground fire (else a puff
// or an empty slot).
bool isGroundFire(const SmokeFire& element);

}  // namespace dedaru
