#include "bots/match_tally.h"

#include <algorithm>

#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kReleaseFrame = 25;
constexpr int kUpwardReleaseFrame = 71;
constexpr int kDead = 333;

}  // namespace

void MatchTally::observe(const Game& game) {
  const int current = game.currentSide;
  if (current != lastSide_) {
    lastSide_ = current;
    ++turns_;
    turnFrames_ = 0;
    othersAtWork_ = !game.smokeFire.empty();
    // A body still flying from a blast of an earlier turn falls by no doing of its own.
    for (const WorldObject& o : game.world)
      if (o.type == type::kBody && o.owner == current && (o.vertCounter != 0 || o.pushLeft != 0 || o.pushRight != 0))
        othersAtWork_ = true;
  }
  ++turnFrames_;
  if (current >= 1 && current <= 3) {
    int& longest = sides_[static_cast<std::size_t>(current)].longestTurnFrames;
    longest = std::max(longest, turnFrames_);
  }
  for (const Projectile& shot : game.projectiles)
    if (shot.kind != 0 && shot.ownerSide != current) othersAtWork_ = true;
  for (const WorldObject& o : game.world) {
    if (o.type != type::kCreature || o.owner < 1 || o.owner > 3) continue;
    const auto s = static_cast<std::size_t>(o.owner);
    if (o.animFrame == kReleaseFrame || o.animFrame == kUpwardReleaseFrame) ++sides_[s].shots;
    const bool alive = o.lifeState < kDead && o.health > 0;
    if (seen_[s]) {
      if (o.health < health_[s] && o.owner != current && current >= 1 && current <= 3) {
        ++sides_[static_cast<std::size_t>(current)].hits;
        sides_[static_cast<std::size_t>(current)].damage += health_[s] - o.health;
      }
      if (sides_[s].alive && !alive && o.owner == current && !othersAtWork_) ++sides_[s].ownTurnDeaths;
    }
    seen_[s] = true;
    health_[s] = o.health;
    sides_[s].alive = alive;
  }
  if (winner_ < 0 && game.winner != 0) winner_ = game.winner == kDrawnMatch ? 0 : game.winner;
}

}  // namespace dedaru
