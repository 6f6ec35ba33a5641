// The computer opponent's way into the game: a platform that stands in front
// of the real one. In the frames of a computer-played side's turn it answers
// the game's keyboard and mouse polls with that side's pointer, buttons and
// keys (Esc still reaches the game, and any other key a person holds makes
// the bot hurry); everything else, and every frame of a person's turn, goes
// to the real platform unchanged.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bots/bot_brain.h"
#include "bots/bot_setup.h"
#include "platform/forwarding_platform.h"

namespace dedaru {

class BotPlatform : public ForwardingPlatform {
 public:
  // `seed` seeds the bots' own choices (the game's generator is left alone, so
  // the bots' input replays the match without them).
  BotPlatform(Platform& inner, const BotSetup& setup, std::uint64_t seed);

  // The game whose state the bots read; set before the game starts.
  void attach(const Game& game) { game_ = &game; }
  const std::vector<std::unique_ptr<BotBrain>>& brains() const { return brains_; }
  // Stops the computer playing `side`, or lets it play again: a network match
  // keeps a brain for each side a player may leave, idle until the host hands
  // it a gone player's side.
  void setPlaying(int side, bool plays) {
    if (side >= 1 && side <= 3) idle_[static_cast<std::size_t>(side)] = !plays;
  }
  // Writes the input the game saw in the bots' frames as an input script
  // (`dedaru-sim --input`); empty when nothing was recorded.
  void recordInput(bool on) { recording_ = on; }
  const std::string& recordedInput() const { return recorded_; }

  // --- the input services the bots answer; the rest pass on unchanged ---------
  int waitWindowEvent() override;
  void pollKeyboard() override;
  bool keyDown(int scanCode) const override;
  void pollMouse() override;
  int mouseX() const override;
  int mouseY() const override;
  bool mouseButton(int button) const override;
  void waitLeftButtonRelease() override;

  int mouseWheel() const override;
  bool pointerOnSurface() const override;

 private:
  // Decides, at the first poll of a pass, whether a bot plays this frame, and
  // if so asks it for the frame's input.
  void beginFrame() const;
  BotBrain* brainOf(int side) const;
  void record(const BotInput& now) const;

  const Game* game_ = nullptr;
  std::vector<std::unique_ptr<BotBrain>> brains_;
  std::array<bool, 4> idle_{};  // by side: a brain kept but not playing
  int pass_ = 0;
  // Worked out lazily at the first poll of a pass (polls are const).
  mutable int decidedPass_ = -1;
  mutable BotBrain* playing_ = nullptr;
  mutable BotBrain* lastPlaying_ = nullptr;
  mutable BotInput input_;  // what the bot does in this pass
  // What the game's polls show: like a real keyboard and mouse, the bot's
  // input reaches the game at the next poll of its device.
  mutable BotInput shown_;
  bool recording_ = false;
  mutable bool recordedAny_ = false;
  mutable BotInput lastRecorded_;
  mutable std::string recorded_;
};

}  // namespace dedaru
