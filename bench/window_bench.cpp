// What the window costs the game: one finished frame handed to a window
// surface (SDL's dummy video driver stands in for the display), next to the
// streaming-texture path it replaced; start-up to the first frame with every
// asset in place; and a running frame on the default level and on sixteen
// copies of it side by side, with the camera sweeping over the world.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "big_world.h"
#include "platform/headless_platform.h"
#include "platform/render/software_renderer.h"
#include "platform/sdl/sdl_presentation.h"
#include "shell/shell.h"

namespace dedaru {
namespace {

constexpr int kW = SoftwareRenderer::kWidth;
constexpr int kH = SoftwareRenderer::kHeight;

// A hidden 800 x 600 window on the dummy video driver, with its renderer.
struct DummyWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  DummyWindow(PresentationPath path, Uint32 rendererFlags) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    if (window == nullptr) return;
    renderer = rendererFlags == 0 ? createWindowRenderer(window, path) : SDL_CreateRenderer(window, -1, rendererFlags);
  }
  ~DummyWindow() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void BM_PresentToWindowSurface(benchmark::State& state) {
  DummyWindow w(PresentationPath::WindowSurface, 0);
  FramePresenter presenter;
  if (w.renderer == nullptr || !presenter.open(w.window, w.renderer, PresentationPath::WindowSurface, kW, kH)) {
    state.SkipWithError("no dummy window");
    return;
  }
  SoftwareRenderer frame;
  frame.clear(0x00FF8400u);
  for (auto _ : state) {
    presenter.update(frame.present());
    presenter.draw(SDL_Rect{0, 0, kW, kH}, kW, kH);
    SDL_RenderPresent(w.renderer);
  }
}
BENCHMARK(BM_PresentToWindowSurface)->Unit(benchmark::kMicrosecond);

// The earlier path: the frame uploaded into a streaming texture, the output
// cleared, the texture blended over it, then presented.
void BM_PresentThroughStreamingTexture(benchmark::State& state) {
  DummyWindow w(PresentationPath::WindowSurface, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = w.renderer != nullptr ? SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                   SDL_TEXTUREACCESS_STREAMING, kW, kH)
                                               : nullptr;
  if (texture == nullptr) {
    state.SkipWithError("no dummy window");
    return;
  }
  SoftwareRenderer frame;
  frame.clear(0x00FF8400u);
  for (auto _ : state) {
    SDL_UpdateTexture(texture, nullptr, frame.pixels(), kW * 4);
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
  }
  SDL_DestroyTexture(texture);
}
BENCHMARK(BM_PresentThroughStreamingTexture)->Unit(benchmark::kMicrosecond);

// Runs in the generated game folder and goes back afterwards.
struct InRunFolder {
  std::filesystem::path previous = std::filesystem::current_path();
  InRunFolder() { std::filesystem::current_path(DEDARU_RUN_DIR); }
  ~InRunFolder() { std::filesystem::current_path(previous); }
};

void BM_StartUpToFirstFrame(benchmark::State& state) {
  InRunFolder folder;
  for (auto _ : state) {
    HeadlessPlatform platform;
    Game game(platform);
    ShellOptions options;
    options.maxPasses = 0;
    if (runGame(game, options) != 0) state.SkipWithError("the game did not start");
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The default level, or `copies` of it side by side, as a level file.
std::string worldFile(int copies) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("dedaru-bench-world-" + std::to_string(copies) + ".lvl");
  bigworld::Level level;
  if (!bigworld::readLevel(std::string(DEDARU_RUN_DIR) + "/Tur/1.txt", level)) return {};
  if (!bigworld::writeLevel(file.string(), bigworld::tile(level, copies))) return {};
  return file.string();
}

// Frames of a running match, the camera sweeping left and right over the
// whole world while it goes down; the counters give the median and the worst frame.
void BM_WorldFrame(benchmark::State& state) {
  InRunFolder folder;
  const std::string level = worldFile(static_cast<int>(state.range(0)));
  if (level.empty()) {
    state.SkipWithError("no level to copy");
    return;
  }
  constexpr int kPasses = 400;
  std::vector<double> frames;
  std::size_t objects = 0;
  for (auto _ : state) {
    HeadlessPlatform platform;
    ScriptEvent play;
    play.pass = 1;
    play.kind = ScriptEvent::Kind::Click;
    play.a = kButtonPlay;
    platform.setScript({play});
    Game game(platform);
    ShellOptions options;
    options.maxPasses = kPasses;
    options.levelFile = level;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    auto last = std::chrono::steady_clock::now();
    double total = 0;
    options.afterPass = [&](Game& g, int pass) {
      const auto now = std::chrono::steady_clock::now();
      if (pass == 0) {
        objects = 0;
        for (const WorldObject& o : g.world) {
          if (objects++ == 0) minX = maxX = o.x, minY = maxY = o.y;
          minX = std::min<int>(minX, o.x), maxX = std::max<int>(maxX, o.x);
          minY = std::min<int>(minY, o.y), maxY = std::max<int>(maxY, o.y);
        }
      } else {
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        frames.push_back(ms);
        total += ms;
      }
      const int phase = (pass + 1) % 200;
      const double across = phase <= 100 ? phase / 100.0 : (200 - phase) / 100.0;
      const double down = std::min(1.0, (pass + 1) / static_cast<double>(kPasses));
      g.cameraX = static_cast<int>(-minX - (maxX + 96 - g.screenWidth - minX) * across);
      g.cameraY = static_cast<int>(-minY - (maxY + 96 - g.screenHeight - minY) * down);
      last = std::chrono::steady_clock::now();
    };
    runGame(game, options);
    state.SetIterationTime(total / 1000.0);
  }
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) {
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
  }
  state.counters["objects"] = static_cast<double>(objects);
  std::filesystem::remove(level);
}
BENCHMARK(BM_WorldFrame)->Arg(1)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace dedaru
