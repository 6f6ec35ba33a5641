// The services the game takes from its machine: window and buttons, the drawing
// surface with sprites, quads and text, sound, keyboard and mouse, the clock,
// the random generator and level files. The game knows the machine only through
// this interface; SDL lives in the backends behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dedaru {

// Event codes returned by waitWindowEvent.
inline constexpr int kEventNone = 0;
inline constexpr int kEventMouseMove = 512;  // the per-frame event of a running game
inline constexpr int kEventButton = 273;     // a push button or the file list raised an event
inline constexpr int kEventClose = 16;       // close request of any window

// Event kind of the current event (reset by every wait).
inline constexpr int kKindNone = -1;
inline constexpr int kKindClick = 0;

// Keyboard scan codes (DirectInput set 1) that the game tests.
inline constexpr int kKeyEsc = 1;
inline constexpr int kKeyTab = 15;
inline constexpr int kKeyEnter = 28;
inline constexpr int kKeyLeftCtrl = 29;
inline constexpr int kKeyLeftShift = 42;
inline constexpr int kKeyRightShift = 54;
inline constexpr int kKeySpace = 57;
inline constexpr int kKeyRightCtrl = 157;
inline constexpr int kKeyUp = 200;
inline constexpr int kKeyLeft = 203;
inline constexpr int kKeyRight = 205;
inline constexpr int kKeyDown = 208;
inline constexpr int kKeyCount = 256;

// One key going down, as its own event told it: the key, and whether Ctrl or
// Shift was held at that moment.
struct KeyPress {
  int scanCode = 0;
  bool ctrl = false;
  bool shift = false;
};
// At most this many presses are kept between two keyboard polls.
inline constexpr std::size_t kMaxKeyPresses = 64;

// Mouse buttons for mouseButton().
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;

// playSound flags.
inline constexpr int kSoundLoop = 1;
inline constexpr int kSoundOverlap = 2;

// Sprite load modes: 0 plain, 4 also allows a quad to be made from it.
inline constexpr int kSpriteModePlain = 0;
inline constexpr int kSpriteModeQuad = 4;

// The layers started by start-up in its fixed order and released by shutdown.
enum class Layer {
  Memory,
  Text,
  Drawing2D,
  File,
  Font,
  Window,
  Button,
  CommonControls,
  Sprite,
  Keyboard,
  Mouse,
  Quad,
  Sound,
};

// Colours are red + 256 * green + 65536 * blue.
constexpr std::uint32_t rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// The rectangle of a sprite's picture; an empty id has none (0 x 0).
struct SpriteBox {
  int width = 0;
  int height = 0;
};

// Whether two pictures' rectangles, their top-left corners at (ax, ay) and
// (bx, by), overlap (strict comparisons); an empty picture overlaps nothing.
inline bool boxesOverlap(SpriteBox a, int ax, int ay, SpriteBox b, int bx, int by) {
  if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
  const long long axl = ax, ayl = ay, bxl = bx, byl = by;
  return axl < bxl + b.width && bxl < axl + a.width && ayl < byl + b.height && byl < ayl + a.height;
}

class Platform {
 public:
  virtual ~Platform() = default;

  // --- layers ---------------------------------------------------------------
  // Starts one layer; false when the machine cannot provide it.
  virtual bool startLayer(Layer layer) = 0;
  virtual void stopLayer(Layer layer) = 0;

  // --- windows, buttons, the file list, the message box ---------------------
  // Opens window `id` (0 the game window, 1 the file window) with a client area
  // of w x h. Opening an id in use first closes the window held there.
  virtual bool openWindow(int id, int x, int y, int w, int h, std::string_view title, bool systemMenu,
                          bool centred) = 0;
  virtual void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) = 0;
  virtual void enableButton(int id, bool enabled) = 0;
  // An explorer-style file list (details view, single selection kept visible)
  // of `folder` inside `window`.
  virtual bool createFileList(int window, int id, int x, int y, int w, int h, std::string_view folder) = 0;
  // Blocks until one window event arrives and returns its code.
  virtual int waitWindowEvent() = 0;
  // Waits at most `milliseconds` for a close request or a control event and
  // returns its code, kEventNone when none came in time; a key pressed
  // meanwhile ends the wait early and shows at the next pollKeyboard. For
  // watchers that keep their own pace (the replay viewer), not the game.
  virtual int waitWindowEventFor(double milliseconds) {
    static_cast<void>(milliseconds);
    return kEventNone;
  }
  // Id of the control that raised the latest control event (kept until another does).
  virtual int lastControlId() const = 0;
  // The file the file list's selection names (a double click or Enter on it
  // is a click of the list); empty when nothing, or a folder, is selected.
  virtual std::string chosenFile() const { return {}; }
  // Kind of the current event: kKindClick only on the very event that is a click.
  virtual int eventKind() const = 0;
  // A modal message box with one OK button.
  virtual void messageBox(std::string_view title, std::string_view text) = 0;
  // The window the current close request came from (0 the game window, 1 the
  // file window); meaningful right after waitWindowEvent returned kEventClose.
  virtual int closingWindow() const { return 0; }
  // Closes window `id` and what it holds; nothing when it is not open.
  virtual void closeWindow(int /*id*/) {}

  // --- the drawing surface --------------------------------------------------
  // Opens the 800 x 600 drawing surface in `window`, stretched with it.
  virtual bool openSurface(int window, int x, int y, int w, int h) = 0;
  virtual void setFrameRate(int framesPerSecond) = 0;
  virtual void clearScreen(std::uint32_t colour) = 0;
  // Presents the surface, paced to the frame rate.
  virtual void flipBuffers() = 0;

  // --- sprites: colour-keyed images, pure black is transparent ---------------
  virtual bool loadSprite(int id, const std::string& path, int mode) = 0;
  virtual void drawSprite(int id, int x, int y) = 0;
  // The sprite shrunk to fit a w x h box (never enlarged), proportions kept,
  // centred in it: the editor's palette pictures.
  virtual void drawSpriteFitted(int id, int x, int y, int w, int h) = 0;
  virtual int spriteWidth(int id) const = 0;
  virtual int spriteHeight(int id) const = 0;
  // Between these two, sprite loads and quads may only be queued and the
  // images decoded meanwhile (their results then say only that they were
  // queued); all are in place before any sprite or quad is read.
  virtual void beginLoadBatch() {}
  virtual void endLoadBatch() {}
  // Where a sprite's top-left corner must lie, in surface pixels, for any of
  // it to show: the surface widened by the largest sprite. Drawing passes
  // skip what lies outside without looking its sprite up.
  virtual void spriteCornerBounds(int& left, int& top, int& right, int& bottom) const {
    left = top = -(1 << 30);
    right = bottom = 1 << 30;
  }
  // Sprites drawn between these two are the frame's backdrop (the background
  // layers): the platform may leave out what later backdrop sprites cover.
  virtual void beginBackdrop() {}
  virtual void endBackdrop() {}
  // True when the two images' rectangles overlap (strict comparisons).
  virtual bool spritesOverlap(int a, int ax, int ay, int b, int bx, int by) const = 0;
  // A sprite's rectangle, for a test that meets many objects with a few
  // sprites: read once, then compared with boxesOverlap, which gives what
  // spritesOverlap would.
  SpriteBox spriteBox(int id) const { return SpriteBox{spriteWidth(id), spriteHeight(id)}; }
  // True only where non-black pixels of both images meet.
  virtual bool spritesTouch(int a, int ax, int ay, int b, int bx, int by) const = 0;

  // --- quads: textured, alpha-blended images made from mode-4 sprites --------
  virtual bool createQuad(int quad, int sprite) = 0;
  virtual void zoomQuad(int quad, int w, int h) = 0;
  virtual void beginQuads() = 0;
  virtual void drawQuad(int quad, int x, int y, int opacity) = 0;
  // Direct3D 7 blend factor numbers; (0, 0) restores the batch's (5, 6).
  virtual void setQuadBlend(int source, int destination) = 0;
  virtual void endQuads() = 0;

  // --- text and boxes -------------------------------------------------------
  virtual bool loadFont(int id, std::string_view face, int points, bool bold) = 0;
  virtual void beginScreenDrawing() = 0;
  virtual void setFont(int id) = 0;
  // Bit 0: text without its white box. Bit 1: boxes invert the pixels under them.
  virtual void setDrawMode(int mode) = 0;
  virtual void drawText(int x, int y, std::string_view text, std::uint32_t colour) = 0;
  virtual void fillBox(int x, int y, int w, int h, std::uint32_t colour) = 0;
  virtual int textWidth(std::string_view text) = 0;
  virtual void endScreenDrawing() = 0;

  // --- sound ------------------------------------------------------------------
  virtual bool loadSound(int id, const std::string& path) = 0;
  virtual void playSound(int id, int flags) = 0;

  // --- input ----------------------------------------------------------------
  virtual void pollKeyboard() = 0;
  virtual bool keyDown(int scanCode) const = 0;
  // The keys that went down (repeats aside) between the poll before the latest
  // pollKeyboard and it, in order, each with the modifiers its event carried:
  // a chord pressed and let go between two polls is here as a chord, where
  // keyDown may show neither key. The editor reads it; the game reads keyDown.
  virtual std::span<const KeyPress> keyPresses() const { return {}; }
  // The text typed (UTF-8, as the keyboard layout gives it) between the poll
  // before the latest pollKeyboard and it: what a name field takes.
  virtual std::string typedText() const { return {}; }
  // Whether the machine gathers typed text: on only while a text field takes
  // it, so that in play no key makes text and no input method opens a window
  // of its own over the game.
  virtual void setTextInput(bool /*on*/) {}
  virtual void pollMouse() = 0;
  virtual int mouseX() const = 0;
  virtual int mouseY() const = 0;
  virtual bool mouseButton(int button) const = 0;
  // Steps the mouse wheel turned before the latest pollMouse (away from the player positive).
  virtual int mouseWheel() const { return 0; }
  // False while the pointer is outside the game window (a free pointer can leave it).
  virtual bool pointerOnSurface() const { return true; }
  // The editor's pointer: true keeps the system pointer free and visible even
  // while releaseMouse(0) runs frames; false (the game's way) confines it.
  virtual void keepPointerFree(bool /*free*/) {}
  // The settings' sound and screen: music (looping sounds) and effects
  // loudness in percent, 0..100; the game window filling the screen or not
  // (what F11 switches).
  virtual void setVolumes(int /*musicPercent*/, int /*effectsPercent*/) {}
  virtual bool fullscreen() const { return false; }
  virtual void setFullscreen(bool /*on*/) {}
  // 1 frees the pointer, 0 confines it to the surface (and hides the system cursor).
  virtual void releaseMouse(int release) = 0;
  // Waits until the left mouse button is up, drawing nothing; the busy waits of
  // the game (turn-start click, pass-turn answer) are written with this.
  virtual void waitLeftButtonRelease() = 0;

  // --- time and randomness ----------------------------------------------------
  // Millisecond tick count of the clock (virtual in the headless backend).
  virtual double ticks() = 0;
  // Uniform in 0..max inclusive; for a negative max any 32-bit value.
  virtual int randomInt(int max) = 0;
};

}  // namespace dedaru
