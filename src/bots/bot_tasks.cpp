// Running the plan's input tasks, one frame at a time: pointer glides and
// pauses, weapon choice on the board, the right button and what the game made
// of it, and the moves (walk orders, jumps with an order at the top of the
// rise, spring rides), each watched until the body rests where it should.
#include <algorithm>

#include "bots/bot_brain.h"
#include "bots/brain_shared.h"
#include "combat/weapon_table.h"
#include "effects/effects.h"

namespace dedaru {

using namespace brain;

namespace {
// Where the board draws weapon slot `slot`.
int slotCentreX(int slot) { return slot == 0 ? 35 : slot == 7 ? 260 : 34 + 32 * slot; }
// Frames to wait for the body to rest before a command is given anyway.
constexpr int kCommandRestWait = 60;
constexpr int kJumpRestWait = 100;
constexpr int kSelectTimeout = 40;
}  // namespace

bool BotBrain::runTask(const Game& game, Task& task) {
  if (task.started < 0) task.started = frame_;
  const int age = frame_ - task.started;
  const int wait = hurry_ ? std::min(task.frames, 3) : task.frames;
  switch (task.kind) {
    case Task::Kind::Settle:
      return (bodyAtRest(game) && (game.cameraTravelling == 0 || age > kUnsettledFrames)) || age > kSettleFrames;
    case Task::Kind::Wait:
      return age >= wait;
    case Task::Kind::Glide: {
      const int x = task.world ? worldToScreenX(game, task.x) : task.x;
      const int y = task.world ? std::min(worldToScreenY(game, task.y), kPanelTop - 4) : task.y;
      return glideTo(x, y);
    }
    case Task::Kind::Click:
      input_.left = task.stage == 0;
      task.stage = 1;
      return !input_.left;
    case Task::Kind::Key:
      // Enter is not taken while the unit walks or the camera travels: press
      // it again until the turn passes.
      if (age % 6 == 0) {
        if (task.key == kKeyEnter) input_.enter = true;
        if (task.key == kKeySpace) input_.space = true;
      }
      return task.key != kKeyEnter && age > 0;
    case Task::Kind::Select:
      return runSelect(game, task, age);
    case Task::Kind::PressRight:
      return runPressRight(game, task, age);
    case Task::Kind::WalkTo:
    case Task::Kind::JumpWalk:
    case Task::Kind::SpringRide:
      return runMove(game, task, age);
  }
  return true;
}

// The pointer to the weapon's slot on the board, a frame for the board to
// mark it, a click; again until the game shows it selected.
bool BotBrain::runSelect(const Game& game, Task& task, int age) {
  if (game.selectedWeapon == task.key && task.stage == 0) return true;
  switch (task.stage) {
    case 0:
      if (glideTo(slotCentreX(task.slot), game.screenHeight - 90)) task.stage = 1;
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
      if (game.selectedWeapon == task.key || age > kSelectTimeout) return true;
      task.stage = 1;
      return false;
  }
}

// The right button, then what the game made of it: taken (the body's shot
// frames began, a round went, health came back, a block appeared) or refused
// (the refusal icon); then the shot playing out and landing.
bool BotBrain::runPressRight(const Game& game, Task& task, int age) {
  const WorldObject* body = myBody(game);
  const WorldObject* creature = myCreature(game);
  if (body == nullptr || creature == nullptr || mySide(game) == nullptr) return true;
  const auto bricks = [&game] {
    int count = 0;
    for (const WorldObject& o : game.world) count += o.type == type::kBrick ? 1 : 0;
    return count;
  };
  if (task.stage == 0) {
    if (!bodyAtRest(game) && age < kCommandRestWait) return false;
    task.x = body->animFrame;
    task.y = game.selectedAmmo;
    task.slot = creature->health;
    task.frames = bricks();
    input_.right = true;
    task.stage = 1;
    task.started = frame_;
    return false;
  }
  if (task.stage < 10) {
    const bool taken = (body->animFrame >= 16 && task.x < 16) || game.selectedAmmo < task.y ||
                       creature->health > task.slot || bricks() > task.frames;
    if (taken) {
      noteCommand(false);
      if (!turns_.empty()) {
        turns_.back().heals += task.key == kWeaponHeal ? 1 : 0;
        turns_.back().blocks += task.key == kWeaponBuild ? 1 : 0;
      }
      task.stage = 10;
      task.started = frame_;
      return false;
    }
    if (creature->emoteQuad == kEmoteRefused && creature->emoteDelay >= 46) {
      noteCommand(true);
      refusedWeapons_.push_back(task.key);
      if (task.key == kWeaponBuild) cover_ = {-1, -1, 0, 0};  // no block came
      return true;
    }
    ++task.stage;
    if (task.stage == 4 || task.stage == 7) input_.right = true;  // a skipped command call: again
    return task.stage >= 9;
  }
  // Wait for the shot to play out and its projectiles to land.
  bool flying = false;
  for (const Projectile& shot : game.projectiles) flying = flying || (shot.kind >= 1 && shot.ownerSide == side_);
  const int since = frame_ - task.started;
  if (!((body->animFrame < 16 && !flying && since > 4) || since > kShotTimeout)) return false;
  noteMiss(game, task);
  return true;
}

void BotBrain::failMove() {
  ++failedMoves_;
  tasks_.clear();
}

// One move of the plan: the pointer over the place (the view scrolled to it
// first), a jump or a spring's launch when the move has one, the order, and
// the watch until the body rests where the model said.
bool BotBrain::runMove(const Game& game, Task& task, int age) {
  const WorldObject* body = myBody(game);
  if (body == nullptr) return true;
  const bool jump = task.kind == Task::Kind::JumpWalk;
  const bool spring = task.kind == Task::Kind::SpringRide;
  const bool walk = task.x != body->x || !jump;
  const int sx = worldToScreenX(game, task.x);
  const int sy = std::clamp(worldToScreenY(game, body->y + 20), 40, kPanelTop - 10);
  if (age > kMoveTimeout) {
    failMove();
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
      if (!bodyAtRest(game) && age < kJumpRestWait) return false;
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
      return moveOrder(game, task, *body, sx, sy);
    case 4:
      return moveOrder(game, task, *body, sx, sy);
    case 5: {
      // The order was taken when the body heads for the place, or when it
      // went somewhere else at once (a portal it walked into).
      input_.left = false;
      if (body->targetX == task.x || jump || spring || std::abs(body->x - task.y) > kCell)
        task.stage = 6;
      else if (offScreen && body->targetX != body->x)
        task.stage = 7;  // a walk toward the edge of a view that goes no farther
      else
        task.stage = 8;  // not taken: again after a pause
      if (!jump) task.frames = 0;
      return false;
    }
    case 7:
      if (!bodyAtRest(game)) return false;
      task.slot = 0;
      task.stage = 0;
      return false;
    case 8:
      if (++task.frames >= kClickPause) task.stage = 4;
      return false;
    default:
      if (task.toSpring && body->rising != 0 && body->vertCounter > 60) return true;
      if (!bodyAtRest(game)) return false;
      if (task.toSpring) {
        // Walked onto the spring and it did not launch: jump onto it.
        input_.space = true;
        return false;
      }
      if (task.checkExpected && !(body->x == task.expected.x && body->y == task.expected.y)) {
        failMove();
        return false;
      }
      return true;
  }
}

// The click of a move order, a few times at most.
bool BotBrain::moveOrder(const Game&, Task& task, const WorldObject& body, int sx, int sy) {
  if (task.clicks >= kMaxClicks) {
    failMove();
    return false;
  }
  ++task.clicks;
  input_.x = std::clamp(sx, kClickMargin, kScreenW - kClickMargin);
  input_.y = sy;
  input_.left = true;
  if (task.kind != Task::Kind::JumpWalk) task.y = body.x;  // where it was, to see a portal take it
  task.stage = 5;
  return false;
}

}  // namespace dedaru
