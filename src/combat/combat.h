// Combat: weapons and projectiles, flight and impact, damage, smoke and fire.
#pragma once

#include "shell/game.h"

namespace dedaru {

// Creates the projectiles of one release of `weapon` from the current creature;
// returns how many were appended to the projectile list (the caller stamps
// their ownerSide).
int spawnShot(Game& game, int weapon);
void projectileStep(Game& game);
void smokeFireStep(Game& game);

// A smoke puff behind a rocket, wave shot or rising missile that just moved.
void spawnTrailPuff(Game& game, const Projectile& projectile);
// A ground fire in front of `shooter`, dropped by the flame weapon.
void spawnFire(Game& game, const WorldObject& shooter);
// A barrel blows up: burst, sound, blast probes, and the barrel leaves the
// world with the floor marker right after it. Called with the world list's
// cursor on the barrel; on return the cursor is on the element before it (as
// when the current element is deleted), so a walk goes on after it.
void explodeBarrel(Game& game);

}  // namespace dedaru
