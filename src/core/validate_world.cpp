/*
 * Collects every broken rule it finds in a Game as lines of text, leaving the game itself
 * unchanged. Each check appends to one shared string and carries on after a failure, so a single
 * report can show several faults at once. validateWorld runs the checks in turn, and
 * checkWorldAfterFrame turns a non-empty report into an abort.
 */
#include "core/validate_world.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace dedaru {

namespace {

template <typename T>
void checkCursors(const ObjectList<T>& list, const char* name, std::string& problems) {
  // The place before the first element passes too, so a rewound or empty list is no problem.
  if (!list.cursorsValid()) problems += std::string("the ") + name + " list's cursor is not on one of its elements\n";
  if (list.rememberedCount() != 0)
    problems += std::string("the ") + name + " list still remembers " + std::to_string(list.rememberedCount()) +
                " place(s) between frames\n";
}

// Tests the pair from both halves: in creature, body, body the creature is satisfied, and only the
// second body, at position 2, is reported.
void checkUnitPairs(const Game& game, std::string& problems) {
  std::size_t position = 0;
  for (auto it = game.world.begin(); it != game.world.end(); ++it, ++position) {
    if (it->type == type::kCreature) {
      const auto next = std::next(it);
      if (next == game.world.end() || next->type != type::kBody)
        problems += "the creature at position " + std::to_string(position) + " is not followed by its body\n";
    } else if (it->type == type::kBody) {
      // The front is ruled out first, since std::prev must not be applied to begin().
      if (it == game.world.begin() || std::prev(it)->type != type::kCreature)
        problems += "the body at position " + std::to_string(position) + " has no creature before it\n";
    }
  }
}

void checkTurnCounts(const Game& game, std::string& problems) {
  const int sides = static_cast<int>(game.sides.count());
  if (game.sideCount != sides)
    problems += "sideCount is " + std::to_string(game.sideCount) + " with " + std::to_string(sides) + " side records\n";
  // Measured against sideCount, not the records: with sideCount 3, two records and 3 sides left,
  // only the check above reports.
  if (game.sidesLeftInRound < 0 || game.sidesLeftInRound > game.sideCount)
    problems += "sidesLeftInRound " + std::to_string(game.sidesLeftInRound) + " is outside 0.." +
                std::to_string(game.sideCount) + "\n";
  if (game.buildState < 0 || game.buildState > 2)
    problems += "buildState " + std::to_string(game.buildState) + " is not 0, 1 or 2\n";
}

}  // namespace

std::string validateWorld(const Game& game) {
  std::string problems;
  checkUnitPairs(game, problems);
  checkCursors(game.world, "world", problems);
  checkCursors(game.ambient, "ambient particle", problems);
  checkCursors(game.sides, "side", problems);
  checkCursors(game.rings, "ring spark", problems);
  checkCursors(game.projectiles, "projectile", problems);
  checkCursors(game.bursts, "burst particle", problems);
  checkCursors(game.smokeFire, "smoke and fire", problems);
  checkCursors(game.floatingNumbers, "floating number", problems);
  checkTurnCounts(game, problems);
  // Adds nothing when the filing is older than the list's last addition or deletion, as update()
  // would rebuild it anyway.
  problems += game.supportColumns.problems(game.world);
  return problems;
}

void checkWorldAfterFrame([[maybe_unused]] const Game& game) {
#if DEDARU_VALIDATE_WORLD
  const std::string problems = validateWorld(game);
  if (problems.empty()) return;
  std::fprintf(stderr, "the world is broken after a frame:\n%s", problems.c_str());
  std::abort();
#endif
}

}  // namespace dedaru
