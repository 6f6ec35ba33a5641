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

#include "replay/scripted_platform.h"

namespace dedaru {

class MatchRecorder : public ScriptedPlatform {
 public:
  using Sink = std::function<void(const ScriptEvent&)>;

  // Every event goes to `sink` as it is made; after each wait `afterWait` runs
  // (the writer flushes there when its time has come).
  MatchRecorder(Platform& machine, std::uint64_t seed, Sink sink, std::function<void()> afterWait = {});

  void setFrameRate(int framesPerSecond) override;
  int waitWindowEvent() override;
  void pollKeyboard() override;
  void pollMouse() override;
  void releaseMouse(int release) override;
  void waitLeftButtonRelease() override;
  // Writes the time of the latest pass, so the recording names the pass the
  // match ended at even when nothing happened in its last passes.
  void markEnd();
  // The match's clock starts now: a recorder made before its match (a
  // network match's, made while the setup is chosen) times the match itself.
  void startClock() { start_ = inner().ticks(); }

 private:
  void emit(ScriptEvent event);
  // Writes what the machine's mouse shows and the model does not, at `pass`.
  void recordMouse(int pass, bool includeLeft);
  void recordTime(int pass);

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
