// The enemies' next turn, as the strong side weighs it before it chooses
// where to end its own: every place each enemy can reach with a shot's price
// to spare, and the rows and columns it could fire along from there. An
// enemy's lines are worked out once while it stands where it stands over the
// same blocks, a bounded share per frame.
#include <algorithm>
#include <array>
#include <utility>

#include "bots/bot_brain.h"
#include "bots/brain_shared.h"
#include "combat/weapon_table.h"
#include "core/units.h"

namespace dedaru {

using namespace brain;

namespace {
// How far a line of fire is followed, and in what steps: farther out the
// wobble of every straight shot makes a hit unlikely.
constexpr int kLineReach = 720;
constexpr int kLineStep = 24;
// How far from a missile's or bomb's column a creature may stand and be hit.
constexpr int kColumnReach = 60;
// A deadly line counts in full only at the end of a short walk of the enemy.
constexpr int kShortWalk = 24;

// The order the lines of an enemy are kept in: rows, then columns, by where
// the shooter stands across them.
bool lineBefore(const FireLine& line, std::pair<bool, int> key) { return std::pair{line.column, line.at} < key; }

// The weapon of each kind of line (straight and stopped by blocks, straight
// through blocks, up, down) that takes most in one command, with a round left.
struct LineWeapon {
  const WeaponTraits* traits = nullptr;
  int damage = 0;
};
std::array<LineWeapon, 4> lineWeapons(const Side& side) {
  std::array<LineWeapon, 4> best{};
  for (int slot = 0; slot < 8; ++slot) {
    const WeaponTraits* w = weaponTraits(side.weaponSlots[slot]);
    if (w == nullptr || w->lane == ShotLane::None || (w->spendsAmmo && side.ammo[slot] <= 0)) continue;
    const int kind = w->lane == ShotLane::Up ? 2 : w->lane == ShotLane::Down ? 3 : w->stoppedByBlocks ? 0 : 1;
    const int damage = commandDamage(*w, side.attack);
    if (damage > best[static_cast<std::size_t>(kind)].damage) best[static_cast<std::size_t>(kind)] = {w, damage};
  }
  return best;
}

// The ticks an enemy has to walk with in its next turn: a whole turn less
// the price of its cheapest shot.
int walkBudget(const Side& side) {
  int cheapest = 1 << 30;
  for (const LineWeapon& l : lineWeapons(side))
    if (l.traits != nullptr) cheapest = std::min(cheapest, l.traits->price);
  const int turn = side.actionPointsPerTurn * std::max<int>(1, side.ticksPerPoint);
  return std::max(0, turn - cheapest);
}
}  // namespace

// The lines of fire from one place an enemy can reach.
void BotBrain::drawFireLines(const Side& enemySide, const PlanNode& place, std::vector<FireLine>& lines) const {
  const CreatureSpot c = map_.creatureOver(place.spot);
  for (const LineWeapon& l : lineWeapons(enemySide)) {
    if (l.traits == nullptr) continue;
    const WeaponTraits& w = *l.traits;
    const int h = kProbeHeight;
    if (w.lane == ShotLane::Horizontal) {
      for (int facing = 0; facing < 2; ++facing) {
        const bool right = facing == 0;
        const SpawnOffset at = spawnOffset(w.weapon, right);
        const int y = c.y + at.y - shotLift(w.shotKind);
        // The shot's front edge, as far as it flies.
        const int x0 = right ? c.x + at.x + kProbeWidth : c.x + at.x;
        int x = x0;
        const int dir = right ? 1 : -1;
        while (std::abs(x - x0) < kLineReach &&
               !(w.stoppedByBlocks && map_.solidOverlaps(right ? x : x - kLineStep, y, kLineStep, h)))
          x += dir * kLineStep;
        FireLine line;
        line.at = c.y;
        line.damage = l.damage;
        line.ticks = place.ticks;
        line.origin = x0;
        line.band = y;
        line.bandSize = h;
        line.stopped = w.stoppedByBlocks;
        // A target whose figure the front edge reaches, not the shooter itself.
        if (right) {
          line.from = std::max(x0 - kFigureRight, c.x + 17);
          line.to = x - kFigureLeft;
        } else {
          line.from = x - kFigureRight;
          line.to = std::min(x0 - kFigureLeft, c.x - 17);
        }
        if (line.from <= line.to) lines.push_back(line);
      }
      continue;
    }
    const bool up = w.lane == ShotLane::Up;
    const SpawnOffset at = spawnOffset(w.weapon, true);
    const int x = c.x + at.x - 8, y0 = c.y + at.y;
    int y = y0;
    while (std::abs(y - y0) < kLineReach &&
           !(w.stoppedByBlocks && map_.solidOverlaps(x, up ? y - kLineStep : y, 39, kLineStep)))
      y += up ? -kLineStep : kLineStep;
    FireLine line;
    line.column = true;
    line.at = c.x;
    line.damage = l.damage;
    line.ticks = place.ticks;
    line.origin = y0;
    line.band = x;
    line.bandSize = 39;
    line.stopped = w.stoppedByBlocks;
    line.from = up ? y - kFigureBottom : y0 - kFigureTop;
    line.to = up ? y0 - kFigureBottom : y - kFigureTop;
    if (line.from <= line.to) lines.push_back(line);
  }
}

// Whether the block tried as cover stands between a line's start and the
// unit at `at`, for a shot a block stops.
bool BotBrain::cutByTriedBlock(const FireLine& l, CreatureSpot at) const {
  const LevelMap::Box& b = triedBlock_;
  if (b.x < 0 || !l.stopped) return false;
  if (l.column) {
    const int edge = l.origin > at.y ? at.y + kFigureBottom : at.y + kFigureTop;
    return boxesMeet(l.band, std::min(l.origin, edge), l.bandSize, std::abs(l.origin - edge) + 1, b.x, b.y, b.w, b.h);
  }
  const int edge = l.origin <= at.x + kFigureLeft ? at.x + kFigureLeft : at.x + kFigureRight;
  return boxesMeet(std::min(l.origin, edge), l.band, std::abs(l.origin - edge) + 1, l.bandSize, b.x, b.y, b.w, b.h);
}

// What the lines an enemy could fire along in its next turn weigh against
// the unit standing at `at`.
int BotBrain::reachThreat(const WorldObject& creature, CreatureSpot at, int enemy) const {
  int threat = 0;
  for (const EnemyReach& r : reach_) {
    if (r.owner != enemy) continue;
    // The lines are sorted rows first, then columns, each by `at`: only those
    // near the unit's row and column are looked at.
    const auto near = [&](bool column, int low, int high) {
      const auto first = std::lower_bound(r.lines.begin(), r.lines.end(), std::pair{column, low}, lineBefore);
      for (auto l = first; l != r.lines.end() && l->column == column && l->at <= high; ++l) {
        const bool hit = column ? at.y >= l->from && at.y <= l->to : at.x >= l->from && at.x <= l->to;
        if (!hit || cutByTriedBlock(*l, at)) continue;
        threat = std::max(threat, l->damage >= creature.health && l->ticks <= kShortWalk ? kDeadlyWalk : 1);
        if (threat == kDeadlyWalk) return;
      }
    };
    near(false, at.y - kRowSlack, at.y + kCell + kRowSlack);
    if (threat < kDeadlyWalk) near(true, at.x - kColumnReach, at.x + kColumnReach);
  }
  return threat;
}

// One frame's share of the search over each enemy's next turn (kept while
// the enemy stands still over the same blocks), then the lines of fire
// from every place found.
void BotBrain::reachStage(const Game& game) {
  Thought& t = thought_;
  const long long signature = map_.signature();
  // Forget the enemies that moved, died, or whose blocks changed.
  std::erase_if(reach_, [&](const EnemyReach& r) {
    for (const WorldObject* e : t.enemies)
      if (e->owner == r.owner) return !(map_.bodyUnder(*e) == r.from && r.signature == signature);
    return true;
  });
  while (t.reaching < t.enemies.size()) {
    const WorldObject& e = *t.enemies[t.reaching];
    const Side* enemySide = game.findSide(e.owner);
    if (!t.reachSearching) {
      const bool known =
          std::any_of(reach_.begin(), reach_.end(), [&](const EnemyReach& r) { return r.owner == e.owner; });
      if (enemySide == nullptr || known) {
        ++t.reaching;
        continue;
      }
      MoveOptions options;
      options.jumpImpulse = jumpImpulse(enemySide->jumpStat);
      options.budget = walkBudget(*enemySide);
      options.maxNodes = kReachNodes;
      reachPlanner_.begin(map_, map_.bodyUnder(e), false, options);
      t.reachSearching = true;
      t.next = 0;
      t.reach = {e.owner, map_.bodyUnder(e), signature, {}};
    }
    if (enemySide == nullptr || !reachPlanner_.advance(kMovesPerFrame)) return;
    const std::vector<PlanNode>& places = reachPlanner_.nodes();
    const int end = std::min<int>(static_cast<int>(places.size()), t.next + kReachPlacesPerFrame);
    for (; t.next < end; ++t.next) {
      const PlanNode& place = places[static_cast<std::size_t>(t.next)];
      if (!place.spring) drawFireLines(*enemySide, place, t.reach.lines);
    }
    if (t.next < static_cast<int>(places.size())) return;
    std::sort(t.reach.lines.begin(), t.reach.lines.end(), [](const FireLine& a, const FireLine& b) {
      return lineBefore(a, std::pair{b.column, b.at});
    });
    reach_.push_back(std::move(t.reach));
    t.reachSearching = false;
    ++t.reaching;
  }
  t.next = 0;
  t.stage = Stage::Exposure;
}

}  // namespace dedaru
