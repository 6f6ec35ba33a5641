// The platform without a window or an audio device: input comes from a script
// of events keyed to main-loop passes, the clock is virtual, and the
// framebuffer is kept and can be written as PNG. Tests, the simulator and the
// benchmarks run the whole game on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace dedaru {

class SoftwareRenderer;

// One scripted input event; it takes effect at the pass (1, 2, ...) given.
struct ScriptEvent {
  enum class Kind { Key, Mouse, Button, Click, Close };
  int pass = 0;
  Kind kind = Kind::Key;
  int a = 0;          // Key: scan code; Mouse: x; Button: 1 left, 2 right; Click: button id
  int b = 0;          // Key/Button: 1 down, 0 up; Mouse: y
  int line = 0;       // line in the script text, for messages
};

struct ScriptParseResult {
  std::vector<ScriptEvent> events;  // sorted by pass, stable
  std::string error;                // "line N: reason" when the script is refused
};

// Parses "FRAME EVENT ..." lines: `key 57 down`, `key 57 up`, `mouse 400 300`,
// `button left down`, `button right up`, `click 3`, `close`; '#' starts a comment.
ScriptParseResult parseInputScript(const std::string& text);

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::uint64_t seed = 1);
  ~HeadlessPlatform() override;

  void setScript(std::vector<ScriptEvent> events);
  // Which layers report failure on start (to test start-up failures).
  void failLayer(Layer layer);
  // Milliseconds the virtual clock advances per tick() read.
  void setTickStep(double milliseconds);

  SoftwareRenderer& renderer();
  const SoftwareRenderer& renderer() const;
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

  // --- Platform --------------------------------------------------------------
  bool startLayer(Layer layer) override;
  void stopLayer(Layer layer) override;
  bool openWindow(int id, int x, int y, int w, int h, std::string_view title, bool systemMenu,
                  bool centred) override;
  void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) override;
  void enableButton(int id, bool enabled) override;
  bool createFileList(int window, int id, int x, int y, int w, int h, std::string_view folder) override;
  int waitWindowEvent() override;
  int lastControlId() const override;
  int eventKind() const override;
  void messageBox(std::string_view title, std::string_view text) override;
  bool openSurface(int window, int x, int y, int w, int h) override;
  void setFrameRate(int framesPerSecond) override;
  void clearScreen(std::uint32_t colour) override;
  void flipBuffers() override;
  bool loadSprite(int id, const std::string& path, int mode) override;
  void drawSprite(int id, int x, int y) override;
  int spriteWidth(int id) const override;
  int spriteHeight(int id) const override;
  bool spritesOverlap(int a, int ax, int ay, int b, int bx, int by) const override;
  bool spritesTouch(int a, int ax, int ay, int b, int bx, int by) const override;
  bool createQuad(int quad, int sprite) override;
  void zoomQuad(int quad, int w, int h) override;
  void beginQuads() override;
  void drawQuad(int quad, int x, int y, int opacity) override;
  void setQuadBlend(int source, int destination) override;
  void endQuads() override;
  bool loadFont(int id, std::string_view face, int points, bool bold) override;
  void beginScreenDrawing() override;
  void setFont(int id) override;
  void setDrawMode(int mode) override;
  void drawText(int x, int y, std::string_view text, std::uint32_t colour) override;
  void fillBox(int x, int y, int w, int h, std::uint32_t colour) override;
  int textWidth(std::string_view text) override;
  void endScreenDrawing() override;
  bool loadSound(int id, const std::string& path) override;
  void playSound(int id, int flags) override;
  void pollKeyboard() override;
  bool keyDown(int scanCode) const override;
  void pollMouse() override;
  int mouseX() const override;
  int mouseY() const override;
  bool mouseButton(int button) const override;
  void releaseMouse(int release) override;
  void waitLeftButtonRelease() override;
  double ticks() override;
  int randomInt(int max) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace dedaru
