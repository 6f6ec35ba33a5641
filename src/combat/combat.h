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

}  // namespace dedaru
