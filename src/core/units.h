// The unit pair in the world list: every creature is directly followed by its
// body, and every body directly preceded by its creature. These are the one
// way the steps reach one half of a unit from the other.
#pragma once

#include <iterator>

#include "core/game.h"

namespace dedaru {

using WorldIterator = ObjectList<WorldObject>::iterator;

// The first animation frame of a death; a creature or body from here on stays dead.
inline constexpr int kDeadFrame = 128;

// --- a unit's geometry and moves -------------------------------------------
// The one home of these numbers: the movement and support steps use them,
// and so does every model of those steps (the computer opponent's).

// Where the creature stands over its body: its picture (of `creatureWidth`)
// centred 24 px right of the body's left edge, 44 px above it.
inline constexpr int kBodyCentreX = 24;
inline constexpr int kCreatureAboveBody = 44;
inline constexpr int creatureXOverBody(int bodyX, int creatureWidth) {
  return bodyX - creatureWidth / 2 + kBodyCentreX;
}
inline constexpr int bodyXUnderCreature(int creatureX, int creatureWidth) {
  return creatureX + creatureWidth / 2 - kBodyCentreX;
}
// A spawned body walks this many pixels a pass (its `walkStep`).
inline constexpr int kWalkStep = 3;
// A jump starts the body's counter at 70 + 2 per point of the side's jump
// statistic, a spring's launch at 120. Rising, the counter loses kRiseLoss a
// frame and the body climbs a quarter of what is left.
inline constexpr int jumpImpulse(int jumpStat) { return 70 + 2 * jumpStat; }
inline constexpr int kSpringLift = 120;
inline constexpr int kRiseLoss = 6;
// The support test holds a spring's picture against the body 50 px below the
// spring, and water's 85 px below the water; a portal puts an arriving body
// 47 px below its partner.
inline constexpr int kSpringTestDrop = 50;
inline constexpr int kWaterTestDrop = 85;
inline constexpr int kPortalArrivalDrop = 47;
// The channel of the portal that a portal of `channel` sends a body to
// (0 and 1, 2 and 3 are pairs), or -1 when it has none.
inline constexpr int partnerChannel(int channel) { return channel >= 0 && channel <= 3 ? channel ^ 1 : -1; }

// The creature right before `body`, or nullptr when the pair is broken.
inline WorldObject* creatureOf(Game& game, WorldIterator body) {
  if (body == game.world.begin()) return nullptr;
  WorldObject& candidate = *std::prev(body);
  return candidate.type == type::kCreature ? &candidate : nullptr;
}

// The body right after `creature`, or the world list's end when the pair is broken.
inline WorldIterator bodyAfter(Game& game, WorldIterator creature) {
  const WorldIterator next = std::next(creature);
  return next != game.world.end() && next->type == type::kBody ? next : game.world.end();
}

// The body of the creature held by reference (found by its address), or
// nullptr when the pair is broken.
inline WorldObject* bodyOf(Game& game, const WorldObject& creature) {
  for (auto it = game.world.begin(); it != game.world.end(); ++it)
    if (&*it == &creature) {
      const WorldIterator body = bodyAfter(game, it);
      return body != game.world.end() ? &*body : nullptr;
    }
  return nullptr;
}

// The first creature of side `side` in list order, dead or alive; the world
// list's end when it has none.
inline WorldIterator firstCreatureOf(Game& game, int side) {
  for (auto it = game.world.begin(); it != game.world.end(); ++it)
    if (it->type == type::kCreature && it->owner == side) return it;
  return game.world.end();
}

}  // namespace dedaru
