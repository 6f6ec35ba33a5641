#include "world/world.h"

namespace dedaru {

void prepareWorld(Game&) {}
LevelRefusal checkSpawnPoints(const Game&) { return {}; }
void spawnSides(Game&) {}

}  // namespace dedaru
