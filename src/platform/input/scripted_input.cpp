// The scripted input model shared by the headless backend, the recorder and
// the replay viewer.
#include "platform/input/scripted_input.h"

#include <algorithm>

#include "platform/render/software_renderer.h"

namespace dedaru {

static_assert(SoftwareRenderer::kWidth == 800 && SoftwareRenderer::kHeight == 600,
              "the mouse starts at the surface centre");

void ScriptedInput::setScript(std::vector<ScriptEvent> events) {
  sortByPass(events);
  script_ = std::move(events);
  nextEvent_ = 0;
  // Frame-0 events are the input before the first wait (clicks and closes
  // there count at the first wait).
  while (nextEvent_ < script_.size() && script_[nextEvent_].pass <= passes_) apply(script_[nextEvent_++]);
}

void ScriptedInput::append(const ScriptEvent& event) {
  // A script fed as it goes (a recorder's) forgets what it has taken, so a
  // long match keeps no history in memory.
  if (nextEvent_ == script_.size() && script_.size() >= 4096) {
    script_.clear();
    nextEvent_ = 0;
  }
  script_.push_back(event);
  if (event.pass <= passes_ && nextEvent_ + 1 == script_.size()) apply(script_[nextEvent_++]);
}

void ScriptedInput::apply(const ScriptEvent& e) {
  switch (e.kind) {
    case ScriptEvent::Kind::Key:
      if (e.a >= 0 && e.a < kKeyCount) {
        const auto code = static_cast<std::size_t>(e.a);
        if (e.b != 0 && !liveKeys_[code] && livePresses_.size() < kMaxKeyPresses)
          livePresses_.push_back({e.a, liveKeys_[kKeyLeftCtrl] || liveKeys_[kKeyRightCtrl],
                                  liveKeys_[kKeyLeftShift] || liveKeys_[kKeyRightShift]});
        liveKeys_[code] = e.b != 0;
      }
      break;
    case ScriptEvent::Kind::Mouse:
      liveX_ = std::clamp(e.a, 0, SoftwareRenderer::kWidth - 1);
      liveY_ = std::clamp(static_cast<int>(e.b), 0, SoftwareRenderer::kHeight - 1);
      break;
    case ScriptEvent::Kind::Button:
      if (e.a == kMouseLeft || e.a == kMouseRight) liveButtons_[static_cast<std::size_t>(e.a)] = e.b != 0;
      break;
    case ScriptEvent::Kind::Wheel:
      liveWheel_ = std::clamp(liveWheel_ + e.a, -1'000'000, 1'000'000);
      break;
    case ScriptEvent::Kind::Click:
      pendingClick_ = true;
      pendingClickId_ = e.a;
      break;
    case ScriptEvent::Kind::Select:
      pendingSelect_ = true;
      pendingSelectId_ = e.a;
      break;
    case ScriptEvent::Kind::Close:
      pendingClose_ = true;
      pendingCloseWindow_ = e.a;
      break;
    case ScriptEvent::Kind::Time:
      break;  // pacing only
  }
}

int ScriptedInput::beginPass() {
  ++passes_;
  kind_ = kKindNone;
  while (nextEvent_ < script_.size() && script_[nextEvent_].pass <= passes_) apply(script_[nextEvent_++]);
  int event = mouseReleased_ ? kEventNone : kEventMouseMove;
  if (pendingSelect_) {
    lastControl_ = pendingSelectId_;
    event = kEventButton;
    pendingSelect_ = false;
  }
  // A disabled button cannot be clicked, as on the desktop.
  if (pendingClick_ && !buttonEnabled(pendingClickId_) && buttons_.count(pendingClickId_) != 0) pendingClick_ = false;
  if (pendingClick_) {
    lastControl_ = pendingClickId_;
    kind_ = kKindClick;
    event = kEventButton;
    pendingClick_ = false;
  }
  closingWindow_ = 0;
  if (pendingClose_) {
    event = kEventClose;
    closingWindow_ = pendingCloseWindow_;
    pendingClose_ = false;
  }
  if (passLimit_ >= 0 && passes_ > passLimit_) {
    event = kEventClose;
    closingWindow_ = 0;
  }
  return event;
}

void ScriptedInput::enableButton(int id, bool enabled) {
  const auto found = buttons_.find(id);
  if (found != buttons_.end()) found->second = enabled;
}

bool ScriptedInput::buttonEnabled(int id) const {
  const auto found = buttons_.find(id);
  return found != buttons_.end() && found->second;
}

void ScriptedInput::pollKeyboard() {
  keys_ = liveKeys_;
  presses_.swap(livePresses_);
  livePresses_.clear();
}

void ScriptedInput::pollMouse() {
  x_ = liveX_;
  y_ = liveY_;
  mouseButtons_ = liveButtons_;
  wheel_ = liveWheel_;
  liveWheel_ = 0;
}

void ScriptedInput::waitLeftButtonRelease() {
  // Events ahead of their pass are taken in order until the button is up; a
  // script without a release ends the wait as if it came.
  while (liveButtons_[kMouseLeft] && nextEvent_ < script_.size()) apply(script_[nextEvent_++]);
  liveButtons_[kMouseLeft] = false;
  pollMouse();  // the waiting loop polls the mouse, so its snapshot is current
}

}  // namespace dedaru
