/*
 * Compares each side's creature with what was seen in the pass before and turns the differences
 * into hits, damage and deaths. observe has to see each pass exactly once: a skipped pass can lose
 * a shot, a repeated one counts it twice.
 */
#include "bots/match_tally.h"

#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kReleaseFrame = 25;
constexpr int kUpwardReleaseFrame = 71;
constexpr int kDead = 333;

}  // namespace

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
    // The first sight of a side only stores its values, as there is nothing to compare with.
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
  // The first result is kept. A draw becomes 0, which over() also counts as finished.
  if (winner_ < 0 && game.winner != 0) winner_ = game.winner == kDrawnMatch ? 0 : game.winner;
}

}  // namespace dedaru
