// Choosing, once every place has been weighed: heal when badly hurt (unless a
// kill is on offer), shoot, build cover, get out of the enemies' lines, get
// closer, heal, or pass.
#include <algorithm>

#include "bots/bot_brain.h"
#include "bots/brain_shared.h"
#include "combat/weapon_table.h"

namespace dedaru {

using namespace brain;

void BotBrain::choose(const Game& game, const WorldObject& creature, const Side& side) {
  Thought& t = thought_;
  if (level_ == BotLevel::Easy) {
    // One command a turn, and none in its first turn: a slower player spends
    // it finding its way toward the fight.
    if (turns_.size() <= 1 || turns_.back().commands > 0) t.feasible.clear();
    if (!t.feasible.empty()) pickEasyShot();
  }
  const Option& best = t.best;
  if (decisions_ == 1 && best.node >= 0 && !turns_.empty()) turns_.back().shotPossible = true;
  // (Nothing but a ride takes a body off a spring it bounces on: no command works in the air.)
  const int hurt = level_ == BotLevel::Easy ? kEasyHurtHealth : kHurtHealth;
  if (!(best.node >= 0 && best.kills) && healWhenHurt(game, creature, side, hurt)) return;
  if (best.node >= 0) {
    queueShot(best);
    return;
  }
  const int safeNode = safePlace();
  if (buildCover(game, side, safeNode)) return;
  // Out of the enemies' lines when that can be reached.
  if (safeNode >= 0 && failedMoves_ < kMaxFailedMoves) {
    if (!turns_.empty()) turns_.back().moved = true;
    queueMoves(planner_.pathTo(safeNode), t.start);
    return;
  }
  // No shot: get closer to the nearest enemy, picking up what lies there
  // (once the search has looked a few turns ahead); or heal, or pass.
  if (decisions_ <= 4 && failedMoves_ < kMaxFailedMoves) {
    if (!searched_) {
      t.stage = Stage::Wider;
      return;
    }
    if (approach(game)) return;
  }
  healOrPass(game, creature, side);
}

// Careless with its weapon: the nearest place that offers a shot, there the
// most hurt enemy in reach, and any weapon that works on it.
void BotBrain::pickEasyShot() {
  Thought& t = thought_;
  const std::vector<PlanNode>& nodes = planner_.nodes();
  const auto ticksOf = [&nodes](const Option& o) { return nodes[static_cast<std::size_t>(o.node)].ticks; };
  int nearest = ticksOf(t.feasible.front());
  for (const Option& o : t.feasible) nearest = std::min(nearest, ticksOf(o));
  int weakest = 1 << 30;
  for (const Option& o : t.feasible)
    if (ticksOf(o) == nearest) weakest = std::min<int>(weakest, o.target->health);
  std::vector<Option> here;
  for (const Option& o : t.feasible)
    if (ticksOf(o) == nearest && o.target->health == weakest) here.push_back(o);
  t.best = here[static_cast<std::size_t>(random_.randomInt(static_cast<int>(here.size()) - 1))];
}

// Walk to the shot's place, then select, aim and fire: the pointer on the
// target (or, for missiles and bombs, in the cell on the side the unit should face).
void BotBrain::queueShot(const Option& best) {
  const PlanNode& node = planner_.nodes()[static_cast<std::size_t>(best.node)];
  const std::vector<MoveStep> path = planner_.pathTo(best.node);
  if (!path.empty() && !turns_.empty()) turns_.back().moved = true;
  queueMoves(path, thought_.start);
  int aimX = best.target->x + 48, aimY = best.target->y + 50;
  if (best.atBarrel) {
    aimX = best.aimX;
    aimY = best.aimY;
  } else if (weaponTraits(best.weapon)->lane != ShotLane::Horizontal) {
    aimX = best.facingRight ? node.spot.x + 60 : node.spot.x - 30;
  }
  queueFire(best.slot, best.weapon, aimX, aimY, best.target, node.spot);
}

// The cheapest of this turn's places where the fewest enemy lines pass,
// when that is fewer than where the unit stands (the strong side only weighs
// lines); -1 when there is none.
int BotBrain::safePlace() const {
  const Thought& t = thought_;
  if (level_ != BotLevel::Strong || t.exposures.empty() || t.exposures[0] == 0) return -1;
  const std::vector<PlanNode>& nodes = planner_.nodes();
  int safe = -1;
  for (int n = 1; n < static_cast<int>(nodes.size()) && n < static_cast<int>(t.exposures.size()); ++n) {
    const PlanNode& node = nodes[static_cast<std::size_t>(n)];
    const int exposure = t.exposures[static_cast<std::size_t>(n)];
    if (node.spring || node.ticks > t.budget || exposure >= t.exposures[0]) continue;
    const int best = safe < 0 ? 1 << 30 : t.exposures[static_cast<std::size_t>(safe)];
    if (exposure < best || (exposure == best && node.ticks < nodes[static_cast<std::size_t>(safe)].ticks)) safe = n;
  }
  return safe;
}

}  // namespace dedaru
