// How the game window shows the finished 800 x 600 frame. Where OpenGL would
// only be a software rasteriser (no GPU, a virtual machine, Xvfb) the frame goes
// straight into the window's own surface with SDL's software renderer, and no
// GL context is ever made; with a real GPU a streaming texture is drawn by the
// accelerated renderer, unfiltered at exactly 800 x 600 and smoothed when the
// window is stretched.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace dedaru {

enum class PresentationPath { WindowSurface, Gpu };

// What the machine offers, decided before any window exists.
// SDL_FRAMEBUFFER_ACCELERATION (0 or 1) in the environment forces a path;
// otherwise no render node or a software GL driver means the window surface.
PresentationPath choosePresentationPath();

// The renderer of a window on the chosen path (the file window's too).
SDL_Renderer* createWindowRenderer(SDL_Window* window, PresentationPath path);

// The frame last presented, and its copy onto the game window.
class FramePresenter {
 public:
  FramePresenter() = default;
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // Binds to the game window and its renderer; false when the frame cannot be shown.
  bool open(SDL_Window* window, SDL_Renderer* renderer, PresentationPath path, int width, int height);
  void close();
  bool isOpen() const { return renderer_ != nullptr; }
  // Takes the new frame (0xAARRGGBB rows, `width` per row). On the window
  // surface path the pixels are read again at every draw, so they must stay
  // until the next update.
  void update(const std::uint32_t* pixels);
  // Draws the frame into `target` (output pixels) and, when it does not cover
  // the whole output, paints what lies outside it black first. Drawing through
  // the renderer (the buttons) follows.
  void draw(const SDL_Rect& target, int outputWidth, int outputHeight);

 private:
  void drawToWindowSurface(const SDL_Rect& target, int outputWidth, int outputHeight);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the GPU path's copy of the frame
  const std::uint32_t* frame_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeNearest;
};

}  // namespace dedaru
