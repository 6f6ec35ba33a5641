// Effects: portal sparkles and teleport rings, bursts, floating numbers and
// the status icons over creatures.
#pragma once

#include "core/game.h"
#include "core/weapon_ids.h"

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

// Status icons over a creature.
inline constexpr int kEmoteRefused = 990;  // not enough points, or full health
inline constexpr int kEmotePickUp = 991;
inline constexpr int kEmoteShotRemark = 992;
inline constexpr int kEmoteHitRemark = 993;

// Puts a status icon (990..993) over a creature for 50 frames before it fades.
void showEmote(WorldObject& creature, int quad);

void spawnFloatingNumber(Game& game, int x, int y, int value, int sign, int direction);
void floatingNumberStep(Game& game);

}  // namespace dedaru
