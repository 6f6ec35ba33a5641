// The platform on the desktop, through SDL2: the game window with our own push
// buttons over the stretched 800 x 600 surface, the file window, message
// boxes, keyboard and mouse, frame pacing and the audio device.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/input/window_input.h"
#include "platform/random.h"
#include "platform/render/software_renderer.h"
#include "platform/renderer_backed_platform.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_presentation.h"
#include "platform/sdl/sdl_widgets.h"
#include "platform/sdl/sdl_window_manager.h"
#include "platform/sound/sound.h"

namespace dedaru {

namespace {

constexpr int kSurfaceWidth = SoftwareRenderer::kWidth;
constexpr int kSurfaceHeight = SoftwareRenderer::kHeight;
constexpr int kGameWindow = 0;
constexpr int kLabelPixels = 13;

// What one SDL event means to the game: an event code for waitWindowEvent,
// or nothing (-1).
struct Outcome {
  int code = -1;
  int control = -1;  // a control raised it
  bool click = false;
  int window = 0;  // the window a close request came from
};

void audioCallback(void* mixer, Uint8* stream, int length) {
  static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream), length / 4);
}

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

class SdlPlatform final : public RendererBackedPlatform {
 public:
  SdlPlatform() : random_(clockSeed()), start_(std::chrono::steady_clock::now()) {}
  ~SdlPlatform() override;

  bool startLayer(Layer layer) override;
  void stopLayer(Layer layer) override;
  bool openWindow(int id, int x, int y, int w, int h, std::string_view title, bool systemMenu, bool centred) override;
  void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) override;
  void enableButton(int id, bool enabled) override;
  bool createFileList(int window, int id, int x, int y, int w, int h, std::string_view folder) override;
  int waitWindowEvent() override;
  int waitWindowEventFor(double milliseconds) override;
  int lastControlId() const override { return lastControl_; }
  std::string chosenFile() const override { return fileList_.selectedFile(); }
  int eventKind() const override { return kind_; }
  void messageBox(std::string_view title, std::string_view text) override;
  int closingWindow() const override { return closingWindow_; }
  void closeWindow(int id) override;
  bool openSurface(int window, int x, int y, int w, int h) override;
  void setFrameRate(int framesPerSecond) override;
  void flipBuffers() override;
  bool loadSound(int id, const std::string& path) override;
  void playSound(int id, int flags) override;
  void pollKeyboard() override;
  bool keyDown(int scanCode) const override {
    return scanCode >= 0 && scanCode < kKeyCount && keys_[static_cast<std::size_t>(scanCode)];
  }
  std::span<const KeyPress> keyPresses() const override { return keyPresses_; }
  std::string typedText() const override { return typed_; }
  void setTextInput(bool on) override;
  void pollMouse() override;
  int mouseX() const override { return mouseX_; }
  int mouseY() const override { return mouseY_; }
  bool mouseButton(int button) const override {
    return (button == kMouseLeft || button == kMouseRight) && mouseButtons_[static_cast<std::size_t>(button)];
  }
  int mouseWheel() const override { return wheel_; }
  bool pointerOnSurface() const override;
  void keepPointerFree(bool free) override;
  void releaseMouse(int release) override;
  void waitLeftButtonRelease() override;
  double ticks() override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }
  int randomInt(int max) override { return random_.randomInt(max); }

 private:
  struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextPainter> text;
  };

  bool ensureVideo();
  bool startAudio();
  void stopAudio();
  Window* window(int id);
  int windowIdFor(Uint32 sdlWindowId) const;
  void repaint(int id);
  void paintGameWindow(Window& w);
  void paintOtherWindow(int id, Window& w);
  bool fullscreen() const override;
  void setFullscreen(bool on) override {
    if (on != fullscreen()) toggleFullscreen();
  }
  void setVolumes(int music, int effects) override { mixer_.setVolumes(music, effects); }
  void toggleFullscreen();
  bool toSurface(int windowX, int windowY, int& x, int& y);
  PushButton* buttonAt(int window, int x, int y);
  PushButton* button(int id);
  void applyGrab(bool grab);
  // One SDL event, as what it means to the game (an event code, a control).
  Outcome handle(const SDL_Event& event);
  Outcome onWindowEvent(const SDL_WindowEvent& e);
  Outcome onMouseMotion(const SDL_MouseMotionEvent& e);
  Outcome onMouseButton(const SDL_MouseButtonEvent& e, const SDL_Event& event);
  Outcome onKeyOrWheel(const SDL_Event& e);
  Outcome toFileList(const SDL_Event& e, int window);
  Outcome pressPushButton(int x, int y);
  Outcome releasePushButton(int x, int y);
  int take(const Outcome& outcome);
  // Takes the oldest event met while not waiting; there must be one.
  int takePending();
  void takeButtonEvents();
  void readMouse();

  RandomGenerator random_;
  std::chrono::steady_clock::time_point start_;

  bool videoStarted_ = false;
  bool videoFailed_ = false;
  std::map<int, Window> windows_;
  PresentationPath presentation_ = PresentationPath::WindowSurface;
  FramePresenter presenter_;  // the game window's frame

  std::vector<PushButton> buttons_;
  int pressedButton_ = 0;  // held down with the left button, 0 none
  bool pressedInside_ = false;
  FileListView fileList_;
  int fileListWindow_ = -1;

  std::deque<Outcome> pending_;  // met while not waiting (the busy wait), kept for the next waits
  int lastControl_ = 0;
  int kind_ = kKindNone;
  int closingWindow_ = 0;

  bool fullscreen_ = false;
  bool coveringByHand_ = false;  // fullscreen without a window manager's help
  SDL_Rect windowedPlace_{};     // where the window was before that
  bool captured_ = false;        // the game wants the mouse (it runs)
  bool pointerFree_ = false;     // the editor's way: frames run, the pointer stays free
  bool grabApplied_ = false;     // pointer confined and hidden right now
  bool framePending_ = false;

  double framePeriod_ = 0.0;
  double nextFlip_ = 0.0;

  std::array<bool, kKeyCount> keys_{};
  // Pressed since the last poll of the running game: a tap shorter than a
  // frame still counts once (presses while paused do not carry over).
  std::array<bool, kKeyCount> keysPressed_{};
  // The same presses in order with the modifiers their events carried, for
  // the poll after them (the polled state may already show Ctrl let go).
  std::vector<KeyPress> pressesPending_;
  std::vector<KeyPress> keyPresses_;
  std::string textPending_;  // typed since the last keyboard poll
  std::string typed_;
  // An Enter pressed with Alt switched fullscreen: the game does not see it
  // until it is let go.
  bool enterTakenByFullscreen_ = false;
  MouseButtons buttonsSeen_;
  int mouseX_ = kSurfaceWidth / 2;
  int mouseY_ = kSurfaceHeight / 2;
  std::array<bool, 3> mouseButtons_{};
  int wheelPending_ = 0;  // wheel steps since the last poll
  int wheel_ = 0;         // the steps the last poll took

  SDL_AudioDeviceID audio_ = 0;
  int audioRate_ = kDefaultSoundRate;
  SoundMixer mixer_;
  SoundLoader sounds_{mixer_};
};

SdlPlatform::~SdlPlatform() {
  stopAudio();
  while (!windows_.empty()) closeWindow(windows_.begin()->first);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

// --- layers -----------------------------------------------------------------

bool SdlPlatform::ensureVideo() {
  if (videoStarted_) return true;
  if (videoFailed_) return false;
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // the close box is an event like any other
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");       // smooth labels when the window is stretched
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    videoFailed_ = true;
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing: the game
  // would wait for a click nobody can give. Only an explicit request gets them.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoFailed_ = true;
    return false;
  }
  videoStarted_ = true;
  presentation_ = choosePresentationPath();
  SDL_StopTextInput();
  return true;
}

bool SdlPlatform::startAudio() {
  if (audio_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kDefaultSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = audioCallback;
  want.userdata = &mixer_;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audioRate_ = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void SdlPlatform::stopAudio() {
  if (audio_ == 0) return;
  SDL_CloseAudioDevice(audio_);  // the callback has stopped when this returns
  audio_ = 0;
  sounds_.finish();
  mixer_.stopAll();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlPlatform::startLayer(Layer layer) {
  switch (layer) {
    case Layer::Window:
    case Layer::Button:
    case Layer::Sprite:
    case Layer::Keyboard:
    case Layer::Mouse:
    case Layer::Quad:
      return ensureVideo();
    case Layer::Sound:
      return startAudio();  // no device: the game plays on in silence
    default:
      return true;
  }
}

void SdlPlatform::stopLayer(Layer layer) {
  switch (layer) {
    case Layer::Sound:
      stopAudio();
      break;
    case Layer::Mouse:
      captured_ = false;
      applyGrab(false);
      break;
    case Layer::Button:
      buttons_.clear();
      pressedButton_ = 0;
      break;
    case Layer::Window:
      while (!windows_.empty()) closeWindow(windows_.begin()->first);
      break;
    default:
      break;
  }
}

// --- windows ------------------------------------------------------------------

SdlPlatform::Window* SdlPlatform::window(int id) {
  const auto found = windows_.find(id);
  return found == windows_.end() ? nullptr : &found->second;
}

int SdlPlatform::windowIdFor(Uint32 sdlWindowId) const {
  for (const auto& [id, w] : windows_)
    if (SDL_GetWindowID(w.window) == sdlWindowId) return id;
  return -1;
}

void SdlPlatform::closeWindow(int id) {
  const auto found = windows_.find(id);
  if (found == windows_.end()) return;
  Window& w = found->second;
  if (id == kGameWindow) {
    applyGrab(false);
    presenter_.close();  // before its renderer goes
    fullscreen_ = false;
    coveringByHand_ = false;
  }
  if (id == fileListWindow_) fileListWindow_ = -1;
  std::erase_if(buttons_, [id](const PushButton& b) { return b.window == id; });
  w.text.reset();
  if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
  if (w.window != nullptr) SDL_DestroyWindow(w.window);
  windows_.erase(found);
}

bool SdlPlatform::openWindow(int id, int x, int y, int w, int h, std::string_view title, bool, bool centred) {
  if (!ensureVideo() || w <= 0 || h <= 0) return false;
  closeWindow(id);  // an id in use is released first
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (id == kGameWindow) flags |= SDL_WINDOW_RESIZABLE;
  const std::string name(title);
  const int px = centred ? SDL_WINDOWPOS_CENTERED : x;
  const int py = centred ? SDL_WINDOWPOS_CENTERED : y;
  Window made;
  made.window = SDL_CreateWindow(name.c_str(), px, py, w, h, flags);
  if (made.window == nullptr) return false;
  made.renderer = createWindowRenderer(made.window, presentation_);
  if (made.renderer == nullptr) {
    SDL_DestroyWindow(made.window);
    return false;
  }
  made.text = std::make_unique<TextPainter>(made.renderer, kLabelPixels);
  windows_[id] = std::move(made);
  // Another window over a captured game: let the pointer reach it.
  if (id != kGameWindow) applyGrab(false);
  repaint(id);
  return true;
}

void SdlPlatform::createButton(int window, int id, int x, int y, int w, int h, std::string_view label) {
  if (this->window(window) == nullptr) return;
  std::erase_if(buttons_, [id](const PushButton& b) { return b.id == id; });
  buttons_.push_back(PushButton{window, id, SDL_Rect{x, y, w, h}, std::string(label), true});
  repaint(window);
}

PushButton* SdlPlatform::button(int id) {
  for (PushButton& b : buttons_)
    if (b.id == id) return &b;
  return nullptr;
}

void SdlPlatform::enableButton(int id, bool enabled) {
  PushButton* b = button(id);
  if (b == nullptr || b->enabled == enabled) return;
  b->enabled = enabled;
  if (!enabled && pressedButton_ == id) pressedButton_ = 0;
  repaint(b->window);
}

bool SdlPlatform::createFileList(int window, int id, int x, int y, int w, int h, std::string_view folder) {
  if (this->window(window) == nullptr) return false;
  fileList_.show(id, SDL_Rect{x, y, w, h}, std::string(folder));
  fileListWindow_ = window;
  repaint(window);
  return true;
}

void SdlPlatform::messageBox(std::string_view title, std::string_view text) {
  const std::string t(title);
  const std::string m(text);
  Window* parent = window(kGameWindow);
  const Uint32 flags = t == "Error" ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  applyGrab(false);  // the box needs the pointer
  // Start-up writes the same text to standard error, for machines where no
  // box can be shown; writing it here too would print it twice.
  SDL_ShowSimpleMessageBox(flags, t.c_str(), m.c_str(), parent != nullptr ? parent->window : nullptr);
}

// --- the surface ----------------------------------------------------------------

bool SdlPlatform::openSurface(int id, int, int, int, int) {
  Window* w = window(id);
  if (w == nullptr || id != kGameWindow) return false;
  if (!presenter_.open(w->window, w->renderer, presentation_, kSurfaceWidth, kSurfaceHeight)) return false;
  presenter_.update(renderer().present());
  repaint(id);
  return true;
}

void SdlPlatform::setFrameRate(int framesPerSecond) {
  framePeriod_ = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0.0;
}

void SdlPlatform::flipBuffers() {
  if (framePeriod_ > 0.0) {
    double now = static_cast<double>(SDL_GetTicks64());
    if (nextFlip_ > now) {
      SDL_Delay(static_cast<Uint32>(std::lround(nextFlip_ - now)));
      now = static_cast<double>(SDL_GetTicks64());
    }
    // After a pause (or a slow frame) the schedule starts again from now.
    nextFlip_ = (nextFlip_ == 0.0 || now - nextFlip_ > framePeriod_) ? now + framePeriod_ : nextFlip_ + framePeriod_;
  }
  framePending_ = true;  // a running game wants its next frame
  if (!presenter_.isOpen()) return;
  presenter_.update(renderer().present());
  repaint(kGameWindow);
}

void SdlPlatform::repaint(int id) {
  Window* w = window(id);
  if (w == nullptr) return;
  if (id == kGameWindow) {
    paintGameWindow(*w);
  } else {
    paintOtherWindow(id, *w);
  }
}

void SdlPlatform::paintGameWindow(Window& w) {
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
  // Fullscreen keeps the surface's shape between black bars.
  const SurfaceArea area = surfaceArea(outW, outH, fullscreen());
  const SDL_Rect target{area.x, area.y, area.w, area.h};
  if (presenter_.isOpen()) {
    presenter_.draw(target, outW, outH);
  } else {
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
  }
  // The buttons lie on the surface, in its pixels, stretched with it.
  const float sx = static_cast<float>(area.w) / kSurfaceWidth;
  const float sy = static_cast<float>(area.h) / kSurfaceHeight;
  for (const PushButton& b : buttons_) {
    if (b.window != kGameWindow) continue;
    // Outward rounding: the button covers every output pixel its surface pixels touch.
    const int x0 = area.x + static_cast<int>(std::floor(static_cast<float>(b.rect.x) * sx));
    const int y0 = area.y + static_cast<int>(std::floor(static_cast<float>(b.rect.y) * sy));
    const int x1 = area.x + static_cast<int>(std::ceil(static_cast<float>(b.rect.x + b.rect.w) * sx));
    const int y1 = area.y + static_cast<int>(std::ceil(static_cast<float>(b.rect.y + b.rect.h) * sy));
    drawPushButton(w.renderer, *w.text, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, b.label, b.enabled,
                   b.id == pressedButton_ && pressedInside_, sx, sy);
  }
  SDL_RenderPresent(w.renderer);
}

void SdlPlatform::paintOtherWindow(int id, Window& w) {
  SDL_SetRenderDrawColor(w.renderer, 212, 208, 200, 255);  // the dialog face
  SDL_RenderClear(w.renderer);
  if (id == fileListWindow_) fileList_.paint(w.renderer, *w.text);
  for (const PushButton& b : buttons_)
    if (b.window == id)
      drawPushButton(w.renderer, *w.text, b.rect, b.label, b.enabled, b.id == pressedButton_ && pressedInside_, 1, 1);
  SDL_RenderPresent(w.renderer);
}

// --- events ---------------------------------------------------------------------

bool SdlPlatform::fullscreen() const { return fullscreen_; }

// F11 or Alt+Enter: the game window goes fullscreen on its display (at the
// desktop's resolution, so nothing else on the screen changes) or back. Where
// no window manager would do it, the window covers the display itself,
// without its frame, and later gets its place and size back.
void SdlPlatform::toggleFullscreen() {
  Window* w = window(kGameWindow);
  if (w == nullptr) return;
  if (!fullscreen_) {
    if (windowManagerMakesFullscreen(w->window)) {
      if (SDL_SetWindowFullscreen(w->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
      coveringByHand_ = false;
    } else {
      SDL_Rect bounds{};
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w->window)), &bounds) != 0) return;
      SDL_GetWindowPosition(w->window, &windowedPlace_.x, &windowedPlace_.y);
      SDL_GetWindowSize(w->window, &windowedPlace_.w, &windowedPlace_.h);
      SDL_SetWindowBordered(w->window, SDL_FALSE);
      SDL_SetWindowPosition(w->window, bounds.x, bounds.y);
      SDL_SetWindowSize(w->window, bounds.w, bounds.h);
      coveringByHand_ = true;
    }
    fullscreen_ = true;
  } else {
    if (coveringByHand_) {
      SDL_SetWindowBordered(w->window, SDL_TRUE);
      SDL_SetWindowSize(w->window, windowedPlace_.w, windowedPlace_.h);
      SDL_SetWindowPosition(w->window, windowedPlace_.x, windowedPlace_.y);
    } else {
      SDL_SetWindowFullscreen(w->window, 0);
    }
    fullscreen_ = false;
  }
  repaint(kGameWindow);
}

// Window coordinates to surface pixels, through the same area the picture is
// painted into (window coordinates may be fewer than output pixels).
bool SdlPlatform::toSurface(int windowX, int windowY, int& x, int& y) {
  Window* w = window(kGameWindow);
  if (w == nullptr) return false;
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(w->window, &ww, &wh);
  return surfacePoint(surfaceArea(ww, wh, fullscreen()), windowX, windowY, x, y);
}

PushButton* SdlPlatform::buttonAt(int window, int x, int y) {
  const SDL_Point point{x, y};
  for (PushButton& b : buttons_)
    if (b.window == window && SDL_PointInRect(&point, &b.rect)) return &b;
  return nullptr;
}

// One window event: a close request, a repaint, or a lost focus that lets go
// of a pressed push button.
Outcome SdlPlatform::onWindowEvent(const SDL_WindowEvent& e) {
  Outcome out;
  const int id = windowIdFor(e.windowID);
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out.code = kEventClose;  // either window; the game decides what it ends
      out.window = id < 0 ? kGameWindow : id;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      repaint(id);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (pressedButton_ != 0) {
        pressedButton_ = 0;
        repaint(kGameWindow);
      }
      break;
    default:
      break;
  }
  return out;
}

// The pointer over the game's surface: a mouse-move event, and a pressed push
// button drawn up or down as the pointer leaves or enters it.
Outcome SdlPlatform::onMouseMotion(const SDL_MouseMotionEvent& e) {
  Outcome out;
  int x = 0;
  int y = 0;
  if (windowIdFor(e.windowID) != kGameWindow || !toSurface(e.x, e.y, x, y)) return out;
  if (PushButton* b = button(pressedButton_)) {
    const SDL_Point point{x, y};
    const bool inside = SDL_PointInRect(&point, &b->rect);
    if (inside != pressedInside_) {
      pressedInside_ = inside;
      repaint(kGameWindow);
    }
  }
  out.code = kEventMouseMove;
  return out;
}

// The file window's list takes its own clicks and keys; a chosen entry is
// answered like a button of that list.
Outcome SdlPlatform::toFileList(const SDL_Event& e, int window) {
  // Esc in the file window asks to close it, as its close box does.
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
    return Outcome{kEventClose, -1, false, window};
  bool selection = false;
  bool opened = false;
  if (fileList_.handle(e, selection, opened)) repaint(window);
  // A double click or Enter opens the entry: a click of the list, a plain choice is not.
  return selection ? Outcome{kEventButton, fileList_.id(), opened} : Outcome{};
}

// A press or release over the game window: the game sees it (unless the press
// is on a push button), and the left button presses and clicks push buttons.
Outcome SdlPlatform::onMouseButton(const SDL_MouseButtonEvent& e, const SDL_Event& event) {
  const int id = windowIdFor(e.windowID);
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  if (id == kGameWindow) {
    const int which = e.button == SDL_BUTTON_LEFT ? kMouseLeft : e.button == SDL_BUTTON_RIGHT ? kMouseRight : 0;
    int sx = 0;
    int sy = 0;
    // A press on a push button (enabled or not) is the button's alone.
    const bool onButton =
        which == kMouseLeft && toSurface(e.x, e.y, sx, sy) && buttonAt(kGameWindow, sx, sy) != nullptr;
    if (down) {
      buttonsSeen_.press(which, onButton);
    } else {
      buttonsSeen_.release(which);
    }
  }
  if (id == fileListWindow_ && id != kGameWindow) return toFileList(event, id);
  int x = 0;
  int y = 0;
  if (id != kGameWindow || e.button != SDL_BUTTON_LEFT || !toSurface(e.x, e.y, x, y)) return {};
  return down ? pressPushButton(x, y) : releasePushButton(x, y);
}

Outcome SdlPlatform::pressPushButton(int x, int y) {
  PushButton* b = buttonAt(kGameWindow, x, y);
  if (b != nullptr && b->enabled) {
    pressedButton_ = b->id;
    pressedInside_ = true;
    repaint(kGameWindow);
  }
  return {};
}

// The release clicks the pressed push button when it is still over it.
Outcome SdlPlatform::releasePushButton(int x, int y) {
  if (pressedButton_ == 0) return {};
  PushButton* b = button(pressedButton_);
  const SDL_Point point{x, y};
  const bool clicked = b != nullptr && b->enabled && SDL_PointInRect(&point, &b->rect);
  const int id = pressedButton_;
  pressedButton_ = 0;
  repaint(kGameWindow);
  return clicked ? Outcome{kEventButton, id, true} : Outcome{};
}

// The wheel over the game window counts steps for the next mouse poll; a key
// down there switches fullscreen or is kept for the next keyboard poll. Keys
// and the wheel over the file window go to its list.
Outcome SdlPlatform::onKeyOrWheel(const SDL_Event& e) {
  const Uint32 from = e.type == SDL_MOUSEWHEEL ? e.wheel.windowID : e.key.windowID;
  const int id = windowIdFor(from);
  if (e.type == SDL_MOUSEWHEEL && id == kGameWindow)
    wheelPending_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
  if (e.type == SDL_KEYDOWN && id == kGameWindow) {
    const int code = scanCodeForSdl(e.key.keysym.scancode);
    if (togglesFullscreen(code, (e.key.keysym.mod & KMOD_ALT) != 0)) {
      if (code == kKeyEnter) enterTakenByFullscreen_ = true;
      if (e.key.repeat == 0) toggleFullscreen();
    } else if (code > 0) {
      // Kept also while the game is paused, for the panels shown then; play
      // starting forgets them (releaseMouse).
      keysPressed_[static_cast<std::size_t>(code)] = true;
      const Uint16 mod = e.key.keysym.mod;
      if (e.key.repeat == 0 && pressesPending_.size() < kMaxKeyPresses)
        pressesPending_.push_back({code, (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0});
    }
  }
  if (id == fileListWindow_ && id != kGameWindow) return toFileList(e, id);
  return {};
}

Outcome SdlPlatform::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return Outcome{kEventClose};
    case SDL_WINDOWEVENT:
      return onWindowEvent(e.window);
    case SDL_MOUSEMOTION:
      return onMouseMotion(e.motion);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return onMouseButton(e.button, e);
    case SDL_KEYUP:
      if (scanCodeForSdl(e.key.keysym.scancode) == kKeyEnter) enterTakenByFullscreen_ = false;
      return {};
    case SDL_TEXTINPUT:
      // Bounded like the key presses: a name field takes a few characters.
      if (textPending_.size() < 256) textPending_ += e.text.text;
      return {};
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
      return onKeyOrWheel(e);
    default:
      return {};
  }
}

int SdlPlatform::takePending() {
  const Outcome o = pending_.front();
  pending_.pop_front();
  return take(o);
}

int SdlPlatform::take(const Outcome& outcome) {
  if (outcome.control >= 0) lastControl_ = outcome.control;
  if (outcome.click) kind_ = kKindClick;
  if (outcome.code == kEventClose) closingWindow_ = outcome.window;
  return outcome.code;
}

// Mouse presses are answered as soon as the game polls, not only at the next
// wait, so a press on a push button is known to be the button's before the
// poll could show it to the game. Clicks and close requests met here are kept
// for the next waits.
void SdlPlatform::takeButtonEvents() {
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP) > 0) {
    const Outcome o = handle(e);
    if (o.code == kEventClose || o.code == kEventButton) pending_.push_back(o);
  }
}

int SdlPlatform::waitWindowEvent() {
  kind_ = kKindNone;
  closingWindow_ = kGameWindow;
  if (!pending_.empty()) return takePending();
  if (!videoStarted_ || windows_.empty()) return kEventClose;  // nothing could ever arrive
  SDL_Event e;
  for (;;) {
    if (captured_ && framePending_) {
      // The running game's per-frame event; a click or close queued meanwhile comes first.
      while (SDL_PollEvent(&e)) {
        const Outcome o = handle(e);
        if (o.code == kEventClose || o.code == kEventButton) pending_.push_back(o);
      }
      if (!pending_.empty()) return takePending();
      framePending_ = false;
      return kEventMouseMove;
    }
    // Paused (or a modal wait): sleep in the window system until something happens.
    if (SDL_WaitEvent(&e) == 0) return kEventClose;
    const Outcome o = handle(e);
    if (o.code >= 0) return take(o);
  }
}

int SdlPlatform::waitWindowEventFor(double milliseconds) {
  kind_ = kKindNone;
  closingWindow_ = kGameWindow;
  if (!pending_.empty()) return takePending();
  if (!videoStarted_ || windows_.empty()) return kEventClose;
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(0L, std::lround(milliseconds)));
  SDL_Event e;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    const int left = now < deadline ? static_cast<int>(deadline - now) : 0;
    if ((left > 0 ? SDL_WaitEventTimeout(&e, left) : SDL_PollEvent(&e)) == 0) return kEventNone;
    if (e.type == SDL_KEYDOWN) {
      // The watcher's key shows at the next keyboard poll even if it is up again by then.
      const int code = scanCodeForSdl(e.key.keysym.scancode);
      if (code > 0) keysPressed_[static_cast<std::size_t>(code)] = true;
      handle(e);
      return kEventNone;
    }
    const Outcome o = handle(e);
    if (o.code == kEventClose || o.code == kEventButton) return take(o);
  }
}

void SdlPlatform::waitLeftButtonRelease() {
  if (!videoStarted_ || window(kGameWindow) == nullptr) return;
  for (;;) {
    SDL_PumpEvents();
    const Uint32 local = SDL_GetMouseState(nullptr, nullptr);
    int gx = 0;
    int gy = 0;
    const Uint32 global = SDL_GetGlobalMouseState(&gx, &gy);
    if ((local & SDL_BUTTON_LMASK) == 0 || (global & SDL_BUTTON_LMASK) == 0) break;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 10) != 0) {
      const Outcome o = handle(e);
      // A close request or a button click meanwhile is not lost.
      if (o.code == kEventClose || o.code == kEventButton) pending_.push_back(o);
    }
  }
  readMouse();
  mouseButtons_[kMouseLeft] = false;
}

// --- input ------------------------------------------------------------------------

// The system's text input (keyboard layouts, input methods) runs only while
// a field takes text: start-up stops it, so play never meets it.
void SdlPlatform::setTextInput(bool on) {
  if (!videoStarted_) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlPlatform::pollKeyboard() {
  keys_.fill(false);
  keyPresses_.swap(pressesPending_);
  pressesPending_.clear();
  typed_.swap(textPending_);
  textPending_.clear();
  if (!videoStarted_) return;
  SDL_PumpEvents();
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int scancode = 0; scancode < count; ++scancode) {
    if (state[scancode] == 0) continue;
    const int code = scanCodeForSdl(scancode);
    if (code > 0) keys_[static_cast<std::size_t>(code)] = true;
  }
  for (std::size_t code = 0; code < keys_.size(); ++code) keys_[code] = keys_[code] || keysPressed_[code];
  keysPressed_.fill(false);
  // Enter with Alt is the fullscreen key, never the end of a turn.
  if ((SDL_GetModState() & KMOD_ALT) != 0 || enterTakenByFullscreen_) keys_[kKeyEnter] = false;
}

void SdlPlatform::readMouse() {
  Window* w = window(kGameWindow);
  if (w == nullptr) return;
  int wx = 0;
  int wy = 0;
  const Uint32 mask = SDL_GetMouseState(&wx, &wy);
  const int lastX = mouseX_;
  const int lastY = mouseY_;
  if (SDL_GetMouseFocus() == w->window) toSurface(wx, wy, mouseX_, mouseY_);
  const bool moved = mouseX_ != lastX || mouseY_ != lastY;
  const auto seen = buttonsSeen_.poll((mask & SDL_BUTTON_LMASK) != 0, (mask & SDL_BUTTON_RMASK) != 0, moved);
  mouseButtons_[kMouseLeft] = seen[kMouseLeft];
  mouseButtons_[kMouseRight] = seen[kMouseRight];
}

void SdlPlatform::pollMouse() {
  if (!videoStarted_) return;
  takeButtonEvents();
  readMouse();
  wheel_ = wheelPending_;
  wheelPending_ = 0;
  if (captured_) framePending_ = true;
}

bool SdlPlatform::pointerOnSurface() const {
  const auto found = windows_.find(kGameWindow);
  return videoStarted_ && found != windows_.end() && SDL_GetMouseFocus() == found->second.window;
}

void SdlPlatform::keepPointerFree(bool free) {
  pointerFree_ = free;
  applyGrab(captured_ && !pointerFree_);
}

void SdlPlatform::applyGrab(bool grab) {
  Window* w = window(kGameWindow);
  if (grab == grabApplied_ || (grab && w == nullptr)) return;
  if (w != nullptr) SDL_SetWindowGrab(w->window, grab ? SDL_TRUE : SDL_FALSE);
  if (videoStarted_) SDL_ShowCursor(grab ? SDL_DISABLE : SDL_ENABLE);  // the game draws its own pointer
  grabApplied_ = grab;
}

void SdlPlatform::releaseMouse(int release) {
  const bool capture = release == 0;
  if (capture && !captured_) {
    framePending_ = true;  // play starts: the first frame is due
    keysPressed_.fill(false);
    pressesPending_.clear();
    buttonsSeen_.forgetTaps();
  }
  captured_ = capture;
  applyGrab(capture && !pointerFree_);
}

// --- sound --------------------------------------------------------------------------

bool SdlPlatform::loadSound(int id, const std::string& path) {
  if (audio_ == 0) {
    mixer_.setSound(id, nullptr);  // without a device nothing is ever heard
    return false;
  }
  return sounds_.load(id, path, audioRate_);  // the music streamed, effects decoded meanwhile
}

void SdlPlatform::playSound(int id, int flags) {
  if (audio_ != 0) sounds_.play(id, flags);
}

}  // namespace

namespace {

// Start-up decodes every picture on worker threads into large scratch buffers
// that are freed at once. glibc would otherwise raise its mmap threshold after
// the first such free and take the later ones from the threads' heaps, where
// the freed space stays resident: a fixed threshold hands every large buffer
// back to the system as soon as it is freed, so the peak stays near what the
// game keeps. Set before any thread starts.
void keepLargeBuffersOutOfTheHeap() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

std::unique_ptr<Platform> createSdlPlatform() {
  keepLargeBuffersOutOfTheHeap();
  return std::make_unique<SdlPlatform>();
}

}  // namespace dedaru
