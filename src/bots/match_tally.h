// A running count of a match, pass by pass, from the game state alone: turns,
// each side's weapon releases, the hits and health its turns took from the
// other sides, deaths in a side's own turn, and the game's winner.
#pragma once

#include <array>
#include <string>

#include "core/game.h"

namespace dedaru {

struct SideTally {
  int shots = 0;          // weapon releases (a shot animation reaching its release frame)
  int hits = 0;           // times another side's creature lost health during this side's turn
  int damage = 0;         // health it lost
  int ownTurnDeaths = 0;  // this side's creature died during this side's own turn
  bool alive = true;
};

class MatchTally {
 public:
  // Call after every pass of the main loop.
  void observe(const Game& game);

  bool over() const { return winner_ >= 0; }
  // -1 while the match goes on, 0 for a draw (nobody left), else the side id.
  int winner() const { return winner_; }
  // Turns begun (the first turn is turn 1).
  int turns() const { return turns_; }
  const SideTally& side(int id) const { return sides_[static_cast<std::size_t>(id)]; }

 private:
  std::array<SideTally, 4> sides_{};
  std::array<int, 4> health_{};
  std::array<bool, 4> seen_{};
  int lastSide_ = 0;
  int turns_ = 0;
  int winner_ = -1;
};

}  // namespace dedaru
