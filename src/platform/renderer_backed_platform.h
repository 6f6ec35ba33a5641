// The drawing half of a platform: sprites, quads, text, boxes and the clear all
// go to one software renderer, so the headless backend and the window show the
// same pixels. Each backend adds only its window, input, clock and sound.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace dedaru {

class SoftwareRenderer;

class RendererBackedPlatform : public Platform {
 public:
  RendererBackedPlatform();
  ~RendererBackedPlatform() override;

  SoftwareRenderer& renderer();
  const SoftwareRenderer& renderer() const;

  void clearScreen(std::uint32_t colour) override;
  bool loadSprite(int id, const std::string& path, int mode) override;
  void drawSprite(int id, int x, int y) override;
  void beginLoadBatch() override;
  void endLoadBatch() override;
  void drawSpriteFitted(int id, int x, int y, int w, int h) override;
  void spriteCornerBounds(int& left, int& top, int& right, int& bottom) const override;
  void beginBackdrop() override;
  void endBackdrop() override;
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

 private:
  std::unique_ptr<SoftwareRenderer> renderer_;
};

}  // namespace dedaru
