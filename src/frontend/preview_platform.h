// The platform of the setup's preview: the match's first picture drawn on the
// machine's surface, with the match's seed, but with no input, no sound, no
// presenting and no buttons of its own, so showing a level changes nothing
// the match will see. The panel presents the picture with itself over it.
#pragma once

#include "replay/scripted_platform.h"

namespace dedaru {

class PreviewPlatform : public ScriptedPlatform {
 public:
  using ScriptedPlatform::ScriptedPlatform;

  void createButton(int, int id, int, int, int, int, std::string_view) override { input_.createButton(id); }
  void enableButton(int id, bool enabled) override { input_.enableButton(id, enabled); }
  void setFrameRate(int) override {}
  void flipBuffers() override {}
  void playSound(int, int) override {}
  int waitWindowEvent() override { return input_.beginPass(); }
  void pollKeyboard() override { input_.pollKeyboard(); }
  void pollMouse() override { input_.pollMouse(); }
  void releaseMouse(int release) override { input_.releaseMouse(release); }
  void waitLeftButtonRelease() override { input_.waitLeftButtonRelease(); }
};

// A platform whose first window-event wait is a click on one push button
// without asking the machine: a match started from a panel begins with the
// click on "Играть" the panel took, so the recorder keeps it and the replay,
// which starts paused as every match did, starts at the same pass.
class FirstClickPlatform : public ForwardingPlatform {
 public:
  FirstClickPlatform(Platform& inner, int control) : ForwardingPlatform(inner), control_(control) {}

  int waitWindowEvent() override {
    if (pending_) {
      pending_ = false;
      clicking_ = true;
      return kEventButton;
    }
    clicking_ = false;
    const int event = ForwardingPlatform::waitWindowEvent();
    if (event == kEventButton) ownControl_ = false;
    return event;
  }
  // The control is the latest until the machine raises another.
  int lastControlId() const override { return ownControl_ ? control_ : ForwardingPlatform::lastControlId(); }
  int eventKind() const override { return clicking_ ? kKindClick : ForwardingPlatform::eventKind(); }

 private:
  int control_;
  bool pending_ = true;
  bool clicking_ = false;
  bool ownControl_ = true;
};

}  // namespace dedaru
