// The platform without a window or an audio device: input comes from a script
// of events keyed to main-loop passes, the clock is virtual, and the
// framebuffer is kept and can be written as PNG. Tests, the simulator and the
// benchmarks run the whole game on it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/renderer_backed_platform.h"

namespace dedaru {

// One scripted input event; it takes effect at the pass (1, 2, ...) given.
struct ScriptEvent {
  enum class Kind { Key, Mouse, Button, Click, Close, Wheel };
  int pass = 0;
  Kind kind = Kind::Key;
  int a = 0;     // Key: scan code; Mouse: x; Button: 1 left, 2 right; Click: button id; Close: window id;
                 // Wheel: steps
  int b = 0;     // Key/Button: 1 down, 0 up; Mouse: y
  int line = 0;  // line in the script text, for messages
};

struct ScriptParseResult {
  std::vector<ScriptEvent> events;  // sorted by pass, stable
  std::string error;                // "line N: reason" when the script is refused
};

// Parses "FRAME EVENT ..." lines: `key 57 down`, `key 57 up`, `mouse 400 300`,
// `button left down`, `button right up`, `wheel -1`, `click 3`, `close` (the
// game window's close box) or `close 1` (the file window's); '#' starts a comment.
// Frame 0 key, mouse and button events set the input before the first wait.
// Mouse positions are clamped to the surface.
ScriptParseResult parseInputScript(const std::string& text);

// Pass k is the k-th return of waitWindowEvent; the script events of pass k
// take effect then (input shows at the next poll). A pass without a click or
// close returns the per-frame mouse-move event while the mouse is captured and
// kEventNone while it is free. waitLeftButtonRelease takes script events ahead
// of their pass, in order, up to the left button's release (a click or close
// met on the way waits for the next pass); without one it ends as if released.
// The mouse starts at the surface centre (400, 300), no key or button held,
// the mouse free (as the paused game wants it).
class HeadlessPlatform : public RendererBackedPlatform {
 public:
  explicit HeadlessPlatform(std::uint64_t seed = 1);
  ~HeadlessPlatform() override;

  void setScript(std::vector<ScriptEvent> events);
  // Which layers report failure on start (to test start-up failures).
  void failLayer(Layer layer);
  // Milliseconds the virtual clock advances per tick() read.
  void setTickStep(double milliseconds);
  // After this many passes every wait answers the close request, so no wait of
  // the game (the file window's, say) can outlast a scripted run. -1: no limit.
  void setPassLimit(int passes);

  bool writeScreenshot(const std::string& path) const;
  // The returns of waitWindowEvent so far.
  int passes() const;
  // Every message box shown, as "title: text".
  const std::vector<std::string>& messages() const;
  // Every playSound call, as (id, flags).
  const std::vector<std::pair<int, int>>& playedSounds() const;
  bool buttonEnabled(int id) const;
  bool mouseReleased() const;  // last releaseMouse argument was 1
  bool windowOpen(int id) const;
  // Layers stopped, in order.
  const std::vector<Layer>& stoppedLayers() const;
  // flipBuffers calls so far.
  int flips() const;
  // A sound decoded under the id (the id is not empty).
  bool soundLoaded(int id) const;
  // Folder shown by the file list, empty when none was created.
  const std::string& fileListFolder() const;
  double frameRate() const;

  // --- Platform --------------------------------------------------------------
  bool startLayer(Layer layer) override;
  void stopLayer(Layer layer) override;
  bool openWindow(int id, int x, int y, int w, int h, std::string_view title, bool systemMenu, bool centred) override;
  void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) override;
  void enableButton(int id, bool enabled) override;
  bool createFileList(int window, int id, int x, int y, int w, int h, std::string_view folder) override;
  int waitWindowEvent() override;
  int lastControlId() const override;
  int eventKind() const override;
  void messageBox(std::string_view title, std::string_view text) override;
  int closingWindow() const override;
  void closeWindow(int id) override;
  bool openSurface(int window, int x, int y, int w, int h) override;
  void setFrameRate(int framesPerSecond) override;
  void flipBuffers() override;
  bool loadSound(int id, const std::string& path) override;
  void playSound(int id, int flags) override;
  void pollKeyboard() override;
  bool keyDown(int scanCode) const override;
  void pollMouse() override;
  int mouseX() const override;
  int mouseY() const override;
  bool mouseButton(int button) const override;
  int mouseWheel() const override;
  void releaseMouse(int release) override;
  void waitLeftButtonRelease() override;
  double ticks() override;
  int randomInt(int max) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace dedaru
