// What a panel reads between two of its pictures: one short wait for a window
// event (a push button, the close box), then the keys pressed and the pointer.
// The panels run while no frame runs, so they read the machine itself: a
// match's recording never sees them.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace dedaru {

struct PanelInput {
  bool close = false;      // the game window's close box
  int clickedControl = 0;  // a push button clicked (its id), 0 none
  std::vector<int> keys;   // scan codes that went down, in order
  std::string text;        // the text typed meanwhile (UTF-8)
  bool shift = false;      // Shift held with the last key
  int mouseX = 0;
  int mouseY = 0;
  bool pressed = false;  // the left button went down
  bool moved = false;    // the pointer moved since the last read
};

class PanelReader {
 public:
  // Waits at most `milliseconds` (one pass of a script on the headless platform).
  PanelInput read(Platform& p, double milliseconds = 30.0);

 private:
  bool started_ = false;
  bool leftDown_ = false;
  int lastX_ = -1;
  int lastY_ = -1;
};

// Scan codes (DirectInput set 1) the panels read besides those of platform.h.
inline constexpr int kKeyBackspace = 14;
inline constexpr int kKey1 = 2;
inline constexpr int kKey2 = 3;
inline constexpr int kKey3 = 4;
inline constexpr int kKeySlash = 53;  // "?" with Shift
inline constexpr int kKeyF1 = 59;
inline constexpr int kKeyPageUp = 201;
inline constexpr int kKeyPageDown = 209;

}  // namespace dedaru
