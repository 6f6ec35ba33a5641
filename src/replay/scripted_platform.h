// What the match recorder and the replay viewer share: a platform between the
// game and the machine whose input the game reads from a scripted input model
// and whose random numbers come from a seeded generator of its own, so the
// seed and the script are the whole of what makes a match.
#pragma once

#include <cstdint>

#include "platform/forwarding_platform.h"
#include "platform/input/scripted_input.h"
#include "platform/random.h"

namespace dedaru {

class ScriptedPlatform : public ForwardingPlatform {
 public:
  ScriptedPlatform(Platform& machine, std::uint64_t seed) : ForwardingPlatform(machine), random_(seed) {}

  const ScriptedInput& input() const { return input_; }
  int passes() const { return input_.passes(); }

  // The model knows the buttons too, so a click on a disabled one is lost in
  // the replay as on the desktop.
  void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) override {
    inner().createButton(window, id, x, y, w, h, label);
    input_.createButton(id);
  }
  void enableButton(int id, bool enabled) override {
    inner().enableButton(id, enabled);
    input_.enableButton(id, enabled);
  }
  int lastControlId() const override { return input_.lastControlId(); }
  int eventKind() const override { return input_.eventKind(); }
  int closingWindow() const override { return input_.closingWindow(); }
  bool keyDown(int scanCode) const override { return input_.keyDown(scanCode); }
  std::span<const KeyPress> keyPresses() const override { return input_.keyPresses(); }
  int mouseX() const override { return input_.mouseX(); }
  int mouseY() const override { return input_.mouseY(); }
  bool mouseButton(int button) const override { return input_.mouseButton(button); }
  int mouseWheel() const override { return input_.mouseWheel(); }
  int randomInt(int max) override { return random_.randomInt(max); }

 protected:
  ScriptedInput input_;

 private:
  RandomGenerator random_;
};

}  // namespace dedaru
