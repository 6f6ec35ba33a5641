/*
 * Advances a match's running totals by comparing each pass's game state with what was kept from
 * the pass before. One call first settles whose turn it is, then counts releases and deaths, and
 * only then hands the release counts to the shot credit, whose answers become damage and hits.
 * That order matters because harm is matched to a release by its number.
 */
#include "bots/match_tally.h"

#include <algorithm>

#include "combat/weapon_table.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

// The animation frame at which a command of this weapon lets its first shot
// go (its row's release rule), or -1 for a weapon that shoots nothing.
int firstReleaseFrame(const Weapon& row) {
  if (!shoots(row)) return -1;
  switch (row.release) {
    case ReleaseRule::kAtFrame:
    case ReleaseRule::kFromFrame:
      return row.releaseFrame;
    case ReleaseRule::kAfterFrame:
      return row.releaseFrame + 1;
    case ReleaseRule::kNever:
      break;
  }
  return -1;
}

}  // namespace

// The pass in which the side changes is already frame 1 of the new turn. othersAtWork_ is reset
// only there, so once set it holds until the turn ends.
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
  const Weapon& weapon = weaponRow(game.selectedWeapon);
  const int release = firstReleaseFrame(weapon);
  bool releasing = false;
  for (const WorldObject& o : game.world) {
    if (o.type != type::kCreature || o.owner < 1 || o.owner > 3) continue;
    const auto s = static_cast<std::size_t>(o.owner);
    if (o.owner == current && release >= 0 && o.animFrame == release) ++sides_[s].shots;
    if (o.owner == current && releasesAt(weapon, o.animFrame)) releasing = true;
    const bool alive = o.lifeState < kDeadState && o.health > 0;
    // seen_ keeps a side's first sighting from being taken for a death, and the previous alive
    // flag lets one death count once.
    if (seen_[s] && sides_[s].alive && !alive && o.owner == current && !othersAtWork_) ++sides_[s].ownTurnDeaths;
    seen_[s] = true;
    health_[s] = o.health;
    sides_[s].alive = alive;
  }
  std::array<int, 4> releases{};
  for (std::size_t s = 1; s <= 3; ++s) releases[s] = sides_[s].shots;
  tookLast_ = {};
  for (const ShotHarm& harm : credit_.observe(game, releases, releasing)) {
    // Tested before own harm is skipped below, so a side can be named as taker of its own
    // creature's last health.
    if (health_[static_cast<std::size_t>(harm.victim)] <= 0)
      tookLast_[static_cast<std::size_t>(harm.victim)] = harm.shot.side;
    if (harm.shot.side == harm.victim) continue;  // its own creature is no enemy
    SideTally& side = sides_[static_cast<std::size_t>(harm.shot.side)];
    side.damage += harm.health;
    std::vector<bool>& counted = releaseHit_[static_cast<std::size_t>(harm.shot.side)];
    if (counted.size() <= static_cast<std::size_t>(harm.shot.number))
      counted.resize(static_cast<std::size_t>(harm.shot.number) + 1);
    // One release can hurt several times: losses of 20 and 10 from release 3 add 30 damage but one
    // hit.
    if (!counted[static_cast<std::size_t>(harm.shot.number)]) {
      counted[static_cast<std::size_t>(harm.shot.number)] = true;
      ++side.hits;
    }
  }
  // The first result seen is kept. A draw is stored as 0 because -1 means still playing.
  if (winner_ < 0 && game.winner != 0) winner_ = game.winner == kDrawnMatch ? 0 : game.winner;
}

}  // namespace dedaru
