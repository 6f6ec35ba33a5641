// Planning in slices: a plan starts from where the unit rests (or will land,
// or bounces), searches the places it can reach, (the strong side) the
// places each enemy could fire from in its next turn and how exposed each of
// its own places is, and every shot from each, a bounded share per frame,
// and then chooses. With no shot on offer the search goes on over later turns'
// places for the way toward an enemy.
#include <algorithm>

#include "bots/bot_brain.h"
#include "bots/brain_shared.h"
#include "core/units.h"

namespace dedaru {

using namespace brain;

void BotBrain::decide(const Game& game) {
  Thought& t = thought_;
  const WorldObject* creature = myCreature(game);
  const WorldObject* body = myBody(game);
  const Side* side = mySide(game);
  const bool ready = creature != nullptr && body != nullptr && side != nullptr && alive(*creature);
  if (t.stage == Stage::Idle) {
    ++decisions_;
    if (decisions_ > kMaxDecisions || failedMoves_ > kMaxFailedMoves || frame_ - turnStart_ > kPlanFrames) {
      queuePass();
    } else if (level_ == BotLevel::Walker) {
      decideWalker(game);
    } else if (!ready) {
      queuePass();
    } else {
      startPlan(game, *body, *side);
    }
    return;
  }
  if (!ready) {
    t.stage = Stage::Idle;
    queuePass();
    return;
  }
  switch (t.stage) {
    case Stage::Moves:
      searchStage(game);
      return;
    case Stage::Reach:
      reachStage(game);
      return;
    case Stage::Exposure:
      exposureStage(game, *creature);
      return;
    case Stage::Shots:
      shotsStage(game, *creature, *side);
      if (t.stage != Stage::Idle) return;
      break;
    case Stage::Wider:
      if (!searched_ && !planner_.advance(kMovesPerFrame)) return;
      searched_ = true;
      t.stage = Stage::Idle;
      if (!approach(game)) healOrPass(game, *creature, *side);
      return;
    case Stage::Idle:
      return;
  }
  if (t.stage == Stage::Idle) choose(game, *creature, *side);
}

// Where the plan starts: the body's resting place; for a body bouncing on a
// spring the spring's launch; for one still falling, where it lands (the
// moves then wait for that).
void BotBrain::findStart(const WorldObject& body) {
  Thought& t = thought_;
  t.start = {body.x, body.y};
  t.onSpring = false;
  landingPlanned_ = false;
  if (body.vertCounter == 0 || map_.supportAt(body.x, body.y) != LevelMap::Support::None) return;
  for (int y = body.y; y < map_.bottom(); ++y) {
    const LevelMap::Support support = map_.supportAt(body.x, y);
    if (support == LevelMap::Support::Spring) {
      t.start = {body.x, y};
      t.onSpring = true;
      return;
    }
    if (support != LevelMap::Support::None) break;
  }
  const Landing landing = map_.move(t.start, 0, 0, false);
  if (landing.kind == Landing::Kind::Stand) {
    t.start = landing.spot;
    landingPlanned_ = true;
  }
}

void BotBrain::startPlan(const Game& game, const WorldObject& body, const Side& side) {
  Thought& t = thought_;
  const bool easy = level_ == BotLevel::Easy;
  t.ticksLeft = side.actionPoints * std::max<int>(1, side.ticksPerPoint);
  map_.build(game);
  shots_.usePlatform(game.platform);
  findStart(body);
  MoveOptions options;
  options.jumpImpulse = jumpImpulse(side.jumpStat);
  // The easy side walks a shorter way and looks less far ahead, but uses
  // the same jumps, springs and portals.
  t.budget = easy ? std::min(t.ticksLeft, kEasyWalkBudget) : t.ticksLeft;
  const int fullTurn = side.actionPointsPerTurn * std::max<int>(1, side.ticksPerPoint);
  options.budget = t.budget + (easy ? 1 : kApproachTurns) * std::max(fullTurn, t.budget);
  options.maxNodes = easy ? kApproachNodes / 3 : kApproachNodes;
  // The strong side's wide search, run again from another place over moves
  // it has modelled before, is still spread over frames.
  options.lookupsPerMove = easy ? 0 : kLookupsPerMove;
  t.stage = Stage::Moves;
  // After a shot or a heal from where the last search started, over the same
  // blocks, that search still holds: only its dearer places are out of reach.
  const long long signature = map_.signature();
  if (searched_ && searchStart_ == t.start && searchOnSpring_ == t.onSpring && searchSignature_ == signature &&
      options.budget <= searchBudget_ && options.jumpImpulse == searchImpulse_)
    return;
  searched_ = false;
  searchStart_ = t.start;
  searchOnSpring_ = t.onSpring;
  searchSignature_ = signature;
  searchBudget_ = options.budget;
  searchImpulse_ = options.jumpImpulse;
  planner_.begin(map_, t.start, t.onSpring, options);
}

// The search's share of this frame; once this turn's places are all found,
// the creatures, enemies and crystals are looked up for the weighing (with
// nobody left to fight, the turn passes).
void BotBrain::searchStage(const Game& game) {
  Thought& t = thought_;
  if (!searched_) {
    if (planner_.advance(kMovesPerFrame))
      searched_ = true;
    else if (!planner_.settledWithin(t.budget))
      return;
  }
  t.creatures.clear();
  t.enemies.clear();
  t.crystals.clear();
  for (const WorldObject& o : game.world) {
    if (o.type == type::kCrystal) t.crystals.push_back({o.x, o.y});
    if (o.type != type::kCreature) continue;
    t.creatures.push_back(&o);
    if (o.owner != side_ && o.owner >= 1 && o.owner <= 3 && alive(o)) t.enemies.push_back(&o);
  }
  if (t.enemies.empty()) {
    t.stage = Stage::Idle;
    queuePass();
    return;
  }
  t.exposures.assign(planner_.nodes().size(), 0);
  t.best = {};
  t.feasible.clear();
  t.next = 0;
  t.reaching = 0;
  t.stage = level_ == BotLevel::Strong ? Stage::Reach : Stage::Shots;
}

// The places this turn reaches, in order: only they count against the
// frame's share, and the probe tests made for the first time.
namespace {
// A place on a spring is weighed only where the unit bounces (the start).
template <typename Weigh>
int weighPlaces(const std::vector<PlanNode>& nodes, int next, int budget, int perFrame, const Weigh& weigh,
                bool springStart) {
  const int places = static_cast<int>(nodes.size());
  for (int k = 0; k < perFrame && next < places && weigh.more(); ++next) {
    const PlanNode& node = nodes[static_cast<std::size_t>(next)];
    if ((node.spring && !(springStart && next == 0)) || node.ticks > budget) continue;
    weigh(next);
    ++k;
  }
  return next;
}
}  // namespace

void BotBrain::exposureStage(const Game& game, const WorldObject& creature) {
  Thought& t = thought_;
  const std::vector<PlanNode>& nodes = planner_.nodes();
  const long long touches = shots_.freshTouches();
  struct Weigh {
    BotBrain& brain;
    const Game& game;
    const WorldObject& creature;
    long long touches;
    bool more() const { return brain.shots_.freshTouches() - touches < kFreshTouchesPerFrame; }
    void operator()(int n) const {
      Thought& t = brain.thought_;
      t.exposures[static_cast<std::size_t>(n)] =
          brain.exposureAt(game, creature, brain.planner_.nodes()[static_cast<std::size_t>(n)].spot, nullptr,
                           n == 0 ? &t.linesNow : nullptr, n == 0 ? &t.worstNow : nullptr);
    }
  };
  t.next = weighPlaces(nodes, t.next, t.budget, kExposuresPerFrame, Weigh{*this, game, creature, touches}, true);
  if (t.next < static_cast<int>(nodes.size())) return;
  t.next = 0;
  t.stage = Stage::Shots;
}

void BotBrain::shotsStage(const Game& game, const WorldObject& creature, const Side& side) {
  Thought& t = thought_;
  const std::vector<PlanNode>& nodes = planner_.nodes();
  const long long touches = shots_.freshTouches();
  struct Weigh {
    BotBrain& brain;
    const Game& game;
    const WorldObject& creature;
    const Side& side;
    long long touches;
    bool more() const { return brain.shots_.freshTouches() - touches < kFreshTouchesPerFrame; }
    void operator()(int n) const { brain.evaluatePlace(game, creature, side, n); }
  };
  t.next =
      weighPlaces(nodes, t.next, t.budget, kShotPlacesPerFrame, Weigh{*this, game, creature, side, touches}, false);
  if (t.next < static_cast<int>(nodes.size())) return;
  t.stage = Stage::Idle;
}

}  // namespace dedaru
