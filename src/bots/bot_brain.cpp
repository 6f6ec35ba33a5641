// The computer side's turn, frame by frame: it waits for its turn, clicks to
// start it, answers the boards that ask it something, plans in slices and
// runs the plan's input tasks; and it remembers, from one turn to the next,
// where its turns ended that gained nothing.
#include "bots/bot_brain.h"

#include <algorithm>
#include <cmath>

#include "bots/brain_shared.h"
#include "core/units.h"

namespace dedaru {

using namespace brain;

// The seed is only kept here; the generator is seeded in the first frame(), when the match's
// objects can be read.
BotBrain::BotBrain(int side, BotLevel level, std::uint64_t seed) : side_(side), level_(level), seed_(seed) {}

const WorldObject* BotBrain::myCreature(const Game& game) const {
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner == side_) return &o;
  return nullptr;
}

// Prefers the body that directly follows the side's creature in the world list, since the two
// belong together there. Only when there is no such pair does it take the first body the side
// owns.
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

const Side* BotBrain::mySide(const Game& game) const { return game.findSide(side_); }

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

// One frame of the pointer's glide toward (x, y), as fast as a hand moves it;
// true once it is there.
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
  // At speed 40, an offset of 300 by 400 is 500 long and gives a step of 24 by 32. The early
  // return above means the distance is greater than zero here.
  input_.x += static_cast<int>(std::lround(dx * speed / distance));
  input_.y += static_cast<int>(std::lround(dy * speed / distance));
  return false;
}

bool BotBrain::bodyAtRest(const Game&) { return atRest_; }

// Has to run once a frame, while lastBodyY_ still holds the previous frame's height. Two still
// frames in a row are needed, because a body can stand still for a single frame at the top of a
// jump. A missing body counts as resting so that nothing waits for it.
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

// Keeps the turn's record of accepted and refused commands. An accepted command ends the current
// run of refusals; before the first turn there is no record, so nothing is noted.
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

// Seeded from the match itself: where the units spawned comes from the
// game's seed, so the same seed makes the same choices.
void BotBrain::seedFromMatch(const Game& game) {
  std::uint64_t h = seed_ * 6364136223846793005ULL + static_cast<std::uint64_t>(side_);
  for (const WorldObject& o : game.world)
    if (o.type == type::kBody) h = h * 1000003ULL + static_cast<std::uint64_t>(o.x * 7919 + o.y);
  random_.seed(h);
  seeded_ = true;
}

BotInput BotBrain::frame(const Game& game, bool hurry) {
  ++frame_;
  hurry_ = hurry;
  if (!seeded_) seedFromMatch(game);
  input_.space = input_.enter = input_.right = false;
  input_.scroll = 0;
  const WorldObject* body = myBody(game);
  updateRest(body);
  if (body != nullptr) lastSpot_ = {body->x, body->y};
  playFrame(game);
  if (body != nullptr) lastBodyY_ = body->y;
  return input_;
}

void BotBrain::playFrame(const Game& game) {
  if (game.currentSide != side_ || game.turnStartLock > 1) {
    if (inTurn_) endTurn(game);
    inTurn_ = false;
    tasks_.clear();
    thought_ = {};
    input_.left = false;
    return;
  }
  if (game.turnStartLock == 1) {
    clickTurnStart(game);
    return;
  }
  if (!inTurn_) startTurn(game);
  if (frame_ - turnStart_ > kTurnFrames && !endingTurn_ && game.skillChoiceOpen == 0 && game.passDialogOpen == 0) {
    endingTurn_ = true;
    tasks_.clear();
    thought_ = {};
    queuePass();
  }
  if (answerBoards(game)) return;
  if (tasks_.empty()) {
    // Plans start from a body at rest (a hit or a landing may still carry it,
    // for a few frames at most); one bouncing on a spring for good is planned
    // from the spring, one still falling from where it will land.
    if (thought_.stage == Stage::Idle && !atRest_ && unsettled_ < kUnsettledFrames) {
      ++unsettled_;
      lookAround(game);
      return;
    }
    decide(game);
    if (tasks_.empty() && thought_.stage != Stage::Idle) lookAround(game);
    if (!tasks_.empty()) unsettled_ = 0;
  }
  if (!tasks_.empty() && runTask(game, tasks_.front())) tasks_.pop_front();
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
    // Covers an eighth of the way plus one pixel: 80 px away moves 11, and 5 px away still moves 1
    // where the division alone would give 0.
    input_.x += dx / 8 + (dx > 0) - (dx < 0);
    input_.y += dy / 8 + (dy > 0) - (dy < 0);
  }
}

void BotBrain::queuePass() {
  Task pass;
  pass.kind = Task::Kind::Key;
  pass.key = kKeyEnter;
  tasks_.push_back(pass);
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

// A turn that took health from an enemy clears the memory of fruitless
// turns; one that took none adds where it ended.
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
  cover_ = {-1, -1, 0, 0};
  refusedWeapons_.clear();
  tasks_.clear();
  thought_ = {};
  Task settle;
  settle.kind = Task::Kind::Settle;
  tasks_.push_back(settle);
}

}  // namespace dedaru
