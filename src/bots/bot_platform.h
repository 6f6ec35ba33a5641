// The computer opponent's way into the game: a platform that stands in front
// of the real one. In the frames of a computer-played side's turn it answers
// the game's keyboard and mouse polls with that side's pointer, buttons and
// keys (Esc still reaches the game, and any other key a person holds makes
// the bot hurry); everything else, and every frame of a person's turn, goes
// to the real platform unchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bots/bot_brain.h"
#include "bots/bot_setup.h"
#include "platform/platform.h"

namespace dedaru {

class BotPlatform : public Platform {
 public:
  // `seed` seeds the bots' own choices (the game's generator is left alone, so
  // the bots' input replays the match without them).
  BotPlatform(Platform& inner, const BotSetup& setup, std::uint64_t seed);

  // The game whose state the bots read; set before the game starts.
  void attach(const Game& game) { game_ = &game; }
  Platform& inner() { return inner_; }
  const std::vector<std::unique_ptr<BotBrain>>& brains() const { return brains_; }
  // Writes the input the game saw in the bots' frames as an input script
  // (`dedaru-sim --input`); empty when nothing was recorded.
  void recordInput(bool on) { recording_ = on; }
  const std::string& recordedInput() const { return recorded_; }

  // --- Platform: input --------------------------------------------------------
  int waitWindowEvent() override;
  void pollKeyboard() override;
  bool keyDown(int scanCode) const override;
  void pollMouse() override;
  int mouseX() const override;
  int mouseY() const override;
  bool mouseButton(int button) const override;
  void waitLeftButtonRelease() override;

  int mouseWheel() const override;
  bool pointerOnSurface() const override;

  // --- Platform: everything else passes through (a service added to Platform
  // with a default body must be passed on here too) ---------------------------
  bool startLayer(Layer layer) override { return inner_.startLayer(layer); }
  void stopLayer(Layer layer) override { inner_.stopLayer(layer); }
  bool openWindow(int id, int x, int y, int w, int h, std::string_view title, bool systemMenu, bool centred) override {
    return inner_.openWindow(id, x, y, w, h, title, systemMenu, centred);
  }
  void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) override {
    inner_.createButton(window, id, x, y, w, h, label);
  }
  void enableButton(int id, bool enabled) override { inner_.enableButton(id, enabled); }
  bool createFileList(int window, int id, int x, int y, int w, int h, std::string_view folder) override {
    return inner_.createFileList(window, id, x, y, w, h, folder);
  }
  int lastControlId() const override { return inner_.lastControlId(); }
  int eventKind() const override { return inner_.eventKind(); }
  void messageBox(std::string_view title, std::string_view text) override { inner_.messageBox(title, text); }
  int closingWindow() const override { return inner_.closingWindow(); }
  void closeWindow(int id) override { inner_.closeWindow(id); }
  bool openSurface(int window, int x, int y, int w, int h) override { return inner_.openSurface(window, x, y, w, h); }
  void setFrameRate(int framesPerSecond) override { inner_.setFrameRate(framesPerSecond); }
  void clearScreen(std::uint32_t colour) override { inner_.clearScreen(colour); }
  void flipBuffers() override { inner_.flipBuffers(); }
  bool loadSprite(int id, const std::string& path, int mode) override { return inner_.loadSprite(id, path, mode); }
  void drawSprite(int id, int x, int y) override { inner_.drawSprite(id, x, y); }
  void drawSpriteFitted(int id, int x, int y, int w, int h) override { inner_.drawSpriteFitted(id, x, y, w, h); }
  void beginBackdrop() override { inner_.beginBackdrop(); }
  void endBackdrop() override { inner_.endBackdrop(); }
  int spriteWidth(int id) const override { return inner_.spriteWidth(id); }
  int spriteHeight(int id) const override { return inner_.spriteHeight(id); }
  bool spritesOverlap(int a, int ax, int ay, int b, int bx, int by) const override {
    return inner_.spritesOverlap(a, ax, ay, b, bx, by);
  }
  bool spritesTouch(int a, int ax, int ay, int b, int bx, int by) const override {
    return inner_.spritesTouch(a, ax, ay, b, bx, by);
  }
  bool createQuad(int quad, int sprite) override { return inner_.createQuad(quad, sprite); }
  void zoomQuad(int quad, int w, int h) override { inner_.zoomQuad(quad, w, h); }
  void beginQuads() override { inner_.beginQuads(); }
  void drawQuad(int quad, int x, int y, int opacity) override { inner_.drawQuad(quad, x, y, opacity); }
  void setQuadBlend(int source, int destination) override { inner_.setQuadBlend(source, destination); }
  void endQuads() override { inner_.endQuads(); }
  bool loadFont(int id, std::string_view face, int points, bool bold) override {
    return inner_.loadFont(id, face, points, bold);
  }
  void beginScreenDrawing() override { inner_.beginScreenDrawing(); }
  void setFont(int id) override { inner_.setFont(id); }
  void setDrawMode(int mode) override { inner_.setDrawMode(mode); }
  void drawText(int x, int y, std::string_view text, std::uint32_t colour) override {
    inner_.drawText(x, y, text, colour);
  }
  void fillBox(int x, int y, int w, int h, std::uint32_t colour) override { inner_.fillBox(x, y, w, h, colour); }
  int textWidth(std::string_view text) override { return inner_.textWidth(text); }
  void endScreenDrawing() override { inner_.endScreenDrawing(); }
  bool loadSound(int id, const std::string& path) override { return inner_.loadSound(id, path); }
  void playSound(int id, int flags) override { inner_.playSound(id, flags); }
  void releaseMouse(int release) override { inner_.releaseMouse(release); }
  void keepPointerFree(bool free) override { inner_.keepPointerFree(free); }
  double ticks() override { return inner_.ticks(); }
  int randomInt(int max) override { return inner_.randomInt(max); }

 private:
  // Decides, at the first poll of a pass, whether a bot plays this frame, and
  // if so asks it for the frame's input.
  void beginFrame() const;
  BotBrain* brainOf(int side) const;
  void record(const BotInput& now) const;

  Platform& inner_;
  const Game* game_ = nullptr;
  std::vector<std::unique_ptr<BotBrain>> brains_;
  int pass_ = 0;
  // Worked out lazily at the first poll of a pass (polls are const).
  mutable int decidedPass_ = -1;
  mutable BotBrain* playing_ = nullptr;
  mutable BotBrain* lastPlaying_ = nullptr;
  mutable BotInput input_;  // what the bot does in this pass
  // What the game's polls show: like a real keyboard and mouse, the bot's
  // input reaches the game at the next poll of its device.
  mutable BotInput shown_;
  bool recording_ = false;
  mutable bool recordedAny_ = false;
  mutable BotInput lastRecorded_;
  mutable std::string recorded_;
};

}  // namespace dedaru
