// Where a unit can get to this turn and what it costs: a search over the
// resting places of its body by walking, stepping off edges, jumping (also up
// through portals), and riding springs, priced in action ticks.
#pragma once

#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bots/level_map.h"

namespace dedaru {

// One move: walk `columns` cells, after a jump when `jump` is set; from a
// spring the body is launched and the walk order is given at the top.
struct MoveStep {
  int columns = 0;
  int shift = 0;  // pixels more: the first walk of a body off the cell grid
  bool jump = false;
  bool fromSpring = false;
  BodySpot expected;      // where the body should come to rest
  bool toSpring = false;  // the move ends on a spring that launches it
};

struct PlanNode {
  BodySpot spot;
  bool spring = false;  // bouncing on a spring: only spring rides leave it
  int ticks = 0;
  int frames = 0;
  int parent = -1;
  MoveStep step;  // the move that reached this node from its parent
};

struct MoveOptions {
  int jumpImpulse = 70;
  int budget = 64;       // action ticks the moves may cost
  bool airMoves = true;  // jumps onto ledges and over gaps
  bool springsAndPortals = true;
  int maxNodes = 700;
  // How many moves looked up again weigh as one modelled in a slice of the
  // search (0: they weigh nothing, the whole search may run in one slice).
  int lookupsPerMove = 0;
};

class MovePlanner {
 public:
  // The whole search at once.
  void plan(const LevelMap& map, BodySpot start, bool startOnSpring, const MoveOptions& options);
  // The same search in slices: `begin`, then `advance` until it answers true,
  // each call modelling at most `moves` moves it has not modelled before, or
  // fewer where it looks moves modelled before up (`lookupsPerMove` of them
  // weigh as one new; the map must stay as it is meanwhile). Modelled moves
  // are remembered while the level's blocks, markers, springs and portals
  // stay the same.
  void begin(const LevelMap& map, BodySpot start, bool startOnSpring, const MoveOptions& options);
  bool advance(int moves);
  // Every place that costs at most `ticks` is found, at its cheapest: the
  // search so far holds this turn's places while it goes on for later turns'.
  bool settledWithin(int ticks) const;
  const std::vector<PlanNode>& nodes() const { return nodes_; }
  // The moves from the start to `node`, in order.
  std::vector<MoveStep> pathTo(int node) const;

 private:
  using Entry = std::pair<long long, int>;
  const LevelMap* map_ = nullptr;
  MoveOptions options_;
  std::vector<PlanNode> nodes_;
  std::vector<bool> done_;
  std::unordered_map<long long, int> index_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open_;
  std::unordered_map<unsigned long long, Landing> known_;
  long long knownSignature_ = 0;
};

}  // namespace dedaru
