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
