#include "effects/effects.h"

namespace dedaru {

void spawnBurst(Game&, int, int, int, int, int, int) {}
void spawnCone(Game&, int, int, int, int, int, float) {}
void burstAt(Game&, const WorldObject&, int) {}
void burstStep(Game&) {}

}  // namespace dedaru
