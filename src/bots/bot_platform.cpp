/*
 * Puts a brain's decisions in place of the real keyboard and mouse while its side has the turn.
 * waitWindowEvent opens a new pass, and the first poll after it makes beginFrame pick the brain
 * for the current side and fetch one input for the pass. pollKeyboard and pollMouse then copy
 * their own half of that input into the state the getters read. With no brain playing, the getters
 * ask the wrapped platform instead. When recording is on, changes in the input are appended to a
 * text script keyed by pass number.
 */
#include "bots/bot_platform.h"

#include <string>

namespace dedaru {

BotPlatform::BotPlatform(Platform& inner, const BotSetup& setup, std::uint64_t seed) : ForwardingPlatform(inner) {
  for (int side = 1; side <= 3; ++side)
    if (setup.of(side) != BotLevel::None) brains_.push_back(std::make_unique<BotBrain>(side, setup.of(side), seed));
}

BotBrain* BotPlatform::brainOf(int side) const {
  // The range test guards the array index; a side outside 1 to 3 falls through to the loop and
  // matches no brain.
  if (side >= 1 && side <= 3 && idle_[static_cast<std::size_t>(side)]) return nullptr;
  for (const auto& brain : brains_)
    if (brain->side() == side) return brain.get();
  return nullptr;
}

int BotPlatform::waitWindowEvent() {
  const int event = inner().waitWindowEvent();
  ++pass_;
  return event;
}

void BotPlatform::beginFrame() const {
  // Many getters call this in one pass, but the brain must advance only once per pass, so later
  // calls return here and keep the earlier decision.
  if (decidedPass_ == pass_) return;
  decidedPass_ = pass_;
  playing_ = nullptr;
  // A bot plays the frames of its side's turn while the game runs; the side
  // is fixed for the whole frame, even when the turn passes halfway through it.
  if (game_ == nullptr || game_->pausedFlag != 0) return;
  // A pause returns above without touching lastPlaying_, so resuming the same bot's turn does not
  // count as taking over from a person.
  BotBrain* const before = lastPlaying_;
  playing_ = brainOf(game_->currentSide);
  lastPlaying_ = playing_;
  if (playing_ == nullptr) return;
  if (before == nullptr) {
    // Taking over from a person: the polls show what they last showed.
    shown_.x = inner().mouseX();
    shown_.y = inner().mouseY();
    shown_.left = inner().mouseButton(kMouseLeft);
    shown_.right = inner().mouseButton(kMouseRight);
    shown_.space = inner().keyDown(kKeySpace);
    shown_.enter = inner().keyDown(kKeyEnter);
    shown_.scroll = inner().keyDown(kKeyLeft) ? -1 : inner().keyDown(kKeyRight) ? 1 : 0;
  }
  bool hurry = false;
  // Esc is left out because keyDown passes it on to the game even in a bot's frame.
  for (int key = 0; key < kKeyCount && !hurry; ++key) hurry = key != kKeyEsc && inner().keyDown(key);
  hurry = hurry || inner().mouseButton(kMouseLeft) || inner().mouseButton(kMouseRight);
  input_ = playing_->frame(*game_, hurry);
  if (recording_) record(input_);
}

void BotPlatform::record(const BotInput& now) const {
  const auto line = [this](int pass, const std::string& what) {
    recorded_ += std::to_string(pass) + " " + what + "\n";
  };
  if (!recordedAny_ || now.x != lastRecorded_.x || now.y != lastRecorded_.y)
    line(pass_, "mouse " + std::to_string(now.x) + " " + std::to_string(now.y));
  // Only changes are written: a button pressed in pass 12 and held through 13 gives one "12 ...
  // down" line. Before the first record everything counts as released.
  const auto edge = [&](bool was, bool is, const std::string& name) {
    if (was != is) line(pass_, name + (is ? " down" : " up"));
  };
  edge(recordedAny_ && lastRecorded_.left, now.left, "button left");
  edge(recordedAny_ && lastRecorded_.right, now.right, "button right");
  edge(recordedAny_ && lastRecorded_.space, now.space, "key " + std::to_string(kKeySpace));
  edge(recordedAny_ && lastRecorded_.enter, now.enter, "key " + std::to_string(kKeyEnter));
  edge(recordedAny_ && lastRecorded_.scroll < 0, now.scroll < 0, "key " + std::to_string(kKeyLeft));
  edge(recordedAny_ && lastRecorded_.scroll > 0, now.scroll > 0, "key " + std::to_string(kKeyRight));
  lastRecorded_ = now;
  recordedAny_ = true;
}

void BotPlatform::pollKeyboard() {
  // The real device is polled first so that beginFrame, if it runs now, judges hurry from fresh
  // keys.
  inner().pollKeyboard();
  beginFrame();
  shown_.space = input_.space;
  shown_.enter = input_.enter;
  shown_.scroll = input_.scroll;
}

bool BotPlatform::keyDown(int scanCode) const {
  beginFrame();
  if (playing_ == nullptr || scanCode == kKeyEsc) return inner().keyDown(scanCode);
  if (scanCode == kKeySpace) return shown_.space;
  if (scanCode == kKeyEnter) return shown_.enter;
  if (scanCode == kKeyLeft) return shown_.scroll < 0;
  if (scanCode == kKeyRight) return shown_.scroll > 0;
  return false;
}

void BotPlatform::pollMouse() {
  inner().pollMouse();
  beginFrame();
  shown_.x = input_.x;
  shown_.y = input_.y;
  shown_.left = input_.left;
  shown_.right = input_.right;
}

int BotPlatform::mouseX() const {
  beginFrame();
  return playing_ ? shown_.x : inner().mouseX();
}

int BotPlatform::mouseY() const {
  beginFrame();
  return playing_ ? shown_.y : inner().mouseY();
}

bool BotPlatform::mouseButton(int button) const {
  beginFrame();
  if (playing_ == nullptr) return inner().mouseButton(button);
  if (button == kMouseLeft) return shown_.left;
  if (button == kMouseRight) return shown_.right;
  return false;
}

int BotPlatform::mouseWheel() const {
  beginFrame();
  return playing_ ? 0 : inner().mouseWheel();
}

bool BotPlatform::pointerOnSurface() const {
  beginFrame();
  return playing_ ? true : inner().pointerOnSurface();
}

void BotPlatform::waitLeftButtonRelease() {
  beginFrame();
  if (playing_ == nullptr) {
    inner().waitLeftButtonRelease();
    return;
  }
  // The bot lets go at once; the release shows in the next pass's input.
  if (input_.left && recording_) {
    // This pass's press is already in the script, so the release is dated one pass later: pressed
    // in 40, up in 41. Clearing lastRecorded_.left keeps record from writing that release twice.
    recorded_ += std::to_string(pass_ + 1) + " button left up\n";
    lastRecorded_.left = false;
  }
  // Clearing input_ as well stops a later pollMouse in the same pass from showing the button down
  // again.
  input_.left = false;
  shown_.left = false;
  playing_->leftReleased();
}

}  // namespace dedaru
