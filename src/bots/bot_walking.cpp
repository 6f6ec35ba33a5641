// Walking: a path of modelled moves as input tasks (walks, jumps, spring
// rides), the approach toward an enemy when no shot is on offer, and the
// walker's random stroll.
#include <algorithm>

#include "bots/bot_brain.h"
#include "bots/brain_shared.h"

namespace dedaru {

using namespace brain;

namespace {
constexpr int kCrystalLure = 60;        // a crystal on the way makes a place this much nearer
constexpr int kFruitlessPenalty = 300;  // a place where a fruitless turn ended is this much farther
constexpr int kExposurePenalty = 400;   // each enemy line through a place (the strong side)
}  // namespace

void BotBrain::queueMoves(const std::vector<MoveStep>& steps, BodySpot start) {
  BodySpot at = start;
  if (landingPlanned_ && !steps.empty()) {
    Task settle;
    settle.kind = Task::Kind::Settle;
    tasks_.push_back(settle);
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    MoveStep step = steps[i];
    Task t;
    t.checkExpected = true;
    if (!step.jump && !step.fromSpring) {
      // Consecutive walks the same way become one order (the target stays on screen).
      int columns = step.columns;
      while (step.shift == 0 && i + 1 < steps.size() && steps[i + 1].shift == 0 && !steps[i + 1].jump &&
             !steps[i + 1].fromSpring && !step.toSpring && (steps[i + 1].columns > 0) == (columns > 0) &&
             std::abs(columns + steps[i + 1].columns) <= kMaxMergedColumns &&
             steps[i + 1].expected.y == step.expected.y) {
        ++i;
        columns += steps[i].columns;
        step = steps[i];
      }
      t.kind = Task::Kind::WalkTo;
      t.x = at.x + columns * kCell + step.shift;
    } else {
      t.kind = step.fromSpring ? Task::Kind::SpringRide : Task::Kind::JumpWalk;
      t.x = at.x + step.columns * kCell;
      t.frames = step.columns;
    }
    t.expected = step.expected;
    t.toSpring = step.toSpring;
    tasks_.push_back(t);
    at = step.expected;
  }
}

// Toward the nearest enemy along the cheapest way the search found (it looks
// a few turns ahead), as far as this turn's ticks go; the ends of turns that
// gained nothing count against a place, so the side never shuttles.
bool BotBrain::approach(const Game&) {
  Thought& t = thought_;
  const std::vector<PlanNode>& nodes = planner_.nodes();
  const bool careful = level_ == BotLevel::Strong;
  const auto distance = [&](BodySpot spot) {
    int d = 1 << 30;
    for (const WorldObject* e : t.enemies) d = std::min(d, spotDistance(spot, map_.bodyUnder(*e)));
    for (const BodySpot& c : t.crystals)
      if (boxesMeet(spot.x, spot.y - 8, kCell, kCell + 8, c.x, c.y, kCell, kCell)) d -= kCrystalLure;
    return d + kFruitlessPenalty * fruitlessVisits(spot);
  };
  int goal = -1;
  int goalScore = distance(t.start);
  for (int n = 1; n < static_cast<int>(nodes.size()); ++n) {
    const PlanNode& node = nodes[static_cast<std::size_t>(n)];
    if (node.spring) continue;
    const bool thisTurn = node.ticks <= t.budget && n < static_cast<int>(t.exposures.size());
    const int score = distance(node.spot) + 2 * node.ticks +
                      (careful && thisTurn ? kExposurePenalty * t.exposures[static_cast<std::size_t>(n)] : 0);
    if (score + kCell < goalScore) {
      goalScore = score;
      goal = n;
    }
  }
  if (goal < 0) return false;
  if (!turns_.empty()) turns_.back().enemyReachable = true;
  // The farthest place on the way that this turn's ticks reach, not on a
  // spring; the strong side stops short where fewer enemy lines pass.
  int stop = -1;
  const auto exposure = [&](int n) {
    return careful && n < static_cast<int>(t.exposures.size()) ? t.exposures[static_cast<std::size_t>(n)] : 0;
  };
  for (int n = goal; n > 0; n = nodes[static_cast<std::size_t>(n)].parent) {
    const PlanNode& node = nodes[static_cast<std::size_t>(n)];
    if (node.ticks > t.budget || node.spring) continue;
    if (stop < 0 || exposure(n) < exposure(stop)) stop = n;
  }
  if (stop <= 0) return false;
  if (!turns_.empty()) turns_.back().moved = true;
  queueMoves(planner_.pathTo(stop), t.start);
  return true;
}

// The walker, a yardstick for the others: a walk of a few cells either way,
// then Enter.
void BotBrain::decideWalker(const Game& game) {
  const WorldObject* body = myBody(game);
  if (decisions_ == 1 && body != nullptr) {
    int columns = random_.randomInt(10) - 5;
    if (columns == 0) columns = 1;
    Task walk;
    walk.kind = Task::Kind::WalkTo;
    walk.x = std::max(kCell, body->x + columns * kCell);
    tasks_.push_back(walk);
    if (!turns_.empty()) turns_.back().moved = true;
    return;
  }
  queuePass();
}

}  // namespace dedaru
