// The match recorder: a platform between the game and the machine's platform
// that records every input the game's polls, waits and busy waits take, as
// input-script events keyed to the pass they belong to.
//
// The game does not read the machine's input directly: it reads a scripted
// input model that the recorder feeds with the events it writes. So the game
// sees exactly what the headless backend will show when it replays the
// recording, whatever the machine did between two polls. The machine is read
// once per pass (at the game's first keyboard and first mouse poll, at a
// click or close its wait returns, and at the end of a busy wait), and only
// what changed is written. The recorder also owns the random generator, so the
// seed in the header is the seed of the match.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/forwarding_platform.h"
#include "platform/random.h"
#include "platform/scripted_input.h"

namespace dedaru {

class MatchRecorder : public ForwardingPlatform {
 public:
  using Sink = std::function<void(const ScriptEvent&)>;

  // Every event goes to `sink` as it is made; after each wait `afterWait` runs
  // (the writer flushes there when its time has come).
  MatchRecorder(Platform& machine, std::uint64_t seed, Sink sink, std::function<void()> afterWait = {});

  const ScriptedInput& input() const { return input_; }

  void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) override;
  void enableButton(int id, bool enabled) override;
  void setFrameRate(int framesPerSecond) override;
  int waitWindowEvent() override;
  int lastControlId() const override { return input_.lastControlId(); }
  int eventKind() const override { return input_.eventKind(); }
  int closingWindow() const override { return input_.closingWindow(); }
  void pollKeyboard() override;
  bool keyDown(int scanCode) const override { return input_.keyDown(scanCode); }
  void pollMouse() override;
  int mouseX() const override { return input_.mouseX(); }
  int mouseY() const override { return input_.mouseY(); }
  bool mouseButton(int button) const override { return input_.mouseButton(button); }
  int mouseWheel() const override { return input_.mouseWheel(); }
  void releaseMouse(int release) override;
  void waitLeftButtonRelease() override;
  int randomInt(int max) override { return random_.randomInt(max); }

 private:
  void emit(ScriptEvent event);
  // Writes what the machine's mouse shows and the model does not, at `pass`.
  void recordMouse(int pass, bool includeLeft);
  void recordTime(int pass);

  ScriptedInput input_;
  RandomGenerator random_;
  Sink sink_;
  std::function<void()> afterWait_;
  double start_ = 0.0;
  double framePeriod_ = 0.0;
  int timedPass_ = 0;  // the last pass written with its time
  double timedMs_ = 0.0;
  bool keyboardRead_ = false;  // the machine was read this pass
  bool mouseRead_ = false;
};

}  // namespace dedaru
