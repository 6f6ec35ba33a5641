// Effects: portal sparkles and teleport rings, bursts, floating numbers.
#pragma once

#include "shell/game.h"

namespace dedaru {

// 32 sparkles over `portal`; changes nothing in the world list.
void spawnPortalSparkles(Game& game, const WorldObject& portal);
void respawnSparkle(Game& game, int originX, int originY);
// A teleport arrival: the ring emitter starts over at (x, y).
void startRings(Game& game, int x, int y);
void ringEmitterStep(Game& game);
void ambientStep(Game& game);

void spawnBurst(Game& game, int countFactor, int maxSize, int spread, int originX, int originY, int imageBase);
void spawnCone(Game& game, int countFactor, int maxSize, int spread, int originX, int originY, float angle);
void burstAt(Game& game, const WorldObject& object, int imageBase);
void burstStep(Game& game);

void spawnFloatingNumber(Game& game, int x, int y, int value, int sign, int direction);
void floatingNumberStep(Game& game);

}  // namespace dedaru
