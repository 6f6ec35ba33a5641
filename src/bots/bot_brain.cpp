#include "bots/bot_brain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "combat/weapon_table.h"
#include "effects/effects.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

constexpr int kScreenW = 800;
constexpr int kPanelTop = 470;  // keep the pointer above the board unless it means to use it
constexpr int kHurtHealth = 44;
constexpr int kFullHealth = 64;
constexpr int kMaxDecisions = 14;
// A turn of a computer side stays within about 40 s of game time (35 frames a
// second): no plan starts after kPlanFrames, and after kTurnFrames whatever
// is left of the plan is dropped for Enter.
constexpr int kPlanFrames = 850;
constexpr int kTurnFrames = 1200;
constexpr int kMaxFailedMoves = 3;
constexpr int kMaxMergedColumns = 6;
constexpr int kEasyWalkBudget = 32;
// The longest wait for the unit to rest and the camera to arrive at the
// turn's start, and for a shaken body to rest before a plan starts: a body
// still falling is planned from where it will land.
constexpr int kSettleFrames = 90;
constexpr int kUnsettledFrames = 12;
// The search looks this many turns' worth of action ticks ahead, so that an
// approach follows the shortest way to an enemy, not the nearest-looking place.
constexpr int kApproachTurns = 2;
constexpr int kApproachNodes = 1100;
constexpr int kMaxFruitlessEnds = 6;
// The screen margin within which a move order is clicked; farther out the
// bot scrolls the view with the arrow keys first, as a person would.
constexpr int kClickMargin = 24;
// A move order the game did not take is given again after a pause, a few
// times; then the move counts as failed and the plan is made again.
constexpr int kClickPause = 8;
constexpr int kMaxClicks = 3;
constexpr int kMoveTimeout = 260;
constexpr int kShotTimeout = 120;
constexpr int kDeadState = 333;
// Planning work per frame: moves modelled for the first time, places whose
// exposure to the enemies is weighed, places from which every shot is weighed.
constexpr int kMovesPerFrame = 40;
constexpr int kExposuresPerFrame = 40;
constexpr int kShotPlacesPerFrame = 10;
// ... and at most about this many first tests of a shot's probe against the
// creature's outline (each remembered for the rest of the match).
constexpr long long kFreshTouchesPerFrame = 80;

int spotDistance(BodySpot a, BodySpot b) { return std::abs(a.x - b.x) + 4 * std::abs(a.y - b.y); }

bool alive(const WorldObject& c) { return c.type == type::kCreature && c.lifeState < kDeadState && c.health > 0; }

const Side* sideOf(const Game& game, int id) {
  for (const Side& s : game.sides)
    if (s.id == id) return &s;
  return nullptr;
}

// The part of a shot's damage that reaches health through the armour: one
// point of health for every a + b points of damage, a = armour / 4,
// b = 1 .. armour + 1.
double armourFactor(int armour) {
  if (armour <= 0) return 1.0;
  return 1.0 / (armour / 4 + armour / 2.0 + 1.0);
}

// The chance that a touching shot is let through by the side's dodging skills
// in one frame.
double dodgeChance(const Side* side) {
  if (side == nullptr) return 0.0;
  double through = 1.0;
  for (int k = 0; k < 4; ++k) {
    const int skill = side->skillSlots[k], level = side->skillLevels[k];
    if (skill == 1105 && level == 2) through *= 0.75;
    if (skill == 1105 && level == 3) through *= 2.0 / 3.0;
    if (skill == 1106 && level == 3) through *= 0.75;
  }
  return 1.0 - through;
}

bool holds(const Side* side, int artifact) {
  if (side == nullptr) return false;
  for (int k = 0; k < 4; ++k)
    if (side->artifactSlots[k] == artifact) return true;
  return false;
}

// Frames a shot of this kind spends touching a standing creature: each is one
// more chance through a dodge.
int touchFrames(int kind) {
  switch (kind) {
    case 4:
      return 6;
    case 10:
    case 11:
      return 2;
    case 5:
    case 6:
    case 8:
      return 4;
    default:
      return 3;
  }
}

int slotCentreX(int slot) { return slot == 0 ? 35 : slot == 7 ? 260 : 34 + 32 * slot; }

bool boxesMeet(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// Whether anything between the shooter and the target takes the shot first:
// blocks and barrels for the shots they stop, any other creature (dead ones
// too) for every shot.
bool laneClear(const LevelMap& map, const std::vector<const WorldObject*>& creatures, const WorldObject* self,
               const WorldObject& target, const WeaponTraits& traits, const ShotGeometry& from) {
  const int cx = creatureXAt(from.spot), cy = creatureYAt(from.spot);
  const SpawnOffset at = spawnOffset(traits.weapon, from.facingRight);
  int sx, sy, sw, sh;
  if (traits.lane == ShotLane::Horizontal) {
    const bool ray = traits.shotKind == 10 || traits.shotKind == 11;
    sy = cy + at.y - (ray ? 0 : 15);
    sh = 32;
    const int x0 = cx + at.x;
    if (from.facingRight) {
      if (target.x + 26 <= cx) return false;
      sx = x0;
      sw = std::max(1, target.x + 26 - x0);
    } else {
      if (target.x + 75 >= cx + 96) return false;
      sx = target.x + 75;
      sw = std::max(1, x0 + 23 - sx);
    }
    if (traits.stoppedByBlocks) {
      if (map.solidOverlaps(sx, sy, sw, sh)) return false;
      // A barrel that a wobbling shot or the flame's fires can reach within
      // blast reach of the shooter: the blast would take the shooter too.
      const int reach = 300;
      const int nearX = from.facingRight ? cx : cx - reach;
      for (const LevelMap::Box& b : map.barrels())
        if (boxesMeet(sx, sy, sw, sh, b.x, b.y, b.w, b.h) ||
            boxesMeet(nearX, cy - 100, reach + 96, 250, b.x, b.y, b.w, b.h))
          return false;
    }
  } else {
    sx = cx + at.x - 8;
    sw = 39;
    if (traits.lane == ShotLane::Up) {
      if (target.y + 92 >= cy + at.y) return false;
      sy = target.y + 92;
      sh = cy + at.y - sy;
    } else {
      if (target.y + 16 <= cy + at.y) return false;
      sy = cy + at.y;
      sh = target.y + 16 - sy;
    }
  }
  for (const WorldObject* c : creatures) {
    if (c == self || c == &target) continue;
    if (boxesMeet(sx, sy, sw, sh, c->x + 26, c->y + 16, 49, 76)) return false;
  }
  return true;
}

}  // namespace

BotBrain::BotBrain(int side, BotLevel level, std::uint64_t seed) : side_(side), level_(level), seed_(seed) {}

const WorldObject* BotBrain::myCreature(const Game& game) const {
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner == side_) return &o;
  return nullptr;
}

const WorldObject* BotBrain::myBody(const Game& game) const {
  bool afterCreature = false;
  for (const WorldObject& o : game.world) {
    if (afterCreature && o.type == type::kBody && o.owner == side_) return &o;
    afterCreature = o.type == type::kCreature && o.owner == side_;
  }
  for (const WorldObject& o : game.world)
    if (o.type == type::kBody && o.owner == side_) return &o;
  return nullptr;
}

const Side* BotBrain::mySide(const Game& game) const { return sideOf(game, side_); }

// The screen position the game will read for a world position: the camera
// locked on the unit copies its target in this frame's input step.
int BotBrain::worldToScreenX(const Game& game, int wx) const {
  const bool locked = game.cameraTravelling == 0 && game.manualScroll == 0;
  return wx + (locked ? game.cameraTargetX : game.cameraX);
}
int BotBrain::worldToScreenY(const Game& game, int wy) const {
  const bool locked = game.cameraTravelling == 0 && game.manualScroll == 0;
  return wy + (locked ? game.cameraTargetY : game.cameraY);
}

bool BotBrain::glideTo(int x, int y) {
  x = std::clamp(x, 0, kScreenW - 1);
  y = std::clamp(y, 0, 599);
  int speed = level_ == BotLevel::Easy ? 22 : 40;
  if (hurry_) speed *= 4;
  const int dx = x - input_.x, dy = y - input_.y;
  const double distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  if (distance <= speed) {
    input_.x = x;
    input_.y = y;
    return true;
  }
  input_.x += static_cast<int>(std::lround(dx * speed / distance));
  input_.y += static_cast<int>(std::lround(dy * speed / distance));
  return false;
}

bool BotBrain::bodyAtRest(const Game&) { return atRest_; }

void BotBrain::updateRest(const WorldObject* body) {
  if (body == nullptr) {
    atRest_ = true;
    return;
  }
  const bool still = body->vertCounter == 0 && body->x == body->targetX && body->animFrame < 16 &&
                     body->pushLeft == 0 && body->pushRight == 0 && body->y == lastBodyY_;
  restFrames_ = still ? restFrames_ + 1 : 0;
  atRest_ = restFrames_ >= 2;
}

void BotBrain::noteCommand(bool refused) {
  if (turns_.empty()) return;
  BotTurnRecord& r = turns_.back();
  if (refused) {
    ++r.refusals;
    ++refusalRun_;
    r.longestRefusalRun = std::max(r.longestRefusalRun, refusalRun_);
  } else {
    ++r.commands;
    refusalRun_ = 0;
  }
}

BotInput BotBrain::frame(const Game& game, bool hurry) {
  ++frame_;
  hurry_ = hurry;
  if (!seeded_) {
    // Seeded from the match itself: where the units spawned comes from the
    // game's seed, so the same seed makes the same choices.
    std::uint64_t h = seed_ * 6364136223846793005ULL + static_cast<std::uint64_t>(side_);
    for (const WorldObject& o : game.world)
      if (o.type == type::kBody) h = h * 1000003ULL + static_cast<std::uint64_t>(o.x * 7919 + o.y);
    random_.seed(h);
    seeded_ = true;
  }
  input_.space = input_.enter = input_.right = false;
  const WorldObject* body = myBody(game);
  struct BodyY {
    BotBrain& brain;
    const WorldObject* body;
    ~BodyY() {
      if (body) brain.lastBodyY_ = body->y;
    }
  } keepY{*this, body};
  updateRest(body);

  if (body != nullptr) lastSpot_ = {body->x, body->y};
  input_.scroll = 0;
  if (game.currentSide != side_ || game.turnStartLock > 1) {
    if (inTurn_) endTurn(game);
    inTurn_ = false;
    tasks_.clear();
    thought_ = {};
    input_.left = false;
    return input_;
  }
  if (game.turnStartLock == 1) {
    // The click that starts the turn, on the unit.
    inTurn_ = false;
    const WorldObject* creature = myCreature(game);
    // (Anywhere on the map starts it; while the camera still travels the unit
    // may be off the screen, so the pointer stays within it.)
    const int x = creature ? std::clamp(worldToScreenX(game, creature->x + 48), 40, kScreenW - 40) : 400;
    const int y = creature ? std::clamp(worldToScreenY(game, creature->y + 40), 40, kPanelTop - 10) : 300;
    input_.left = glideTo(x, y);
    return input_;
  }
  if (!inTurn_) startTurn(game);
  if (frame_ - turnStart_ > kTurnFrames && !endingTurn_ && game.skillChoiceOpen == 0 && game.passDialogOpen == 0) {
    endingTurn_ = true;
    tasks_.clear();
    thought_ = {};
    Task pass;
    pass.kind = Task::Kind::Key;
    pass.key = kKeyEnter;
    tasks_.push_back(pass);
  }
  if (game.skillChoiceOpen == 1) {
    // The level-up board: a dodging skill when one is offered, else the right one.
    const int h = game.screenHeight - game.screenHeight / 2;
    const bool takeLeft = game.offerLeft >= 5 && game.offerRight < 5;
    const int x = takeLeft ? 248 : 344;
    if (input_.left) {
      input_.left = false;
    } else if (glideTo(x, h - 56)) {
      input_.left = true;
    }
    return input_;
  }
  if (game.passDialogOpen == 1) {
    // Never opened on purpose; "Нет" closes it.
    const int h = game.screenHeight - game.screenHeight / 2;
    if (input_.left)
      input_.left = false;
    else if (glideTo(325, h + 45))
      input_.left = true;
    return input_;
  }
  if (tasks_.empty()) {
    // Plans start from a body at rest (a hit or a landing may still carry it);
    // one bouncing on a spring for good is planned from the spring.
    if (thought_.stage == Stage::Idle && !atRest_ && unsettled_ < kUnsettledFrames) {
      ++unsettled_;
      lookAround(game);
      return input_;
    }
    decide(game);
    if (tasks_.empty() && thought_.stage != Stage::Idle) lookAround(game);
    if (!tasks_.empty()) unsettled_ = 0;
  }
  if (!tasks_.empty() && runTask(game, tasks_.front())) tasks_.pop_front();
  return input_;
}

// While a plan is being made the pointer drifts over to the nearest enemy, as
// a person's eye would, so the turn never looks stuck.
void BotBrain::lookAround(const Game& game) {
  const WorldObject* creature = myCreature(game);
  if (creature == nullptr) return;
  const WorldObject* nearest = nullptr;
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner != side_ && alive(o) &&
        (nearest == nullptr || std::abs(o.x - creature->x) + std::abs(o.y - creature->y) <
                                   std::abs(nearest->x - creature->x) + std::abs(nearest->y - creature->y)))
      nearest = &o;
  const WorldObject& look = nearest ? *nearest : *creature;
  const int x = std::clamp(worldToScreenX(game, look.x + 48), 40, kScreenW - 40);
  const int y = std::clamp(worldToScreenY(game, look.y + 40), 40, kPanelTop - 20);
  const int dx = x - input_.x, dy = y - input_.y;
  if (std::abs(dx) + std::abs(dy) > 4) {
    input_.x += dx / 8 + (dx > 0) - (dx < 0);
    input_.y += dy / 8 + (dy > 0) - (dy < 0);
  }
}

int BotBrain::enemyHealth(const Game& game) const {
  int total = 0;
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner != side_ && o.owner >= 1 && o.owner <= 3 && alive(o)) total += o.health;
  return total;
}

int BotBrain::fruitlessVisits(BodySpot spot) const {
  int count = 0;
  for (const BodySpot& s : fruitlessEnds_) count += s == spot ? 1 : 0;
  return count;
}

void BotBrain::endTurn(const Game& game) {
  if (enemyHealth(game) < enemyHealthAtStart_) {
    fruitlessEnds_.clear();
    return;
  }
  fruitlessEnds_.push_back(lastSpot_);
  if (fruitlessEnds_.size() > static_cast<std::size_t>(kMaxFruitlessEnds)) fruitlessEnds_.pop_front();
}

void BotBrain::startTurn(const Game& game) {
  inTurn_ = true;
  enemyHealthAtStart_ = enemyHealth(game);
  unsettled_ = 0;
  turnStart_ = frame_;
  endingTurn_ = false;
  turns_.push_back({});
  turns_.back().side = side_;
  decisions_ = 0;
  failedMoves_ = 0;
  refusalRun_ = 0;
  passQueued_ = false;
  refusedWeapons_.clear();
  tasks_.clear();
  thought_ = {};
  Task settle;
  settle.kind = Task::Kind::Settle;
  tasks_.push_back(settle);
}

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

int BotBrain::missesOf(int weapon, BodySpot from, const WorldObject& target) const {
  for (const Miss& m : misses_)
    if (m.weapon == weapon && m.from == from && m.targetX == target.x && m.targetY == target.y) return m.count;
  return 0;
}

void BotBrain::queueFire(int slot, int weapon, int aimX, int aimY, const WorldObject* target, BodySpot from) {
  Task select;
  select.kind = Task::Kind::Select;
  select.slot = slot;
  select.key = weapon;
  tasks_.push_back(select);
  Task aim;
  aim.kind = Task::Kind::Glide;
  aim.world = true;
  aim.x = aimX;
  aim.y = aimY;
  tasks_.push_back(aim);
  Task pause;
  pause.kind = Task::Kind::Wait;
  pause.frames = level_ == BotLevel::Easy ? 32 : 17;
  tasks_.push_back(pause);
  Task press;
  press.kind = Task::Kind::PressRight;
  press.key = weapon;
  press.targetSide = target ? target->owner : 0;
  press.targetHealth = target ? target->health : 0;
  press.targetX = target ? target->x : 0;
  press.targetY = target ? target->y : 0;
  press.from = from;
  tasks_.push_back(press);
}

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
  Task pass;
  pass.kind = Task::Kind::Key;
  pass.key = kKeyEnter;
  tasks_.push_back(pass);
}

void BotBrain::decide(const Game& game) {
  Thought& t = thought_;
  Task pass;
  pass.kind = Task::Kind::Key;
  pass.key = kKeyEnter;
  const WorldObject* creature = myCreature(game);
  const WorldObject* body = myBody(game);
  const Side* side = mySide(game);
  const bool easy = level_ == BotLevel::Easy;
  const bool careful = level_ == BotLevel::Strong;
  if (t.stage == Stage::Idle) {
    ++decisions_;
    if (decisions_ > kMaxDecisions || failedMoves_ > kMaxFailedMoves || frame_ - turnStart_ > kPlanFrames) {
      tasks_.push_back(pass);
      return;
    }
    if (level_ == BotLevel::Walker) {
      decideWalker(game);
      return;
    }
    if (creature == nullptr || body == nullptr || side == nullptr || !alive(*creature)) {
      tasks_.push_back(pass);
      return;
    }
    t.ticksLeft = side->actionPoints * std::max<int>(1, side->ticksPerPoint);
    map_.build(game);
    shots_.usePlatform(game.platform);
    t.start = {body->x, body->y};
    t.onSpring = false;
    landingPlanned_ = false;
    if (body->vertCounter != 0 && map_.supportAt(body->x, body->y) == LevelMap::Support::None) {
      // Still bouncing: find the spring under it and plan from its launch.
      for (int y = body->y; y < map_.bottom(); ++y)
        if (map_.supportAt(body->x, y) == LevelMap::Support::Spring) {
          t.start = {body->x, y};
          t.onSpring = true;
          break;
        } else if (map_.supportAt(body->x, y) != LevelMap::Support::None) {
          break;
        }
      if (!t.onSpring) {
        // Falling: plan from where it lands, and let the moves wait for that.
        const Landing landing = map_.move(t.start, 0, 0, false);
        if (landing.kind == Landing::Kind::Stand) {
          t.start = landing.spot;
          landingPlanned_ = true;
        }
      }
    }
    MoveOptions options;
    options.jumpImpulse = 70 + 2 * side->jumpStat;
    // The easy side walks a shorter way and looks less far ahead, but uses
    // the same jumps, springs and portals.
    t.budget = easy ? std::min(t.ticksLeft, kEasyWalkBudget) : t.ticksLeft;
    const int fullTurn = side->actionPointsPerTurn * std::max<int>(1, side->ticksPerPoint);
    options.budget = t.budget + (easy ? 1 : kApproachTurns) * std::max(fullTurn, t.budget);
    options.maxNodes = easy ? kApproachNodes / 3 : kApproachNodes;
    // After a shot or a heal from where the last search started, over the same
    // blocks, that search still holds: only its dearer places are out of reach.
    const long long signature = map_.signature();
    if (searched_ && searchStart_ == t.start && searchOnSpring_ == t.onSpring && searchSignature_ == signature &&
        options.budget <= searchBudget_ && options.jumpImpulse == searchImpulse_) {
      t.stage = Stage::Moves;
      return;
    }
    searched_ = false;
    searchStart_ = t.start;
    searchOnSpring_ = t.onSpring;
    searchSignature_ = signature;
    searchBudget_ = options.budget;
    searchImpulse_ = options.jumpImpulse;
    planner_.begin(map_, t.start, t.onSpring, options);
    t.stage = Stage::Moves;
    return;
  }
  if (creature == nullptr || body == nullptr || side == nullptr || !alive(*creature)) {
    t.stage = Stage::Idle;
    tasks_.push_back(pass);
    return;
  }
  const std::vector<PlanNode>& nodes = planner_.nodes();
  const int places = static_cast<int>(nodes.size());
  const long long touches = shots_.freshTouches();
  switch (t.stage) {
    case Stage::Moves:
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
        tasks_.push_back(pass);
        return;
      }
      t.exposures.assign(nodes.size(), 0);
      t.best = {};
      t.feasible.clear();
      t.next = 0;
      t.stage = careful ? Stage::Exposure : Stage::Shots;
      return;
    case Stage::Exposure:
      // Only the places of this turn count against the frame's share.
      for (int k = 0;
           k < kExposuresPerFrame && t.next < places && shots_.freshTouches() - touches < kFreshTouchesPerFrame;
           ++t.next)
        if (!nodes[static_cast<std::size_t>(t.next)].spring &&
            nodes[static_cast<std::size_t>(t.next)].ticks <= t.budget) {
          t.exposures[static_cast<std::size_t>(t.next)] =
              exposureAt(game, *creature, nodes[static_cast<std::size_t>(t.next)].spot);
          ++k;
        }
      if (t.next < places) return;
      t.next = 0;
      t.stage = Stage::Shots;
      return;
    case Stage::Shots:
      for (int k = 0;
           k < kShotPlacesPerFrame && t.next < places && shots_.freshTouches() - touches < kFreshTouchesPerFrame;
           ++t.next)
        if (!nodes[static_cast<std::size_t>(t.next)].spring &&
            nodes[static_cast<std::size_t>(t.next)].ticks <= t.budget) {
          evaluatePlace(game, *creature, *side, t.next);
          ++k;
        }
      if (t.next < places) return;
      t.stage = Stage::Idle;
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
  choose(game, *creature, *side);
}

// How many enemies could hit the unit resting at `spot` from where they stand
// now, with a weapon they still have.
int BotBrain::exposureAt(const Game& game, const WorldObject& creature, BodySpot spot) {
  const std::vector<const WorldObject*>& enemies = thought_.enemies;
  const std::vector<const WorldObject*>& creatures = thought_.creatures;
  WorldObject self = creature;
  self.x = static_cast<i16>(creatureXAt(spot));
  self.y = static_cast<i16>(creatureYAt(spot));
  int count = 0;
  for (const WorldObject* e : enemies) {
    const Side* enemySide = sideOf(game, e->owner);
    if (enemySide == nullptr) continue;
    const BodySpot from{e->x + 24, e->y + 44};
    bool threat = false;
    for (int slot = 0; slot < 8 && !threat; ++slot) {
      const WeaponTraits* t = weaponTraits(enemySide->weaponSlots[slot]);
      if (t == nullptr || t->lane == ShotLane::None || (t->spendsAmmo && enemySide->ammo[slot] <= 0)) continue;
      for (int facing = 0; facing < 2 && !threat; ++facing) {
        const ShotGeometry g{from, facing == 0};
        if (t->lane == ShotLane::Horizontal && g.facingRight != (self.x > e->x)) continue;
        // The lines a shot of this kind flies without wobbling: the same row or
        // one up for straight shots, the column for missiles and bombs.
        const int ddx = self.x - e->x, ddy = self.y - e->y;
        const bool inLine = t->lane == ShotLane::Horizontal
                                ? (ddy == 0 || ddy == -kCell) && std::abs(ddx) > 16
                                : std::abs(ddx) < kCell && (t->lane == ShotLane::Up) == (ddy < 0);
        threat = inLine && laneClear(map_, creatures, e, self, *t, g);
      }
    }
    count += threat ? 1 : 0;
  }
  return count;
}

// Every shot from one reachable place: each weapon against each enemy,
// facing either way; the best is kept (the easy bot keeps all that work).
void BotBrain::evaluatePlace(const Game& game, const WorldObject& creature, const Side& shooter, int n) {
  Thought& t = thought_;
  const std::vector<PlanNode>& nodes = planner_.nodes();
  const PlanNode& node = nodes[static_cast<std::size_t>(n)];
  const Side* side = &shooter;
  const int ticksLeft = t.ticksLeft;
  const bool easy = level_ == BotLevel::Easy;
  const bool careful = level_ == BotLevel::Strong;
  const std::vector<const WorldObject*>& enemies = t.enemies;
  const std::vector<const WorldObject*>& creatures = t.creatures;
  const int remaining = ticksLeft - node.ticks;
  for (int slot = 0; slot < 8; ++slot) {
    const int weapon = side->weaponSlots[slot];
    const WeaponTraits* traits = weaponTraits(weapon);
    if (traits == nullptr || traits->lane == ShotLane::None) continue;
    if (std::find(refusedWeapons_.begin(), refusedWeapons_.end(), weapon) != refusedWeapons_.end()) continue;
    const int ammo = side->ammo[slot];
    if (traits->spendsAmmo && ammo <= 0) continue;
    if (!traits->spendsAmmo && ammo <= 0 && slot != 0) continue;
    if (traits->price > remaining + 1) continue;
    const int commands = std::max(1, (remaining + 1) / traits->price);
    const int shots = traits->spendsAmmo ? std::min(traits->shotsPerCommand, ammo) : traits->shotsPerCommand;
    for (const WorldObject* target : enemies) {
      const Side* targetSide = sideOf(game, target->owner);
      const bool halved = holds(targetSide, 982);
      const ShotKind& kind = shotKind(traits->shotKind);
      const double perHit = ((halved ? kind.halvedDamage : kind.damage) + side->attack / 2.0) *
                            armourFactor(targetSide ? targetSide->armour : 0);
      const double through = 1.0 - std::pow(dodgeChance(targetSide), touchFrames(traits->shotKind));
      for (int facing = 0; facing < 2; ++facing) {
        ShotGeometry from{node.spot, facing == 0};
        if (traits->lane == ShotLane::Horizontal && from.facingRight != (target->x > creatureXAt(node.spot))) continue;
        if (!laneClear(map_, creatures, &creature, *target, *traits, from)) continue;
        const double chance = shots_.hitChance(*traits, from, target->x, target->y, side->accuracy) * through *
                              std::pow(0.35, missesOf(weapon, node.spot, *target));
        const double perCommand = shots * chance * perHit;
        if (chance < 0.2 || perCommand < 0.8) continue;
        const double total = std::min(commands * perCommand, static_cast<double>(target->health));
        Option o;
        o.kills = commands * perCommand >= target->health;
        o.score = total + (o.kills ? 25.0 : 0.0) + perCommand * 0.1 - node.ticks * 0.15 -
                  (traits->spendsAmmo && ammo < 5 ? 2.0 : 0.0);
        if (careful) o.score -= 10.0 * (t.exposures[static_cast<std::size_t>(n)] - (o.kills ? 1 : 0));
        o.perCommand = perCommand;
        o.node = n;
        o.slot = slot;
        o.weapon = weapon;
        o.target = target;
        o.facingRight = from.facingRight;
        if (easy) {
          t.feasible.push_back(o);
        } else if (o.score > t.best.score) {
          t.best = o;
        }
      }
    }
  }
}

// The plan, once every place has been weighed: heal, shoot, take cover, get
// out of the enemies' lines, get closer, or pass.
void BotBrain::choose(const Game& game, const WorldObject& creatureRef, const Side& sideRef) {
  Thought& t = thought_;
  const WorldObject* creature = &creatureRef;
  const Side* side = &sideRef;
  const bool easy = level_ == BotLevel::Easy;
  const bool careful = level_ == BotLevel::Strong;
  const std::vector<PlanNode>& nodes = planner_.nodes();
  const std::vector<const WorldObject*>& enemies = t.enemies;
  const BodySpot start = t.start;
  const int ticksLeft = t.ticksLeft;
  Option& best = t.best;
  std::vector<Option>& feasible = t.feasible;
  const auto exposure = [&t](int node) { return t.exposures[static_cast<std::size_t>(node)]; };
  Task pass;
  pass.kind = Task::Kind::Key;
  pass.key = kKeyEnter;
  if (easy && !turns_.empty() && turns_.back().commands > 0) feasible.clear();  // one command a turn
  if (easy && !feasible.empty()) {
    // Careless with its weapon: any shot that works, the nearest place first.
    std::stable_sort(feasible.begin(), feasible.end(), [&nodes](const Option& a, const Option& b) {
      return nodes[static_cast<std::size_t>(a.node)].ticks < nodes[static_cast<std::size_t>(b.node)].ticks;
    });
    const int near = nodes[static_cast<std::size_t>(feasible.front().node)].ticks;
    int count = 0;
    while (count < static_cast<int>(feasible.size()) &&
           nodes[static_cast<std::size_t>(feasible[static_cast<std::size_t>(count)].node)].ticks == near)
      ++count;
    best = feasible[static_cast<std::size_t>(random_.randomInt(count - 1))];
  }
  if (decisions_ == 1 && best.node >= 0 && !turns_.empty()) turns_.back().shotPossible = true;

  // Heal when hurt, unless a kill is on offer.
  int healSlot = -1, buildSlot = -1;
  for (int slot = 0; slot < 8; ++slot) {
    if (side->weaponSlots[slot] == kHealWeapon && side->ammo[slot] > 0) healSlot = slot;
    if (side->weaponSlots[slot] == kBuildWeapon && side->ammo[slot] > 0) buildSlot = slot;
  }
  const bool healRefused =
      std::find(refusedWeapons_.begin(), refusedWeapons_.end(), kHealWeapon) != refusedWeapons_.end();
  // (Nothing but a ride takes a body off a spring it bounces on: no command works in the air.)
  if (healSlot >= 0 && !healRefused && creature->health <= kHurtHealth && ticksLeft >= 10 && game.healCooldown == 0 &&
      !t.onSpring && !(best.node >= 0 && best.kills)) {
    Task select;
    select.kind = Task::Kind::Select;
    select.slot = healSlot;
    select.key = kHealWeapon;
    tasks_.push_back(select);
    Task press;
    press.kind = Task::Kind::PressRight;
    press.key = kHealWeapon;
    tasks_.push_back(press);
    return;
  }

  if (best.node >= 0) {
    const PlanNode& node = nodes[static_cast<std::size_t>(best.node)];
    const std::vector<MoveStep> path = planner_.pathTo(best.node);
    if (!path.empty() && !turns_.empty()) turns_.back().moved = true;
    queueMoves(path, start);
    // The pointer on the target (or, for missiles and bombs, in the cell on the
    // side the unit should face).
    int aimX = best.target->x + 48, aimY = best.target->y + 50;
    const WeaponTraits* traits = weaponTraits(best.weapon);
    if (traits->lane != ShotLane::Horizontal) aimX = best.facingRight ? node.spot.x + 60 : node.spot.x - 30;
    queueFire(best.slot, best.weapon, aimX, aimY, best.target, node.spot);
    return;
  }

  // Cover: a block at head height toward an enemy that has a straight line to
  // the unit, when walking out of that line would cost more.
  const int exposedNow = careful ? exposure(0) : 0;
  int safeNode = -1;
  if (exposedNow > 0)
    for (int n = 1; n < static_cast<int>(nodes.size()); ++n) {
      const PlanNode& node = nodes[static_cast<std::size_t>(n)];
      if (node.spring || node.ticks > t.budget || exposure(n) > 0) continue;
      if (safeNode < 0 || node.ticks < nodes[static_cast<std::size_t>(safeNode)].ticks) safeNode = n;
    }
  if (buildSlot >= 0 && ticksLeft >= 11 && !passQueued_ && exposedNow > 0 && !t.onSpring) {
    const WorldObject* threat = enemies.front();
    for (const WorldObject* e : enemies)
      if (std::abs(e->x + 24 - start.x) < std::abs(threat->x + 24 - start.x)) threat = e;
    {
      const bool cheapEscape = safeNode >= 0 && nodes[static_cast<std::size_t>(safeNode)].ticks < 10;
      const int dir = threat->x + 24 > start.x ? 1 : -1;
      const int cellX = (start.x / kCell + dir) * kCell;
      const int cellY = (creatureYAt(start) + 12) / kCell * kCell;
      bool free = !cheapEscape;
      const Platform& p = game.platform;
      for (const WorldObject& o : game.world)
        if (free && objectType(o.type).blocksBuilding && p.spritesOverlap(type::kBrick, cellX, cellY, o.type, o.x, o.y))
          free = false;
      if (free) {
        passQueued_ = true;  // one block a turn
        Task select;
        select.kind = Task::Kind::Select;
        select.slot = buildSlot;
        select.key = kBuildWeapon;
        tasks_.push_back(select);
        Task aim;
        aim.kind = Task::Kind::Glide;
        aim.world = true;
        aim.x = cellX + 24;
        aim.y = cellY + 24;
        tasks_.push_back(aim);
        Task pause;
        pause.kind = Task::Kind::Wait;
        pause.frames = 6;
        tasks_.push_back(pause);
        Task press;
        press.kind = Task::Kind::PressRight;
        press.key = kBuildWeapon;
        tasks_.push_back(press);
        return;
      }
    }
  }

  // Out of the enemies' lines when that can be reached.
  if (safeNode >= 0 && failedMoves_ < kMaxFailedMoves) {
    if (!turns_.empty()) turns_.back().moved = true;
    queueMoves(planner_.pathTo(safeNode), start);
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
  healOrPass(game, *creature, *side);
}

// Out of everyone's reach with nothing better to do: heal while there is
// health to win back, else end the turn.
void BotBrain::healOrPass(const Game& game, const WorldObject& creature, const Side& side) {
  Thought& t = thought_;
  int healSlot = -1;
  for (int slot = 0; slot < 8; ++slot)
    if (side.weaponSlots[slot] == kHealWeapon && side.ammo[slot] > 0) healSlot = slot;
  const bool healRefused =
      std::find(refusedWeapons_.begin(), refusedWeapons_.end(), kHealWeapon) != refusedWeapons_.end();
  const bool exposed = level_ == BotLevel::Strong && !t.exposures.empty() && t.exposures[0] > 0;
  if (healSlot >= 0 && !healRefused && creature.health < kFullHealth && t.ticksLeft >= 10 && game.healCooldown == 0 &&
      !exposed && !t.onSpring) {
    Task select;
    select.kind = Task::Kind::Select;
    select.slot = healSlot;
    select.key = kHealWeapon;
    tasks_.push_back(select);
    Task press;
    press.kind = Task::Kind::PressRight;
    press.key = kHealWeapon;
    tasks_.push_back(press);
    return;
  }
  Task pass;
  pass.kind = Task::Kind::Key;
  pass.key = kKeyEnter;
  tasks_.push_back(pass);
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
    for (const WorldObject* e : t.enemies) d = std::min(d, spotDistance(spot, {e->x + 24, e->y + 44}));
    for (const BodySpot& c : t.crystals)
      if (boxesMeet(spot.x, spot.y - 8, 48, 56, c.x, c.y, 48, 48)) d -= 60;
    return d + 300 * fruitlessVisits(spot);
  };
  int goal = -1;
  int goalScore = distance(t.start);
  for (int n = 1; n < static_cast<int>(nodes.size()); ++n) {
    const PlanNode& node = nodes[static_cast<std::size_t>(n)];
    if (node.spring) continue;
    const bool thisTurn = node.ticks <= t.budget && n < static_cast<int>(t.exposures.size());
    const int score = distance(node.spot) + 2 * node.ticks +
                      (careful && thisTurn ? 400 * t.exposures[static_cast<std::size_t>(n)] : 0);
    if (score + kCell < goalScore) {
      goalScore = score;
      goal = n;
    }
  }
  if (goal < 0) return false;
  if (!turns_.empty()) turns_.back().enemyReachable = true;
  int stop = goal;
  while (stop > 0 &&
         (nodes[static_cast<std::size_t>(stop)].ticks > t.budget || nodes[static_cast<std::size_t>(stop)].spring))
    stop = nodes[static_cast<std::size_t>(stop)].parent;
  if (stop <= 0) return false;
  if (!turns_.empty()) turns_.back().moved = true;
  queueMoves(planner_.pathTo(stop), t.start);
  return true;
}

bool BotBrain::runTask(const Game& game, Task& task) {
  if (task.started < 0) task.started = frame_;
  const int age = frame_ - task.started;
  const WorldObject* body = myBody(game);
  const WorldObject* creature = myCreature(game);
  const Side* side = mySide(game);
  const int wait = hurry_ ? std::min(task.frames, 3) : task.frames;
  switch (task.kind) {
    case Task::Kind::Settle:
      return (bodyAtRest(game) && game.cameraTravelling == 0) || (bodyAtRest(game) && age > kUnsettledFrames) ||
             age > kSettleFrames;
    case Task::Kind::Wait:
      return age >= wait;
    case Task::Kind::Glide: {
      const int x = task.world ? worldToScreenX(game, task.x) : task.x;
      const int y = task.world ? std::min(worldToScreenY(game, task.y), kPanelTop - 4) : task.y;
      return glideTo(x, y);
    }
    case Task::Kind::Click:
      if (task.stage == 0) {
        input_.left = true;
        task.stage = 1;
        return false;
      }
      input_.left = false;
      return true;
    case Task::Kind::Key:
      // Enter is not taken while the unit walks or the camera travels: press
      // it again until the turn passes.
      if (age % 6 == 0) {
        if (task.key == kKeyEnter) input_.enter = true;
        if (task.key == kKeySpace) input_.space = true;
      }
      return task.key != kKeyEnter && age > 0;
    case Task::Kind::Select: {
      if (game.selectedWeapon == task.key && task.stage == 0) return true;
      const int x = slotCentreX(task.slot), y = game.screenHeight - 90;
      switch (task.stage) {
        case 0:
          if (glideTo(x, y)) task.stage = 1;
          return false;
        case 1:  // the board marks the slot under the pointer first
          task.stage = 2;
          return false;
        case 2:
          input_.left = true;
          task.stage = 3;
          return false;
        default:
          input_.left = false;
          if (game.selectedWeapon == task.key || age > 40) return true;
          task.stage = 1;
          return false;
      }
    }
    case Task::Kind::PressRight: {
      if (body == nullptr || creature == nullptr || side == nullptr) return true;
      if (task.stage == 0) {
        if (!bodyAtRest(game) && age < 60) return false;
        task.x = body->animFrame;
        task.y = game.selectedAmmo;
        task.slot = creature->health;
        task.frames = 0;
        for (const WorldObject& o : game.world) task.frames += o.type == type::kBrick ? 1 : 0;
        input_.right = true;
        task.stage = 1;
        task.started = frame_;
        return false;
      }
      int bricks = 0;
      for (const WorldObject& o : game.world) bricks += o.type == type::kBrick ? 1 : 0;
      if (task.stage >= 1 && task.stage < 10) {
        const bool taken = (body->animFrame >= 16 && task.x < 16) || game.selectedAmmo < task.y ||
                           creature->health > task.slot || bricks > task.frames;
        const bool refused = creature->emoteQuad == kEmoteRefused && creature->emoteDelay >= 46;
        if (taken) {
          noteCommand(false);
          task.stage = 10;
          task.started = frame_;
          return false;
        }
        if (refused) {
          noteCommand(true);
          refusedWeapons_.push_back(task.key);
          return true;
        }
        ++task.stage;
        if (task.stage == 4 || task.stage == 7) input_.right = true;  // a skipped command call: again
        return task.stage >= 9;
      }
      // Wait for the shot to play out and its projectiles to land.
      bool flying = false;
      for (const Projectile& shot : game.projectiles) flying = flying || (shot.kind >= 1 && shot.ownerSide == side_);
      if (!((body->animFrame < 16 && !flying && frame_ - task.started > 4) || frame_ - task.started > kShotTimeout))
        return false;
      if (task.targetSide != 0) {
        int health = 0;
        for (const WorldObject& o : game.world)
          if (o.type == type::kCreature && o.owner == task.targetSide) health = o.health;
        bool known = false;
        for (Miss& m : misses_)
          if (m.weapon == task.key && m.from == task.from && m.targetX == task.targetX && m.targetY == task.targetY) {
            m.count = health >= task.targetHealth ? m.count + 1 : 0;
            known = true;
          }
        if (!known && health >= task.targetHealth)
          misses_.push_back({task.key, task.from, task.targetX, task.targetY, 1});
      }
      return true;
    }
    case Task::Kind::WalkTo:
    case Task::Kind::JumpWalk:
    case Task::Kind::SpringRide: {
      if (body == nullptr) return true;
      const bool jump = task.kind == Task::Kind::JumpWalk;
      const bool spring = task.kind == Task::Kind::SpringRide;
      const bool walk = task.x != body->x || !jump;
      const int sx = worldToScreenX(game, task.x);
      const int sy = std::clamp(worldToScreenY(game, body->y + 20), 40, kPanelTop - 10);
      if (age > kMoveTimeout) {
        ++failedMoves_;
        tasks_.clear();
        return false;
      }
      const bool offScreen = !jump && !spring && (sx < kClickMargin || sx >= kScreenW - kClickMargin);
      switch (task.stage) {
        case 0:  // the pointer over the place to go, the view scrolled to it first
          if (offScreen && game.cameraTravelling == 0 && task.slot < 2) {
            // An arrow key, until the view stops moving (the game's scroll
            // bounds); then the order goes to the screen's edge instead.
            if (!bodyAtRest(game)) return false;
            task.slot = game.cameraX == task.key && task.frames > 0 ? task.slot + 1 : 0;
            task.key = game.cameraX;
            ++task.frames;
            input_.scroll = sx < kClickMargin ? -1 : 1;
            return false;
          }
          if (!walk || glideTo(std::clamp(sx, kClickMargin, kScreenW - kClickMargin), sy))
            task.stage = jump ? 1 : spring ? 3 : 4;
          if (jump && !walk && !bodyAtRest(game)) task.stage = 0;
          return false;
        case 1:  // jump
          if (!bodyAtRest(game) && age < 100) return false;
          input_.space = true;
          task.y = body->y;
          task.stage = 2;
          return false;
        case 2:  // wait for the rise
          if (body->vertCounter != 0 || body->y < task.y) task.stage = 3;
          return false;
        case 3:  // at the top of the rise, the move order
          if (body->rising != 0 || body->y < lastBodyY_) return false;
          if (task.frames == 0 && jump) {
            task.stage = 6;
            return false;
          }
          task.stage = 4;
          [[fallthrough]];
        case 4:
          if (task.clicks >= kMaxClicks) {
            ++failedMoves_;
            tasks_.clear();
            return false;
          }
          ++task.clicks;
          input_.x = std::clamp(sx, kClickMargin, kScreenW - kClickMargin);
          input_.y = sy;
          input_.left = true;
          if (!jump) task.y = body->x;  // where it was, to see a portal take it
          task.stage = 5;
          return false;
        case 5:
          // The order was taken when the body heads for the place, or when it
          // went somewhere else at once (a portal it walked into).
          input_.left = false;
          if (body->targetX == task.x || jump || spring || std::abs(body->x - task.y) > kCell)
            task.stage = 6;
          else if (offScreen && body->targetX != body->x)
            task.stage = 7;  // a walk toward the edge of a view that goes no farther
          else
            task.stage = 8;  // not taken: again after a pause
          task.frames = jump ? task.frames : 0;
          return false;
        case 8:
          if (++task.frames >= kClickPause) task.stage = 4;
          return false;
        case 7:
          if (!bodyAtRest(game)) return false;
          task.slot = 0;
          task.stage = 0;
          return false;
        default: {
          if (task.toSpring && body->rising != 0 && body->vertCounter > 60) return true;
          if (!bodyAtRest(game)) return false;
          if (task.toSpring) {
            // Walked onto the spring and it did not launch: jump onto it.
            input_.space = true;
            return false;
          }
          if (task.checkExpected && !(body->x == task.expected.x && body->y == task.expected.y)) {
            ++failedMoves_;
            tasks_.clear();
            return false;
          }
          return true;
        }
      }
    }
  }
  return true;
}

}  // namespace dedaru
