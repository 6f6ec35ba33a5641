#include "combat/combat.h"

namespace dedaru {

// Shots are not built yet: a release spawns nothing.
int spawnShot(Game&, int) { return 0; }
void projectileStep(Game&) {}

}  // namespace dedaru
