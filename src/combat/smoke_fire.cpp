#include "combat/combat.h"

namespace dedaru {

void smokeFireStep(Game&) {}
void spawnTrailPuff(Game&, const Projectile&) {}
void spawnFire(Game&, const WorldObject&) {}

}  // namespace dedaru
