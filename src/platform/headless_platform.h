// The platform without a window or an audio device: input comes from a script
// of events keyed to main-loop passes, the clock is virtual, and the
// framebuffer is kept and can be written as PNG. Tests, the simulator and the
// benchmarks run the whole game on it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/scripted_input.h"
#include "platform/renderer_backed_platform.h"

namespace dedaru {

// Input comes from a ScriptedInput (see there for how passes, polls and the
// busy wait read the script).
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
  int closingWindow() const override;
  void closeWindow(int id) override;
  int lastControlId() const override;
  int eventKind() const override;
  void messageBox(std::string_view title, std::string_view text) override;
  bool openSurface(int window, int x, int y, int w, int h) override;
  void setFrameRate(int framesPerSecond) override;
  void flipBuffers() override;
  bool loadSound(int id, const std::string& path) override;
  void playSound(int id, int flags) override;
  void pollKeyboard() override;
  bool keyDown(int scanCode) const override;
  std::span<const KeyPress> keyPresses() const override;
  void pollMouse() override;
  int mouseX() const override;
  int mouseY() const override;
  bool mouseButton(int button) const override;
  int mouseWheel() const override;
  void releaseMouse(int release) override;
  void waitLeftButtonRelease() override;
  double ticks() override;
  int randomInt(int max) override;
  // As waitWindowEvent (one pass of the script), and the virtual clock
  // advances by the time waited.
  int waitWindowEventFor(double milliseconds) override;
  // Kept, so tests can see what the settings set.
  void setVolumes(int music, int effects) override {
    musicVolume_ = music;
    effectsVolume_ = effects;
  }
  bool fullscreen() const override { return fullscreen_; }
  void setFullscreen(bool on) override { fullscreen_ = on; }
  int musicVolume() const { return musicVolume_; }
  // Text typed before the next pollKeyboard (a test types it).
  void typeText(std::string text) { textPending_ += text; }
  std::string typedText() const override { return typed_; }
  // Kept, so tests can see whether a field asked for text.
  void setTextInput(bool on) override { textInput_ = on; }
  bool textInput() const { return textInput_; }
  // The file a script's click on the file list opens (a test names it).
  void setChosenFile(std::string path) { chosenFile_ = std::move(path); }
  std::string chosenFile() const override { return chosenFile_; }
  int effectsVolume() const { return effectsVolume_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  int musicVolume_ = 100;
  int effectsVolume_ = 100;
  bool fullscreen_ = false;
  std::string chosenFile_;
  std::string textPending_;
  std::string typed_;
  bool textInput_ = false;
};

}  // namespace dedaru
