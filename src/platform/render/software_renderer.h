// The 800 x 600 32-bit framebuffer and everything drawn on it: colour-keyed
// sprites, alpha-blended quads, boxes and text. Both backends draw through one
// renderer, so a headless frame has exactly the pixels the window shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dedaru {

class SoftwareRenderer {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  SoftwareRenderer();
  ~SoftwareRenderer();
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  // Pixels as 0xAARRGGBB (alpha always 255), row-major, kWidth per row.
  std::uint32_t* pixels();
  const std::uint32_t* pixels() const;

  void clear(std::uint32_t gameColour);

  // Hands the finished frame to the window without copying it: the pointer
  // holds that picture until the next present(), and drawing goes on over the
  // same picture (copied back only if something is drawn before a clear).
  const std::uint32_t* present();

  bool loadSprite(int id, const std::string& path, int mode);
  // Between these two, loadSprite and createQuad only queue their work: the
  // images (each file once) are decoded on worker threads from endLoadBatch
  // on, and put in place in call order before anything reads a sprite or a
  // quad, or loads one outside a batch. Inside a batch their results say
  // only that the load was queued.
  void beginLoadBatch();
  void endLoadBatch();
  // Puts an image (0xAARRGGBB pixels) under a sprite id, as loadSprite would.
  void setSpriteImage(int id, int width, int height, const std::uint32_t* argb, int mode);
  void drawSprite(int id, int x, int y);
  // The sprite shrunk to fit a w x h box (never enlarged), proportions kept, centred in it.
  void drawSpriteFitted(int id, int x, int y, int w, int h);
  // Sprites drawn between these two are the picture's backdrop, drawn at its
  // end in order, each only where no later one covers whole rows of the
  // screen (the pending clear too): the same pixels, written once.
  void beginBackdrop();
  void endBackdrop();
  // The rectangle a sprite's top-left corner must lie in (exclusive) for any
  // of it to show: the surface widened by the largest sprite loaded so far.
  void spriteCornerBounds(int& left, int& top, int& right, int& bottom) const;
  int spriteWidth(int id) const;
  int spriteHeight(int id) const;
  bool spritesOverlap(int a, int ax, int ay, int b, int bx, int by) const;
  bool spritesTouch(int a, int ax, int ay, int b, int bx, int by) const;

  bool createQuad(int quad, int sprite);
  void zoomQuad(int quad, int w, int h);
  void beginQuads();
  void drawQuad(int quad, int x, int y, int opacity);
  void setQuadBlend(int source, int destination);
  void endQuads();

  bool loadFont(int id, std::string_view face, int points, bool bold);
  void beginScreenDrawing();
  void setFont(int id);
  void setDrawMode(int mode);
  void drawText(int x, int y, std::string_view text, std::uint32_t gameColour);
  void fillBox(int x, int y, int w, int h, std::uint32_t gameColour);
  int textWidth(std::string_view text);
  void endScreenDrawing();

  // Writes the framebuffer as a PNG file.
  bool writePng(const std::string& path) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace dedaru
