#include "bots/match_tally.h"

namespace dedaru {

namespace {

constexpr int kReleaseFrame = 25;
constexpr int kUpwardReleaseFrame = 71;
constexpr int kDead = 333;

}  // namespace

int sidesAlive(const Game& game, int* last) {
  std::array<bool, 4> alive{};
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner >= 1 && o.owner <= 3 && o.lifeState < kDead && o.health > 0)
      alive[static_cast<std::size_t>(o.owner)] = true;
  int count = 0;
  for (int s = 1; s <= 3; ++s)
    if (alive[static_cast<std::size_t>(s)]) {
      ++count;
      if (last) *last = s;
    }
  return count;
}

void MatchTally::observe(const Game& game) {
  if (game.currentSide != lastSide_) {
    lastSide_ = game.currentSide;
    ++turns_;
  }
  const int current = game.currentSide;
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
      if (sides_[s].alive && !alive && o.owner == current) ++sides_[s].ownTurnDeaths;
    }
    seen_[s] = true;
    health_[s] = o.health;
    sides_[s].alive = alive;
  }
  if (winner_ < 0) {
    int last = 0;
    const int count = sidesAlive(game, &last);
    if (count <= 1) winner_ = count == 1 ? last : 0;
  }
}

}  // namespace dedaru
