// The desktop window's pointer and keys: where the surface lies in a
// stretched window and in letterboxed fullscreen, which presses of the left
// button the game sees, and the fullscreen keys.
#include "platform/input/window_input.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace dedaru {
namespace {

TEST(WindowInput, TheSurfaceFillsAWindowAndKeepsItsShapeInFullscreen) {
  const struct {
    int w, h;
    bool keepShape;
    SurfaceArea area;
  } cases[] = {
      {800, 600, false, {0, 0, 800, 600}},
      {1000, 750, false, {0, 0, 1000, 750}},
      {1280, 600, false, {0, 0, 1280, 600}},     // a stretched window distorts, as it always has
      {1920, 1080, true, {240, 0, 1440, 1080}},  // wide display: bars left and right
      {1280, 1024, true, {0, 32, 1280, 960}},    // tall display: bars above and below
      {1024, 768, true, {0, 0, 1024, 768}},      // 4:3 exactly: no bar
      {1366, 768, true, {171, 0, 1024, 768}},    // odd leftover: the extra pixel goes right
      {0, 768, true, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const SurfaceArea a = surfaceArea(c.w, c.h, c.keepShape);
    EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
    EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
  }
}

TEST(WindowInput, PointerCoordinatesMapOntoTheSurface) {
  const SurfaceArea window = surfaceArea(1000, 750, false);
  const SurfaceArea wide = surfaceArea(1920, 1080, true);
  const SurfaceArea tall = surfaceArea(1280, 1024, true);
  const struct {
    const char* name;
    SurfaceArea area;
    int wx, wy, sx, sy;
  } cases[] = {
      {"window corner", window, 0, 0, 0, 0},
      {"window: Играть", window, 350, 27, 280, 21},
      {"window far corner", window, 999, 749, 799, 599},
      {"window: outside clamps", window, 1200, -40, 799, 0},
      {"wide: left edge of the picture", wide, 240, 0, 0, 0},
      {"wide: on the left bar", wide, 100, 540, 0, 300},
      {"wide: centre", wide, 960, 540, 400, 300},
      {"wide: last pixel", wide, 1679, 1079, 799, 599},
      {"wide: on the right bar", wide, 1800, 18, 799, 10},
      {"tall: top bar", tall, 640, 5, 400, 0},
      {"tall: first row", tall, 0, 32, 0, 0},
      {"tall: bottom bar", tall, 1279, 1020, 799, 599},
      {"tall: centre", tall, 640, 512, 400, 300},
  };
  for (const auto& c : cases) {
    int sx = -1;
    int sy = -1;
    ASSERT_TRUE(surfacePoint(c.area, c.wx, c.wy, sx, sy)) << c.name;
    EXPECT_EQ(sx, c.sx) << c.name;
    EXPECT_EQ(sy, c.sy) << c.name;
  }
  int sx = 0;
  int sy = 0;
  EXPECT_FALSE(surfacePoint(SurfaceArea{}, 10, 10, sx, sy));
}

TEST(WindowInput, F11AndAltEnterSwitchFullscreenOnly) {
  constexpr int kF11 = 87;
  constexpr int kPadEnter = 156;
  EXPECT_TRUE(togglesFullscreen(kF11, false));
  EXPECT_TRUE(togglesFullscreen(kF11, true));
  EXPECT_TRUE(togglesFullscreen(kKeyEnter, true));
  EXPECT_TRUE(togglesFullscreen(kPadEnter, true));
  EXPECT_FALSE(togglesFullscreen(kKeyEnter, false));  // plain Enter still ends the turn
  EXPECT_FALSE(togglesFullscreen(kKeySpace, true));
}

// A press that arrives with a pointer move reaches the game one poll later,
// when the highlight has followed the pointer (a click on the 3rd weapon
// icon, made as the pointer arrives from the 2nd, picks the 3rd).
TEST(WindowInput, APressArrivingWithAPointerMoveIsHandedOnOnePollLater) {
  constexpr int L = MouseButtons::kLeft;
  constexpr int R = MouseButtons::kRight;
  {  // held: hidden at the poll of the move, seen from the next on
    MouseButtons m;
    m.press(L, false);
    EXPECT_FALSE(m.poll(true, false, true)[L]);
    EXPECT_TRUE(m.poll(true, false, false)[L]);
    EXPECT_TRUE(m.poll(true, false, true)[L]);  // already seen: a drag is not held back
  }
  {  // a tap made with the move still counts once, a poll later
    MouseButtons m;
    m.press(L, false);
    m.release(L);
    EXPECT_FALSE(m.poll(false, false, true)[L]);
    EXPECT_TRUE(m.poll(false, false, false)[L]);
    EXPECT_FALSE(m.poll(false, false, false)[L]);
  }
  {  // without a move nothing waits; the right button follows the same rule
    MouseButtons m;
    m.press(L, false);
    EXPECT_TRUE(m.poll(true, false, false)[L]);
    m.press(R, false);
    const auto moved = m.poll(true, true, true);
    EXPECT_TRUE(moved[L]);
    EXPECT_FALSE(moved[R]);
    EXPECT_TRUE(m.poll(true, true, false)[R]);
  }
}

// Each case is a sequence of system events, then the polls: what the game
// sees of the left button at each poll (with the system's held state).
TEST(WindowInput, APressOnAPushButtonIsTheButtonsAlone) {
  constexpr int L = MouseButtons::kLeft;
  {  // held on the map: seen at every poll
    MouseButtons m;
    m.press(L, false);
    EXPECT_TRUE(m.poll(true, false)[L]);
    EXPECT_TRUE(m.poll(true, false)[L]);
  }
  {  // a tap on the map between two polls counts once
    MouseButtons m;
    m.press(L, false);
    m.release(L);
    EXPECT_TRUE(m.poll(false, false)[L]);
    EXPECT_FALSE(m.poll(false, false)[L]);
  }
  {  // held on "Чат": never seen, also when dragged onto the map
    MouseButtons m;
    m.press(L, true);
    EXPECT_FALSE(m.poll(true, false)[L]);
    EXPECT_FALSE(m.poll(true, false)[L]);
    m.release(L);
    EXPECT_FALSE(m.poll(false, false)[L]);
    m.press(L, false);  // the next press on the map is the game's again
    EXPECT_TRUE(m.poll(true, false)[L]);
  }
  {  // a quick click on a button between two polls leaves nothing behind
    MouseButtons m;
    m.press(L, true);
    m.release(L);
    EXPECT_FALSE(m.poll(false, false)[L]);
  }
  {  // a release the window never reported does not hide later presses
    MouseButtons m;
    m.press(L, true);
    EXPECT_FALSE(m.poll(false, false)[L]);
    EXPECT_TRUE(m.poll(true, false)[L]);
  }
  {  // the right button is never a push button's; taps while paused are forgotten
    MouseButtons m;
    m.press(MouseButtons::kRight, false);
    m.press(L, false);
    m.forgetTaps();
    const auto seen = m.poll(false, false);
    EXPECT_FALSE(seen[L]);
    EXPECT_FALSE(seen[MouseButtons::kRight]);
  }
}

}  // namespace
}  // namespace dedaru
