// Which shot took the health a creature lost in a pass, worked out from the
// game state after each pass alone. A shot is one weapon release of a side:
// the projectiles it lets go, the blast of a barrel they set off, and the
// fires a flame starts (which set barrels off later). The state carries each
// projectile's side but not its release, so the projectiles and fires are
// followed from pass to pass and each keeps the release it came from. What
// hurt a creature in a pass is the nearest of what could have: a followed
// projectile that is gone, a projectile let go and spent within the pass,
// or, when a barrel went off, a fire.
#pragma once

#include <array>
#include <vector>

#include "core/game.h"

namespace dedaru {

// One release: its side and its number among that side's releases (1 the first).
struct ShotId {
  int side = 0;
  int number = 0;
};

// Health the creature of side `victim` lost in the pass to `shot`.
struct ShotHarm {
  ShotId shot;
  int victim = 0;
  int health = 0;
};

class ShotCredit {
 public:
  // Call after every pass. `releases` holds each side's releases counted so
  // far, this pass's included; `releasing` says that the side whose turn it
  // is let a shot go in this pass. Health lost to no shot (a fall out of the
  // world) is left out.
  std::vector<ShotHarm> observe(const Game& game, const std::array<int, 4>& releases, bool releasing);

 private:
  struct FollowedShot {
    Projectile last;  // as it was after the pass before
    ShotId shot;
  };
  struct FollowedFire {
    int x = 0, y = 0, life = 0;
    ShotId shot;
  };
  // What may have hurt a creature in this pass, and where it was.
  struct Candidate {
    int x = 0, y = 0;
    ShotId shot;
  };

  void followProjectiles(const Game& game, const std::array<int, 4>& releases, std::vector<Candidate>& gone);
  void followFires(const Game& game, const std::array<int, 4>& releases, std::vector<Candidate>& burning);

  std::vector<FollowedShot> shots_;
  std::vector<FollowedFire> fires_;
  std::array<int, 4> health_{};
  std::array<bool, 4> seen_{};
  int barrels_ = 0;
};

}  // namespace dedaru
