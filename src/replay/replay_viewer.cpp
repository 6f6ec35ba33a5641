/*
 * Replays a recorded script at its own pace by holding the game back in waitWindowEvent. Each call
 * works out when the next pass is due, lets clock_ run towards that time while the watcher's keys
 * and the window are looked at, and then has input_ begin the pass. The game reads its input from
 * input_, while its drawing goes to the real window, with the viewer's marks added just before the
 * flip. flipBuffers also sets flipped_, by which a single step knows that its frame was shown.
 */
#include "replay/replay_viewer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/translation.h"

namespace dedaru {

namespace {

constexpr int kKeyMinus = 12;
constexpr int kKeyEquals = 13;  // the + key, with or without Shift
constexpr int kKeyPadMinus = 74;
constexpr int kKeyPadPlus = 78;
// Longest sleep between two looks at the viewer's keys.
constexpr double kLookPeriod = 50.0;

}  // namespace

ReplayViewer::ReplayViewer(Platform& window, std::uint64_t seed, std::vector<ScriptEvent> events)
    : ScriptedPlatform(window, seed) {
  // Has to run before the events are moved into input_ below.
  for (const ScriptEvent& e : events) {
    lastPass_ = std::max(lastPass_, e.pass);
    if (e.kind == ScriptEvent::Kind::Time) times_.emplace_back(e.pass, e.a);
  }
  // Stable, so of two time lines for one pass the later in the script stays last, and recordedTime
  // uses that one.
  std::stable_sort(times_.begin(), times_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  input_.setScript(std::move(events));
}

void ReplayViewer::releaseMouse(int release) {
  // The game's grab is the recording's; the watcher's pointer stays free.
  inner().releaseMouse(1);
  input_.releaseMouse(release);
}

void ReplayViewer::setFrameRate(int framesPerSecond) {
  framePeriod_ = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0.0;
  inner().setFrameRate(0);  // the viewer keeps the pace itself
}

void ReplayViewer::drawMarks() {
  Platform& w = inner();
  constexpr int kLeft = 460;
  constexpr int kTop = 8;
  constexpr int kBarWidth = 150;
  // Adding 0.5 rounds the quotient: a speed of 0.25 gives 4.5, cut to 4 and shown as "1/4x".
  std::string speedText = speed() >= 1.0 ? std::to_string(static_cast<int>(speed())) + "x"
                                         : "1/" + std::to_string(static_cast<int>(1.0 / speed() + 0.5)) + "x";
  if (paused_) speedText += std::string(", ") + tr("пауза");
  // A script that names no pass shows a full bar, and passes beyond the last one do not stretch
  // it.
  const double done = lastPass_ > 0 ? std::min(1.0, static_cast<double>(input_.passes()) / lastPass_) : 1.0;
  w.beginScreenDrawing();
  w.setDrawMode(0);
  w.fillBox(kLeft, kTop, 330, 28, rgb(30, 38, 56));
  w.fillBox(kLeft + 170, kTop + 10, kBarWidth, 8, rgb(80, 90, 110));
  w.fillBox(kLeft + 170, kTop + 10, static_cast<int>(kBarWidth * done), 8, rgb(255, 200, 100));
  w.setFont(0);
  w.setDrawMode(1);
  w.drawText(kLeft + 8, kTop + 6, tr("Повтор"), rgb(255, 200, 100));
  w.drawText(kLeft + 80, kTop + 6, speedText, rgb(235, 235, 235));
  w.setDrawMode(0);
  w.endScreenDrawing();
}

void ReplayViewer::flipBuffers() {
  drawMarks();
  inner().flipBuffers();
  flipped_ = true;
}

double ReplayViewer::recordedTime(int pass) const {
  const auto after =
      std::upper_bound(times_.begin(), times_.end(), pass, [](int p, const auto& t) { return p < t.first; });
  // Counts on from the last time line at or before `pass`. At 35 frames a second, with a line
  // giving pass 36 as 1000 ms, pass 40 is due at 1000 + 4 * 28.57, about 1114 ms. With no such
  // line, pass 1 counts as 0 ms.
  if (after == times_.begin()) return (pass - 1) * framePeriod_;
  const auto& [timedPass, ms] = *(after - 1);
  return ms + (pass - timedPass) * framePeriod_;
}

bool ReplayViewer::readControls() {
  Platform& w = inner();
  w.pollKeyboard();
  std::array<bool, kKeyCount> down{};
  for (int code = 0; code < kKeyCount; ++code) down[static_cast<std::size_t>(code)] = w.keyDown(code);
  const auto pressed = [&](int code) {
    // True just on the look at which a key is first found down, so holding + raises the speed by
    // one step.
    return down[static_cast<std::size_t>(code)] && !held_[static_cast<std::size_t>(code)];
  };
  if (pressed(kKeyEsc)) leaving_ = true;
  if (pressed(kKeySpace)) {
    paused_ = !paused_;
    stepping_ = false;
  }
  if (pressed(kKeyRight) && paused_) stepping_ = true;
  if ((pressed(kKeyEquals) || pressed(kKeyPadPlus)) && speedIndex_ + 1 < kReplaySpeeds.size()) ++speedIndex_;
  if ((pressed(kKeyMinus) || pressed(kKeyPadMinus)) && speedIndex_ > 0) --speedIndex_;
  held_ = down;
  return leaving_;
}

void ReplayViewer::advanceClock() {
  const double now = inner().ticks();
  // lastReal_ moves on during a pause too, so the paused time is not added on resuming.
  if (clockStarted_ && !paused_) clock_ += (now - lastReal_) * speed();
  clockStarted_ = true;
  lastReal_ = now;
}

int ReplayViewer::waitWindowEvent() {
  // A pass may present no frame; then stepping_ stays set and the next pass runs at once as well.
  if (stepping_ && flipped_) stepping_ = false;  // the step's frame is on the screen
  flipped_ = false;
  const int next = input_.passes() + 1;
  const bool ended = next > lastPass_ && input_.finished();
  const double due = recordedTime(next);
  if (ended && !toldEnd_) {
    toldEnd_ = true;
    std::fprintf(stderr, "dedaru: the recording ends here, after pass %d; Esc leaves\n", lastPass_);
  }
  for (;;) {
    advanceClock();  // before the keys: a pause stops the clock from its key on
    if (leaving_ || readControls()) return kEventClose;
    if (!ended) {
      if (stepping_) {
        clock_ = due;  // resuming goes on from the stepped frame
        break;
      }
      if (!paused_ && clock_ >= due) break;
    }
    // The gap is in recorded milliseconds and the wait in real ones: 20 ms at half speed take 40.
    const double wait = paused_ || ended ? kLookPeriod : std::min(kLookPeriod, (due - clock_) / speed());
    // The game window's close box leaves; the file window closes when the
    // recorded match closed it.
    if (inner().waitWindowEventFor(wait) == kEventClose && inner().closingWindow() == 0) {
      // The next turn of the loop returns kEventClose, and closingWindow then names the game
      // window.
      leaving_ = true;
      windowClosed_ = true;
    }
  }
  return input_.beginPass();
}

}  // namespace dedaru
