// How the desktop window's pointer and keys reach the game, kept apart from
// SDL so the rules can be tested: where the 800 x 600 surface lies in the
// window (stretched in a window, letterboxed in fullscreen), which presses of
// the left button the game may see, and which keys switch fullscreen.
#pragma once

#include <array>

namespace dedaru {

// The surface's rectangle inside a window's client area, in that area's pixels.
struct SurfaceArea {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// In a window the surface is stretched over the whole client area; in
// fullscreen it takes the largest size that keeps its 4:3 shape, centred,
// with black bars on the sides left over.
SurfaceArea surfaceArea(int areaWidth, int areaHeight, bool keepShape);

// The surface pixel under a point of the client area, clamped to the surface
// (a point on a bar maps to the nearest edge). False for an empty area.
bool surfacePoint(const SurfaceArea& area, int windowX, int windowY, int& surfaceX, int& surfaceY);

// F11 and Alt+Enter (either Enter key) switch between window and fullscreen;
// codes are the game's set-1 scan codes.
bool togglesFullscreen(int scanCode, bool altHeld);

// The two mouse buttons as the game polls them. A press that starts on a push
// button belongs to the button: the game does not see it for as long as it is
// held, however it moves. A press on the surface that is released before the
// next poll still counts once. Presses made while the game does not want the
// mouse (paused) are forgotten when play starts. A press that arrives in the
// same poll as a move of the pointer is handed on one poll later: the game
// acts on the highlight of an earlier frame, which then has followed the
// pointer to where the press was made.
class MouseButtons {
 public:
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;

  void press(int button, bool onPushButton);
  void release(int button);
  // The game's view at a poll, from the buttons the system reports held now
  // and whether the pointer moved since the previous poll; clears the taps
  // counted since the previous poll.
  std::array<bool, 3> poll(bool leftHeld, bool rightHeld, bool pointerMoved = false);
  void forgetTaps() { tapped_.fill(false); }
  bool leftOwnedByPushButton() const { return leftOnPushButton_; }

 private:
  std::array<bool, 3> tapped_{};
  std::array<bool, 3> seen_{};     // what the previous poll showed
  std::array<bool, 3> delayed_{};  // a press held back by the previous poll
  bool leftOnPushButton_ = false;
};

}  // namespace dedaru
