// A running count of a match, pass by pass, from the game state alone: turns,
// each side's weapon releases, how many of them hurt another side and the
// health they took, its longest turn, the deaths its own shots or moves
// caused, and the game's winner.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bots/shot_credit.h"
#include "core/game.h"

namespace dedaru {

struct SideTally {
  int shots = 0;   // weapon commands that let a shot go (the first release frame of the weapon's row)
  int hits = 0;    // releases that hurt at least one creature of another side, each counted once
  int damage = 0;  // health the other sides' creatures lost to its releases
  // This side's creature died in its own turn while no other side's shot was
  // in flight and nothing of an earlier turn (a fire, smoke, its body flying
  // from a blast) was still at work at the turn's start: its own shot or move.
  int ownTurnDeaths = 0;
  int longestTurnFrames = 0;  // passes of its longest turn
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
  // The side whose shot took the last health of side `victim`'s creature in
  // the pass last observed (left with none), or 0: it kept some, or nothing
  // credited took it.
  int tookLastHealth(int victim) const { return tookLast_[static_cast<std::size_t>(victim)]; }

 private:
  std::array<SideTally, 4> sides_{};
  std::array<bool, 4> seen_{};
  std::array<int, 4> health_{};    // each side's creature's health after the pass
  std::array<int, 4> tookLast_{};  // see tookLastHealth
  ShotCredit credit_;
  std::array<std::vector<bool>, 4> releaseHit_{};  // per side, by release number: it has counted as a hit
  int lastSide_ = 0;
  int turnFrames_ = 0;
  // Since the current turn began: another side's shot flew, or a fire that
  // or smoke burned at its start (either may kill without the side's doing).
  bool othersAtWork_ = false;
  int turns_ = 0;
  int winner_ = -1;
};

}  // namespace dedaru
