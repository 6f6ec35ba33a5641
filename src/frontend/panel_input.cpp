#include "frontend/panel_input.h"

namespace dedaru {

PanelInput PanelReader::read(Platform& p, double milliseconds) {
  PanelInput in;
  const int event = p.waitWindowEventFor(milliseconds);
  if (event == kEventClose && p.closingWindow() == 0) in.close = true;
  if (event == kEventButton && p.eventKind() == kKindClick) in.clickedControl = p.lastControlId();
  p.pollKeyboard();
  in.text = p.typedText();
  for (const KeyPress& press : p.keyPresses()) {
    in.keys.push_back(press.scanCode);
    in.shift = press.shift;
  }
  // A button held from before the panel (the click that ended a match) is no new press.
  if (!started_) leftDown_ = p.mouseButton(kMouseLeft);
  started_ = true;
  p.pollMouse();
  in.mouseX = p.mouseX();
  in.mouseY = p.mouseY();
  const bool down = p.mouseButton(kMouseLeft);
  in.pressed = down && !leftDown_;
  leftDown_ = down;
  in.moved = in.mouseX != lastX_ || in.mouseY != lastY_;
  lastX_ = in.mouseX;
  lastY_ = in.mouseY;
  return in;
}

}  // namespace dedaru
