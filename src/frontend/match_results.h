// The figures of the results panel, counted pass by pass from the game state
// alone (so a replay counts what the match counted): per side its turns,
// shots, hits, damage dealt and taken, kills, and at the end its experience
// and level. Shots, hits and damage dealt are the bots' match tally's; a
// kill goes to the side whose shot took the creature's last health, as the
// tally credits it.
#pragma once

#include <array>
#include <string>

#include "bots/match_tally.h"
#include "core/game.h"

namespace dedaru {

struct SideResult {
  std::string name;
  std::uint32_t colour = 0;
  Seat seat = Seat::Person;
  int turns = 0;
  int shots = 0;
  int hits = 0;
  int damageDealt = 0;
  int damageTaken = 0;
  int kills = 0;
  int experience = 0;
  int level = 1;
  bool alive = true;
};

class MatchResults {
 public:
  // Call after every pass of the main loop.
  void observe(const Game& game);
  // -1 while the match goes on, 0 for a draw, else the winning side's id.
  int winner() const { return tally_.winner(); }
  int passesSinceDecided() const { return passesSinceDecided_; }
  // The figures of side 1..3, as of the last pass observed.
  SideResult side(int id) const;

 private:
  MatchTally tally_;
  std::array<SideResult, 4> sides_{};
  std::array<int, 4> health_{};
  std::array<bool, 4> seen_{};
  int lastSide_ = 0;
  int passesSinceDecided_ = -1;
};

}  // namespace dedaru
