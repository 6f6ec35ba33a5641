#include "platform/sdl/sdl_presentation.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace dedaru {

namespace {

bool envFlag(const char* name, bool& value) {
  const char* text = SDL_getenv(name);
  if (text == nullptr || *text == '\0') return false;
  value = !(std::strcmp(text, "0") == 0 || SDL_strcasecmp(text, "false") == 0);
  return true;
}

// A GPU that a display server can hand to us shows up as a DRM render node.
bool hasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") && access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
}

// Mesa's and others' CPU rasterisers, by the names their GL_RENDERER carries.
bool isSoftwareRasteriser(std::string_view renderer) {
  static constexpr std::array<std::string_view, 6> kNames = {"llvmpipe", "softpipe", "Software Rasterizer",
                                                             "SWR",      "lavapipe", "swrast"};
  for (std::string_view name : kNames)
    if (renderer.find(name) != std::string_view::npos) return true;
  return false;
}

// Asks the GL driver who it is, in a hidden window made for the purpose.
bool glIsHardware() {
  SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return false;
  bool hardware = false;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    hardware = name != nullptr && !isSoftwareRasteriser(reinterpret_cast<const char*>(name));
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

}  // namespace

PresentationPath choosePresentationPath() {
  bool accelerate = false;
  PresentationPath path = PresentationPath::WindowSurface;
  if (envFlag("SDL_FRAMEBUFFER_ACCELERATION", accelerate)) {
    path = accelerate ? PresentationPath::Gpu : PresentationPath::WindowSurface;
  } else if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
             driver != nullptr && SDL_strcasecmp(driver, "software") == 0) {
    path = PresentationPath::WindowSurface;
  } else if (bool software = false; envFlag("LIBGL_ALWAYS_SOFTWARE", software) && software) {
    path = PresentationPath::WindowSurface;
  } else if (hasRenderNode() && glIsHardware()) {
    path = PresentationPath::Gpu;
  }
  // Window surfaces then stay in plain memory shown by the window system,
  // never in a texture of an OpenGL context.
  if (path == PresentationPath::WindowSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return path;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, PresentationPath path) {
  SDL_Renderer* renderer = nullptr;
  if (path == PresentationPath::Gpu) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

FramePresenter::~FramePresenter() { close(); }

void FramePresenter::close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  frame_ = nullptr;
}

bool FramePresenter::open(SDL_Window* window, SDL_Renderer* renderer, PresentationPath path, int width, int height) {
  close();
  width_ = width;
  height_ = height;
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (path == PresentationPath::Gpu && !software) {
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_ == nullptr) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);  // the frame is opaque: a copy, not a blend
    scaleMode_ = SDL_ScaleModeNearest;
    SDL_SetTextureScaleMode(texture_, scaleMode_);
  }
  window_ = window;
  renderer_ = renderer;
  return true;
}

void FramePresenter::update(const std::uint32_t* pixels) {
  frame_ = pixels;
  if (texture_ != nullptr && pixels != nullptr) SDL_UpdateTexture(texture_, nullptr, pixels, width_ * 4);
}

void FramePresenter::draw(const SDL_Rect& target, int outputWidth, int outputHeight) {
  if (renderer_ == nullptr) return;
  const bool covers =
      target.x <= 0 && target.y <= 0 && target.x + target.w >= outputWidth && target.y + target.h >= outputHeight;
  if (texture_ == nullptr) return drawToWindowSurface(target, outputWidth, outputHeight);
  // Pixel for pixel unfiltered; stretched smoothly.
  const SDL_ScaleMode wanted = target.w == width_ && target.h == height_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  if (wanted != scaleMode_) {
    SDL_SetTextureScaleMode(texture_, wanted);
    scaleMode_ = wanted;
  }
  // The frame covers every output pixel but for letterbox bars: clear only then.
  if (!covers) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

// The software renderer draws into the window's own surface, so the frame is
// written there directly: one row copy at 800 x 600, a stretch otherwise.
void FramePresenter::drawToWindowSurface(const SDL_Rect& target, int outputWidth, int outputHeight) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || frame_ == nullptr) return;
  const Uint32 format = surface->format->format;
  const bool sameLayout = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  if (sameLayout && target.x == 0 && target.y == 0 && target.w == width_ && target.h == height_ &&
      surface->w == width_ && surface->h == height_) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* out = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    if (surface->pitch == static_cast<int>(row)) {
      std::memcpy(out, frame_, row * static_cast<std::size_t>(height_));
    } else {
      for (int y = 0; y < height_; ++y)
        std::memcpy(out + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    frame_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_), row);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return;
  }
  // The frame's rows read as the window's own format where the layouts agree
  // (the alpha byte unused), so the smooth stretch below can take them.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame_), width_, height_, 32, width_ * 4,
                                         sameLayout ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
  if (source == nullptr) return;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  if (target.x > 0 || target.y > 0 || target.x + target.w < outputWidth || target.y + target.h < outputHeight)
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_Rect to = target;
  // A smooth stretch needs the same pixel format on both sides.
  if (!sameLayout || SDL_SoftStretchLinear(source, nullptr, surface, &to) != 0)
    SDL_BlitScaled(source, nullptr, surface, &to);
  SDL_FreeSurface(source);
}

}  // namespace dedaru
