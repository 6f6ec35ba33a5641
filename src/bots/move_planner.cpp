#include "bots/move_planner.h"

namespace dedaru {

namespace {

long long spotKey(BodySpot s, bool spring) {
  return (static_cast<long long>(s.x) << 32) ^ (static_cast<long long>(static_cast<unsigned>(s.y)) << 1) ^
         (spring ? 1 : 0);
}

// Ticks first, then frames: the cheapest way, and the quickest of equals.
long long rank(const PlanNode& n) { return static_cast<long long>(n.ticks) * 100000 + n.frames; }

}  // namespace

void MovePlanner::plan(const LevelMap& map, BodySpot start, bool startOnSpring, const MoveOptions& options) {
  begin(map, start, startOnSpring, options);
  while (!advance(1 << 30)) {
  }
}

void MovePlanner::begin(const LevelMap& map, BodySpot start, bool startOnSpring, const MoveOptions& options) {
  map_ = &map;
  options_ = options;
  nodes_.clear();
  done_.clear();
  index_.clear();
  open_ = {};
  PlanNode first;
  first.spot = start;
  first.spring = startOnSpring;
  nodes_.push_back(first);
  done_.push_back(false);
  index_[spotKey(start, startOnSpring)] = 0;
  open_.push({0, 0});
}

bool MovePlanner::advance(int places) {
  struct Try {
    int columns;
    bool jump;
    int shift = 0;
  };
  static constexpr Try kGround[] = {{1, false}, {-1, false}};
  static constexpr Try kAir[] = {{1, true}, {-1, true}, {2, true}, {-2, true}, {0, true}};
  static constexpr Try kSpring[] = {{1, false}, {-1, false}, {2, false}, {-2, false}};
  const LevelMap& map = *map_;
  const MoveOptions& options = options_;

  for (int looked = 0; looked < places && !open_.empty(); ++looked) {
    const auto [r, at] = open_.top();
    open_.pop();
    if (done_[static_cast<std::size_t>(at)]) continue;
    done_[static_cast<std::size_t>(at)] = true;
    const PlanNode here = nodes_[static_cast<std::size_t>(at)];
    std::vector<Try> tries;
    if (here.spring) {
      if (!options.springsAndPortals) continue;
      tries.assign(std::begin(kSpring), std::end(kSpring));
    } else {
      tries.assign(std::begin(kGround), std::end(kGround));
      if (options.airMoves) tries.insert(tries.end(), std::begin(kAir), std::end(kAir));
      // A body knocked off the cell grid first walks back onto it.
      if (const int off = ((here.spot.x % kCell) + kCell) % kCell; off != 0) {
        tries.push_back({0, false, -off});
        tries.push_back({0, false, kCell - off});
      }
    }
    for (const Try& t : tries) {
      const Landing landing = map.move(here.spot, t.columns, t.jump ? options.jumpImpulse : 0, here.spring, t.shift);
      if (!landing.ok()) continue;
      const bool toSpring = landing.kind == Landing::Kind::Spring;
      if ((landing.teleported || toSpring) && !options.springsAndPortals) continue;
      PlanNode next;
      next.spot = landing.spot;
      next.spring = toSpring;
      next.ticks = here.ticks + (landing.walkFrames + 1) / 2;
      next.frames = here.frames + landing.frames;
      next.parent = at;
      next.step = {t.columns, t.shift, t.jump, here.spring, landing.spot, toSpring};
      if (next.ticks > options.budget) continue;
      const long long key = spotKey(next.spot, next.spring);
      const auto found = index_.find(key);
      if (found != index_.end()) {
        PlanNode& old = nodes_[static_cast<std::size_t>(found->second)];
        if (done_[static_cast<std::size_t>(found->second)] || rank(old) <= rank(next)) continue;
        old = next;
        open_.push({rank(next), found->second});
        continue;
      }
      if (static_cast<int>(nodes_.size()) >= options.maxNodes) continue;
      nodes_.push_back(next);
      done_.push_back(false);
      const int id = static_cast<int>(nodes_.size()) - 1;
      index_[key] = id;
      open_.push({rank(next), id});
    }
  }
  return open_.empty();
}

std::vector<MoveStep> MovePlanner::pathTo(int node) const {
  std::vector<MoveStep> steps;
  for (int n = node; n > 0; n = nodes_[static_cast<std::size_t>(n)].parent)
    steps.push_back(nodes_[static_cast<std::size_t>(n)].step);
  return {steps.rbegin(), steps.rend()};
}

}  // namespace dedaru
