// The keyboard scan codes the editor answers (the platform's DirectInput set 1).
#pragma once

#include "platform/platform.h"

namespace dedaru::editor::key {

// Key numbers the editor compares pressed keys with. Those the platform layer already names are
// aliased to its constants, so both sides stay on one value; the rest are literal scan codes.
inline constexpr int kEsc = kKeyEsc;
inline constexpr int kMinus = 12;
inline constexpr int kEquals = 13;
inline constexpr int kW = 17;
inline constexpr int kY = 21;
inline constexpr int kEnter = kKeyEnter;
inline constexpr int kLeftCtrl = kKeyLeftCtrl;
inline constexpr int kS = 31;
inline constexpr int kG = 34;
inline constexpr int kLeftShift = kKeyLeftShift;
inline constexpr int kZ = 44;
inline constexpr int kN = 49;
inline constexpr int kM = 50;
inline constexpr int kRightShift = kKeyRightShift;
inline constexpr int kF2 = 60;
inline constexpr int kF3 = 61;
inline constexpr int kF5 = 63;
inline constexpr int kPadMinus = 74;
inline constexpr int kPadPlus = 78;
inline constexpr int kRightCtrl = kKeyRightCtrl;
// Extended keys carry 128 on top of a keypad code: Home is 128 + 71, and 71 is the keypad's 7.
inline constexpr int kHome = 199;
inline constexpr int kUp = kKeyUp;
inline constexpr int kLeft = kKeyLeft;
inline constexpr int kRight = kKeyRight;
inline constexpr int kDown = kKeyDown;

}  // namespace dedaru::editor::key
