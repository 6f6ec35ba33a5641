#include "frontend/match_results.h"

#include "sides/sides.h"

namespace dedaru {

void MatchResults::observe(const Game& game) {
  tally_.observe(game);
  const int current = game.currentSide;
  if (current != lastSide_) {
    lastSide_ = current;
    // The turn cycle passes by a side that is out too; that is no turn of its
    // own. Nor are the winner's turns under the winner's banner: the match is
    // over, and the cycle only goes round until the results show.
    if (current >= 1 && current <= 3 && sides_[static_cast<std::size_t>(current)].alive && !tally_.over())
      ++sides_[static_cast<std::size_t>(current)].turns;
  }
  const bool currentPlays = current >= 1 && current <= 3;
  for (const WorldObject& o : game.world) {
    if (o.type != type::kCreature || o.owner < 1 || o.owner > 3) continue;
    const auto s = static_cast<std::size_t>(o.owner);
    SideResult& side = sides_[s];
    const bool alive = o.lifeState < kDeadState && o.health > 0;
    if (seen_[s]) {
      if (o.health < health_[s]) side.damageTaken += health_[s] - o.health;
      // A kill is the side's whose shot took the creature's last health,
      // whichever turn it landed in. A creature its own side's shot killed,
      // or that died to nothing credited to a shot (a fall, say), is the
      // turn's: the side whose turn it is killed a creature of another side.
      if (side.alive && !alive) {
        const int shooter = tally_.tookLastHealth(o.owner);
        const int killer = shooter != 0 && shooter != o.owner ? shooter : currentPlays ? current : 0;
        if (killer != 0 && killer != o.owner) ++sides_[static_cast<std::size_t>(killer)].kills;
      }
    }
    seen_[s] = true;
    health_[s] = o.health;
    side.alive = alive;
  }
  for (int id = 1; id <= 3; ++id) {
    SideResult& side = sides_[static_cast<std::size_t>(id)];
    for (const Side& record : game.sides) {
      if (record.id != id) continue;
      side.name = record.name;
      side.colour = static_cast<std::uint32_t>(record.colour);
      side.experience = record.experience;
      side.level = experienceLevel(record.experience);
    }
    side.seat = game.seats.of(id);
  }
  if (tally_.over()) ++passesSinceDecided_;
}

SideResult MatchResults::side(int id) const {
  if (id < 1 || id > 3) return {};
  SideResult result = sides_[static_cast<std::size_t>(id)];
  const SideTally& t = tally_.side(id);
  result.shots = t.shots;
  result.hits = t.hits;
  result.damageDealt = t.damage;
  return result;
}

}  // namespace dedaru
