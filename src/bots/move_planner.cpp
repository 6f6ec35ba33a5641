/*
 * Finds the cheapest way to each resting place it reaches, with a best-first search whose edges
 * are modelled body moves. The setup seeds the queue with the start as node 0, and each slice then
 * takes the cheapest open node, tries its moves on the map and queues new or cheaper landings.
 * Queue, nodes and done flags persist between slices, so a search can pause and resume. Modelled
 * landings outlive a single search and are dropped when the map's signature changes.
 */
#include "bots/move_planner.h"

#include <algorithm>
#include <cstdint>

namespace dedaru {

namespace {

// The spring flag takes the lowest bit, so resting at a spot and bouncing there are separate nodes
// with their own moves.
long long spotKey(BodySpot s, bool spring) {
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.x)) << 32) ^
                            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.y)) << 1) ^ (spring ? 1u : 0u);
  return static_cast<long long>(key);
}

// Ticks first, then frames: the cheapest way, and the quickest of equals.
constexpr long long kTickRank = 100000;
// Ticks decide as long as frames stay below kTickRank: 3 ticks and 50 frames give 300050, ahead of
// 4 ticks and 0 frames at 400000.
long long rank(const PlanNode& n) { return static_cast<long long>(n.ticks) * kTickRank + n.frames; }

}  // namespace

void MovePlanner::plan(const LevelMap& map, BodySpot start, bool startOnSpring, const MoveOptions& options) {
  begin(map, start, startOnSpring, options);
  while (!advance(1 << 30)) {
  }
}

void MovePlanner::begin(const LevelMap& map, BodySpot start, bool startOnSpring, const MoveOptions& options) {
  // Only the pointer is kept, so the map must outlive the search.
  map_ = &map;
  options_ = options;
  // Remembered landings depend on the map alone, since the jump impulse is part of their key; new
  // options need no clearing. The size limit bounds memory.
  if (map.signature() != knownSignature_ || known_.size() > 200000) {
    known_.clear();
    knownSignature_ = map.signature();
  }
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

bool MovePlanner::advance(int moves) {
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

  // A move modelled before may cost a share of a fresh one: the search around it still takes time.
  const long long share = options.lookupsPerMove > 0 ? options.lookupsPerMove : 0;
  // With 10 moves and a share of 4 the allowance is 40: ten fresh moves at 4 each, or forty
  // lookups at 1. It is tested between nodes, so a node taken up is finished in the same call.
  const long long allowed = static_cast<long long>(moves) * std::max(1LL, share);
  long long work = 0;
  while (work < allowed && !open_.empty()) {
    const auto [r, at] = open_.top();
    open_.pop();
    // A node that got cheaper has several queue entries; the cheapest came out first and the rest
    // are stale.
    if (done_[static_cast<std::size_t>(at)]) continue;
    done_[static_cast<std::size_t>(at)] = true;
    // A copy, because adding nodes below may move the vector's storage.
    const PlanNode here = nodes_[static_cast<std::size_t>(at)];
    std::vector<Try> tries;
    if (here.spring) {
      if (!options.springsAndPortals) continue;
      tries.assign(std::begin(kSpring), std::end(kSpring));
    } else {
      tries.assign(std::begin(kGround), std::end(kGround));
      if (options.airMoves) tries.insert(tries.end(), std::begin(kAir), std::end(kAir));
    }
    // A body knocked off the cell grid first walks back onto it (from a
    // spring too, in the air).
    if (const int off = ((here.spot.x % kCell) + kCell) % kCell; off != 0) {
      tries.push_back({0, false, -off});
      tries.push_back({0, false, kCell - off});
    }
    for (const Try& t : tries) {
      const int impulse = t.jump ? options.jumpImpulse : 0;
      const unsigned long long key = (static_cast<unsigned long long>(static_cast<std::uint16_t>(here.spot.x)) << 48) ^
                                     (static_cast<unsigned long long>(static_cast<std::uint16_t>(here.spot.y)) << 32) ^
                                     (static_cast<unsigned long long>(static_cast<std::uint8_t>(t.columns + 8)) << 24) ^
                                     (static_cast<unsigned long long>(static_cast<std::uint8_t>(t.shift + 64)) << 16) ^
                                     (static_cast<unsigned long long>(static_cast<std::uint16_t>(impulse)) << 2) ^
                                     (here.spring ? 2u : 0u) ^ (t.jump ? 1u : 0u);
      auto found = known_.find(key);
      if (found == known_.end()) {
        // Failed landings are remembered too, so a blocked move is not modelled twice.
        found = known_.emplace(key, map.move(here.spot, t.columns, impulse, here.spring, t.shift)).first;
        work += std::max(1LL, share);
      } else if (share > 0) {
        ++work;
      }
      const Landing landing = found->second;
      if (!landing.ok()) continue;
      const bool toSpring = landing.kind == Landing::Kind::Spring;
      if ((landing.teleported || toSpring) && !options.springsAndPortals) continue;
      PlanNode next;
      next.spot = landing.spot;
      next.spring = toSpring;
      // Odd walks round up: 5 walked frames cost 3 ticks, 4 cost 2.
      next.ticks = here.ticks + (landing.walkFrames + 1) / 2;
      next.frames = here.frames + landing.frames;
      next.parent = at;
      next.step = {t.columns, t.shift, t.jump, here.spring, landing.spot, toSpring};
      if (next.ticks > options.budget) continue;
      const long long spot = spotKey(next.spot, next.spring);
      const auto seen = index_.find(spot);
      if (seen != index_.end()) {
        PlanNode& old = nodes_[static_cast<std::size_t>(seen->second)];
        // Replacing a node in place is sound only while it is not done: no child has been built on
        // its old cost yet, and its id stays valid.
        if (done_[static_cast<std::size_t>(seen->second)] || rank(old) <= rank(next)) continue;
        old = next;
        open_.push({rank(next), seen->second});
        continue;
      }
      // At the limit new places are dropped, but cheaper ways to known ones are still taken.
      if (static_cast<int>(nodes_.size()) >= options.maxNodes) continue;
      nodes_.push_back(next);
      done_.push_back(false);
      const int id = static_cast<int>(nodes_.size()) - 1;
      index_[spot] = id;
      open_.push({rank(next), id});
    }
  }
  return open_.empty();
}

// The top entry has the lowest rank left, so a top of 300050 means places up to 2 ticks are
// settled while those at 3 may still change.
bool MovePlanner::settledWithin(int ticks) const { return open_.empty() || open_.top().first / kTickRank > ticks; }

std::vector<MoveStep> MovePlanner::pathTo(int node) const {
  std::vector<MoveStep> steps;
  // Node 0 is the start and has no move of its own, so the walk back stops before it; the steps
  // come out last first and are reversed.
  for (int n = node; n > 0; n = nodes_[static_cast<std::size_t>(n)].parent)
    steps.push_back(nodes_[static_cast<std::size_t>(n)].step);
  return {steps.rbegin(), steps.rend()};
}

}  // namespace dedaru
