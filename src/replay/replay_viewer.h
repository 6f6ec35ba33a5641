// The replay viewer: a platform between the game and the window that feeds the
// game a recording's input instead of the player's, at the recorded pace. The
// game runs as it ran (same seed, same input, pass for pass), and the viewer
// keeps the keys for itself: Space pauses and resumes, Right steps one frame
// while paused, + and - change the speed (1/4x to 8x), Esc or the close box
// leaves. At the end of a recording that breaks off (a crash), the last picture
// stays until the viewer leaves.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "replay/scripted_platform.h"

namespace dedaru {

// The viewer's speeds, slowest first; 1x is the recorded pace.
inline constexpr std::array<double, 6> kReplaySpeeds = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};

class ReplayViewer : public ScriptedPlatform {
 public:
  ReplayViewer(Platform& window, std::uint64_t seed, std::vector<ScriptEvent> events);

  double speed() const { return kReplaySpeeds[speedIndex_]; }
  // The last pass the recording names, and whether the replay has played it.
  int lastPass() const { return lastPass_; }
  bool ended() const { return input_.passes() >= lastPass_ && input_.finished(); }
  // The watcher closed the game window (not Esc).
  bool windowClosed() const { return windowClosed_; }
  // The watcher left (Esc or the close box), rather than the recording ending.
  bool left() const { return leaving_; }
  bool paused() const { return paused_; }

  void setFrameRate(int framesPerSecond) override;
  void flipBuffers() override;
  int waitWindowEvent() override;
  // A watcher who leaves closes the game window.
  int closingWindow() const override { return leaving_ ? 0 : input_.closingWindow(); }
  void pollKeyboard() override { input_.pollKeyboard(); }
  void pollMouse() override { input_.pollMouse(); }
  void releaseMouse(int release) override;
  void waitLeftButtonRelease() override { input_.waitLeftButtonRelease(); }

 private:
  // Milliseconds into the recording at which `pass` began.
  double recordedTime(int pass) const;
  // Reads the viewer's keys; true when the viewer leaves.
  bool readControls();
  // Moves the replay clock on by the real time since the last call, at speed.
  void advanceClock();
  // "Повтор", the speed and how far the replay has come, in the band of the
  // window's buttons (right of them), so the game's picture stays as it was.
  void drawMarks();

  std::vector<std::pair<int, double>> times_;  // (pass, ms) of the recording's time lines
  int lastPass_ = 0;
  double framePeriod_ = 0.0;

  std::size_t speedIndex_ = 2;
  bool paused_ = false;
  bool stepping_ = false;  // runs passes until one frame is presented
  bool flipped_ = false;
  bool leaving_ = false;
  bool toldEnd_ = false;
  bool windowClosed_ = false;
  double clock_ = 0.0;  // milliseconds into the recording
  double lastReal_ = 0.0;
  bool clockStarted_ = false;
  std::array<bool, kKeyCount> held_{};
};

}  // namespace dedaru
