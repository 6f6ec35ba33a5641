#include "replay/match_recorder.h"

#include <algorithm>
#include <cmath>

namespace dedaru {

namespace {

// A pass is written with its time when the replay's schedule (one frame
// period per pass since the last time written) would be this far off.
constexpr double kTimeTolerance = 40.0;

}  // namespace

MatchRecorder::MatchRecorder(Platform& machine, std::uint64_t seed, Sink sink, std::function<void()> afterWait)
    : ScriptedPlatform(machine, seed),
      sink_(std::move(sink)),
      afterWait_(std::move(afterWait)),
      start_(machine.ticks()) {}

void MatchRecorder::emit(ScriptEvent event) {
  input_.append(event);
  if (sink_) sink_(event);
}

void MatchRecorder::releaseMouse(int release) {
  inner().releaseMouse(release);
  input_.releaseMouse(release);
}

void MatchRecorder::setFrameRate(int framesPerSecond) {
  inner().setFrameRate(framesPerSecond);
  framePeriod_ = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0.0;
}

void MatchRecorder::recordTime(int pass) {
  const double now = inner().ticks() - start_;
  const double expected = timedMs_ + (pass - timedPass_) * framePeriod_;
  if (timedPass_ != 0 && std::abs(now - expected) <= kTimeTolerance) return;
  timedPass_ = pass;
  timedMs_ = std::max(0.0, std::round(now));
  emit(ScriptEvent{pass, ScriptEvent::Kind::Time, static_cast<int>(std::min(timedMs_, 2e9))});
}

void MatchRecorder::markEnd() {
  const int pass = input_.passes();
  if (pass <= 0 || pass == timedPass_) return;
  timedPass_ = pass;
  timedMs_ = std::max(0.0, std::round(inner().ticks() - start_));
  emit(ScriptEvent{pass, ScriptEvent::Kind::Time, static_cast<int>(std::min(timedMs_, 2e9))});
}

int MatchRecorder::waitWindowEvent() {
  const int code = inner().waitWindowEvent();
  const int pass = input_.passes() + 1;
  recordTime(pass);
  if (code == kEventButton) {
    const bool click = inner().eventKind() == kKindClick;
    emit(ScriptEvent{pass, click ? ScriptEvent::Kind::Click : ScriptEvent::Kind::Select, inner().lastControlId(), 0});
  }
  if (code == kEventClose) emit(ScriptEvent{pass, ScriptEvent::Kind::Close, inner().closingWindow(), 0});
  keyboardRead_ = false;
  mouseRead_ = false;
  const int event = input_.beginPass();
  if (afterWait_) afterWait_();
  return event;
}

void MatchRecorder::pollKeyboard() {
  if (!keyboardRead_) {
    keyboardRead_ = true;
    inner().pollKeyboard();
    for (int code = 0; code < kKeyCount; ++code)
      if (inner().keyDown(code) != input_.liveKey(code))
        emit(ScriptEvent{input_.passes(), ScriptEvent::Kind::Key, code, inner().keyDown(code) ? 1 : 0});
  }
  input_.pollKeyboard();
}

void MatchRecorder::recordMouse(int pass, bool includeLeft) {
  const int x = inner().mouseX();
  const int y = inner().mouseY();
  if (x != input_.liveX() || y != input_.liveY()) emit(ScriptEvent{pass, ScriptEvent::Kind::Mouse, x, y});
  for (const int button : {kMouseLeft, kMouseRight}) {
    if (button == kMouseLeft && !includeLeft) continue;
    const bool down = inner().mouseButton(button);
    if (down != input_.liveButton(button)) emit(ScriptEvent{pass, ScriptEvent::Kind::Button, button, down ? 1 : 0});
  }
}

void MatchRecorder::pollMouse() {
  if (!mouseRead_) {
    mouseRead_ = true;
    inner().pollMouse();
    recordMouse(input_.passes(), true);
    if (const int wheel = inner().mouseWheel(); wheel != 0)
      emit(ScriptEvent{input_.passes(), ScriptEvent::Kind::Wheel, std::clamp(wheel, -1000, 1000), 0});
  }
  input_.pollMouse();
}

void MatchRecorder::waitLeftButtonRelease() {
  if (!mouseRead_) pollMouse();  // what the machine shows before the wait belongs to this pass
  if (input_.liveButton(kMouseLeft)) {
    inner().waitLeftButtonRelease();
    // The wait's own changes are written ahead, for the next pass: a replay's
    // busy wait takes them early, up to the release, which comes last.
    const int next = input_.passes() + 1;
    recordMouse(next, false);
    emit(ScriptEvent{next, ScriptEvent::Kind::Button, kMouseLeft, 0});
  }
  input_.waitLeftButtonRelease();
  // Nothing more is read from the machine until the next pass: a later read
  // would write this pass's events after the next one's.
  keyboardRead_ = true;
  mouseRead_ = true;
}

}  // namespace dedaru
