// A platform that hands every service to another one. Decorators (the match
// recorder, the replay viewer) derive from it and replace only the services
// they change. Every service, also those with a default body in Platform,
// is handed on here, so that no decorator hides one from the machine.
#pragma once

#include "platform/platform.h"

namespace dedaru {

// Passes calls straight through to a platform it points at but does not own, with arguments and
// results unchanged and nothing stored, checked or clamped on the way. The one piece of state is
// that pointer, set by the constructor and changed by forwardTo. Calls are virtual, so decorators
// can be stacked: a call goes down the chain until a platform answers it itself. A derived class
// that replaces a service reaches the wrapped one through inner(). A service added to Platform
// with a default body compiles without a forwarder here, and decorators would then run that
// default instead of the wrapped platform's version, so the forwarder must be added by hand.
class ForwardingPlatform : public Platform {
 public:
  // Keeps the address only, so `inner` must outlive this object or be replaced through forwardTo
  // before it goes away.
  explicit ForwardingPlatform(Platform& inner) : inner_(&inner) {}

  Platform& inner() { return *inner_; }
  // The pointer's target is not const inside a const method, so this overload adds the const
  // itself; without it a const decorator would give out a platform that can be changed.
  const Platform& inner() const { return *inner_; }

  // The result comes back as it is, so a start-up failure in the wrapped platform (one set with
  // HeadlessPlatform::failLayer, say) reaches the caller through any number of decorators.
  bool startLayer(Layer layer) override { return inner_->startLayer(layer); }
  void stopLayer(Layer layer) override { inner_->stopLayer(layer); }
  bool openWindow(int id, int x, int y, int w, int h, std::string_view title, bool systemMenu, bool centred) override {
    return inner_->openWindow(id, x, y, w, h, title, systemMenu, centred);
  }
  void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) override {
    inner_->createButton(window, id, x, y, w, h, label);
  }
  void enableButton(int id, bool enabled) override { inner_->enableButton(id, enabled); }
  bool createFileList(int window, int id, int x, int y, int w, int h, std::string_view folder) override {
    return inner_->createFileList(window, id, x, y, w, h, folder);
  }
  int waitWindowEvent() override { return inner_->waitWindowEvent(); }
  // Forwarded as a call of its own, not built from waitWindowEvent. HeadlessPlatform's version
  // calls its own waitWindowEvent, which does not come back out through the decorator: one that
  // counts or records waits must replace both methods.
  int waitWindowEventFor(double milliseconds) override { return inner_->waitWindowEventFor(milliseconds); }
  int lastControlId() const override { return inner_->lastControlId(); }
  std::string chosenFile() const override { return inner_->chosenFile(); }
  std::string typedText() const override { return inner_->typedText(); }
  void setTextInput(bool on) override { inner_->setTextInput(on); }
  int eventKind() const override { return inner_->eventKind(); }
  void messageBox(std::string_view title, std::string_view text) override { inner_->messageBox(title, text); }
  int closingWindow() const override { return inner_->closingWindow(); }
  void closeWindow(int id) override { inner_->closeWindow(id); }

  bool openSurface(int window, int x, int y, int w, int h) override { return inner_->openSurface(window, x, y, w, h); }
  void setFrameRate(int framesPerSecond) override { inner_->setFrameRate(framesPerSecond); }
  void clearScreen(std::uint32_t colour) override { inner_->clearScreen(colour); }
  void flipBuffers() override { inner_->flipBuffers(); }

  // What is loaded stays with the platform that loaded it. forwardTo changes only the pointer, so
  // sprites, fonts, sounds and windows made before it are not carried over to the next platform.
  bool loadSprite(int id, const std::string& path, int mode) override { return inner_->loadSprite(id, path, mode); }
  void drawSprite(int id, int x, int y) override { inner_->drawSprite(id, x, y); }
  void drawSpriteFitted(int id, int x, int y, int w, int h) override { inner_->drawSpriteFitted(id, x, y, w, h); }
  void beginLoadBatch() override { inner_->beginLoadBatch(); }
  void endLoadBatch() override { inner_->endLoadBatch(); }
  // The four references are handed on, so the wrapped platform writes directly into the caller's
  // variables.
  void spriteCornerBounds(int& left, int& top, int& right, int& bottom) const override {
    inner_->spriteCornerBounds(left, top, right, bottom);
  }
  void beginBackdrop() override { inner_->beginBackdrop(); }
  void endBackdrop() override { inner_->endBackdrop(); }
  int spriteWidth(int id) const override { return inner_->spriteWidth(id); }
  int spriteHeight(int id) const override { return inner_->spriteHeight(id); }
  bool spritesOverlap(int a, int ax, int ay, int b, int bx, int by) const override {
    return inner_->spritesOverlap(a, ax, ay, b, bx, by);
  }
  bool spritesTouch(int a, int ax, int ay, int b, int bx, int by) const override {
    return inner_->spritesTouch(a, ax, ay, b, bx, by);
  }

  bool createQuad(int quad, int sprite) override { return inner_->createQuad(quad, sprite); }
  void zoomQuad(int quad, int w, int h) override { inner_->zoomQuad(quad, w, h); }
  void beginQuads() override { inner_->beginQuads(); }
  void drawQuad(int quad, int x, int y, int opacity) override { inner_->drawQuad(quad, x, y, opacity); }
  void setQuadBlend(int source, int destination) override { inner_->setQuadBlend(source, destination); }
  void endQuads() override { inner_->endQuads(); }

  bool loadFont(int id, std::string_view face, int points, bool bold) override {
    return inner_->loadFont(id, face, points, bold);
  }
  void beginScreenDrawing() override { inner_->beginScreenDrawing(); }
  void setFont(int id) override { inner_->setFont(id); }
  void setDrawMode(int mode) override { inner_->setDrawMode(mode); }
  void drawText(int x, int y, std::string_view text, std::uint32_t colour) override {
    inner_->drawText(x, y, text, colour);
  }
  void fillBox(int x, int y, int w, int h, std::uint32_t colour) override { inner_->fillBox(x, y, w, h, colour); }
  int textWidth(std::string_view text) override { return inner_->textWidth(text); }
  void endScreenDrawing() override { inner_->endScreenDrawing(); }

  bool loadSound(int id, const std::string& path) override { return inner_->loadSound(id, path); }
  void playSound(int id, int flags) override { inner_->playSound(id, flags); }

  // A decorator that replaces this must still call the wrapped version if it wants that platform's
  // input to move on: HeadlessPlatform, for one, makes newly typed text visible in typedText only
  // here.
  void pollKeyboard() override { inner_->pollKeyboard(); }
  bool keyDown(int scanCode) const override { return inner_->keyDown(scanCode); }
  // The span does not own its elements; they belong to whatever lies behind the wrapped platform,
  // so don't hold on to it across a poll or a forwardTo.
  std::span<const KeyPress> keyPresses() const override { return inner_->keyPresses(); }
  void pollMouse() override { inner_->pollMouse(); }
  int mouseX() const override { return inner_->mouseX(); }
  int mouseY() const override { return inner_->mouseY(); }
  bool mouseButton(int button) const override { return inner_->mouseButton(button); }
  int mouseWheel() const override { return inner_->mouseWheel(); }
  bool pointerOnSurface() const override { return inner_->pointerOnSurface(); }
  void keepPointerFree(bool free) override { inner_->keepPointerFree(free); }
  void setVolumes(int music, int effects) override { inner_->setVolumes(music, effects); }
  bool fullscreen() const override { return inner_->fullscreen(); }
  void setFullscreen(bool on) override { inner_->setFullscreen(on); }
  void releaseMouse(int release) override { inner_->releaseMouse(release); }
  void waitLeftButtonRelease() override { inner_->waitLeftButtonRelease(); }

  // Not const, because reading can change the clock: HeadlessPlatform advances its time on each
  // read. A decorator that reads once more than the game asks for shifts the times the game sees
  // afterwards.
  double ticks() override { return inner_->ticks(); }
  int randomInt(int max) override { return inner_->randomInt(max); }

 protected:
  // Hands every service to `inner` from now on: a decorator made once for
  // several matches (a network match's, made before its setup) stands in
  // front of each match's own platforms.
  void forwardTo(Platform& inner) { inner_ = &inner; }

 private:
  // A pointer rather than a reference so that forwardTo can aim it elsewhere. It is not null,
  // since both places that set it take a reference, and that is why the forwarders don't test it.
  Platform* inner_;
};

}  // namespace dedaru
