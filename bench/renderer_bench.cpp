// One heavy frame of the software renderer: the clear, 400 sprites of 48 x 48,
// 600 zoomed alpha quads of up to 82 pixels, 50 texts and the copy a flip makes
// of the framebuffer; and each part alone. The goal is under 3 ms a frame.
//
// The quads are a big shot impact: 600 burst particles drawn 33 to 82 px square
// from sparkle pictures of 24 px (half with the burst blend (10, 7) at full
// opacity, half alpha-blended at varying opacity). BM_Quads600Shrunk draws the
// same count from 64 px pictures at 16 to 82 px, mostly shrunk.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/render/software_renderer.h"

namespace dedaru {
namespace {

// Times the software renderer on one shared Scene that scene() builds on its first call: pictures,
// fonts and fixed lists of placements. A fixed seed feeds those lists, so each pass and each run
// draws the same things and timings can be compared. The heavy frame runs the Scene's draw steps
// in order, and most other benchmarks time one step of it. All of them draw into the same
// renderer, so pixels and settings left by one benchmark are there when the next starts.
constexpr int kW = SoftwareRenderer::kWidth;
constexpr int kH = SoftwareRenderer::kHeight;
constexpr int kSpriteKinds = 12;
constexpr int kQuadKinds = 8;
constexpr int kSparkleSize = 24;
constexpr int kLargePicture = 64;

// What the fields hold depends on the list: x and y are the centre of a quad but the drawing
// position of a sprite or text. For a text, id is a font slot (-1 keeps the current font) and
// opacity carries the draw mode, 0 or 1.
struct Placement {
  int id, x, y, size, opacity;
  bool bright;  // drawn with the burst blend (10, 7)
};

struct Scene {
  SoftwareRenderer renderer;
  std::vector<Placement> sprites, quads, shrunkQuads, texts;
  std::vector<std::string> labels;
  std::vector<std::uint32_t> presented = std::vector<std::uint32_t>(static_cast<std::size_t>(kW) * kH);

  Scene() {
    std::uint32_t seed = 12345;
    // Gives 0 to n - 1 for a positive n. The low 8 bits are dropped because they repeat soonest in
    // a generator that wraps at 32 bits. Adding or removing a call shifts every later placement
    // and so changes the measured scene.
    auto next = [&seed](int n) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    // Sprites: round creatures and items on a black (transparent) ground with a
    // soft rim, and square opaque blocks.
    for (int k = 0; k < kSpriteKinds; ++k) {
      std::vector<std::uint32_t> image(48 * 48);
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
          const double d = std::hypot(x - 23.5, y - 23.5);
          // The largest sum, at k = 11 and x = y = 47, is 0x8F4771, so the colour never spills
          // into the alpha byte.
          const std::uint32_t colour = 0x00204060u + static_cast<std::uint32_t>(k * 0x0A0B0C + x * 0x0300 + y * 3);
          std::uint32_t a = 255;
          // Every third kind stays a full square. The others fade between 20 and 23 px from the
          // centre: at 21.5 the alpha is 1.5 / 3 * 255, cut to 127.
          if (k % 3 != 0) a = d < 20 ? 255 : d < 23 ? static_cast<std::uint32_t>((23 - d) / 3 * 255) : 0;
          image[y * 48 + x] = a == 0 ? 0xFF000000u : (a << 24) | colour;
        }
      renderer.setSpriteImage(100 + k, 48, 48, image.data(), kSpriteModePlain);
    }
    // Quad particles: soft round glows, as sparkles and as large pictures.
    auto glow = [this](int id, int n, int k) {
      std::vector<std::uint32_t> image(n * n);
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          // Distance from the centre as a share of the half width, so both picture sizes get the
          // same falloff, with alpha 0 from 1 outwards.
          const double d = std::hypot(x - (n - 1) / 2.0, y - (n - 1) / 2.0) / (n / 2.0);
          const auto a = static_cast<std::uint32_t>(d >= 1 ? 0 : (1 - d) * 255);
          image[y * n + x] = (a << 24) | (0xFF8000u + static_cast<std::uint32_t>(k * 0x101010));
        }
      renderer.setSpriteImage(id, n, n, image.data(), kSpriteModeQuad);
      renderer.createQuad(id, id);
    };
    for (int k = 0; k < kQuadKinds; ++k) {
      glow(300 + k, kSparkleSize, k);
      glow(400 + k, kLargePicture, k);
    }
    renderer.loadFont(0, "Arial", 10, true);
    renderer.loadFont(1, "Arial", 15, true);
    renderer.loadFont(2, "Arial", 8, false);

    // Positions run from -48 to the last column or row, so some sprites are cut by an edge and
    // clipping is measured too.
    for (int i = 0; i < 400; ++i)
      sprites.push_back({100 + i % kSpriteKinds, next(kW + 48) - 48, next(kH + 48) - 48, 48, 255, false});
    for (int i = 0; i < 600; ++i) {
      const bool burst = i % 2 == 0;
      // Only odd entries draw a random opacity, 40 to 255; sizes are 33 to 82.
      quads.push_back({300 + i % kQuadKinds, next(kW), next(kH), 33 + next(50), burst ? 255 : 40 + next(216), burst});
      shrunkQuads.push_back({400 + i % kQuadKinds, next(kW), next(kH), 16 + next(67), 40 + next(216), i % 4 == 0});
    }
    const char* words[] = {"Игрок 1", "Шмурта", "Уровень 3", "Выход", "Настройки", "-25", "+10", "Да / Нет"};
    for (int i = 0; i < 50; ++i) {
      labels.push_back(std::string(words[i % 8]) + (i % 3 == 0 ? " " + std::to_string(i * 7) : ""));
      // Ids cycle through -1, 0, 1, 2. Text 4, with -1, is drawn in font 2, which text 3 selected.
      texts.push_back({i % 4 - 1, next(kW - 100), next(kH - 20), 0, i % 2, false});
    }
  }

  void drawSprites() {
    for (const Placement& p : sprites) renderer.drawSprite(p.id, p.x, p.y);
  }
  void drawQuads(const std::vector<Placement>& list) {
    renderer.beginQuads();
    for (const Placement& p : list) {
      // 75 placements share each quad id, so the size has to be set again before every draw.
      renderer.zoomQuad(p.id, p.size, p.size);
      renderer.setQuadBlend(p.bright ? 10 : 0, p.bright ? 7 : 0);
      renderer.drawQuad(p.id, p.x - p.size / 2, p.y - p.size / 2, p.opacity);
    }
    renderer.endQuads();
  }
  void drawTexts() {
    renderer.beginScreenDrawing();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const Placement& p = texts[i];
      if (p.id >= 0) renderer.setFont(p.id);
      renderer.setDrawMode(p.opacity);
      // Red climbs from 20 to 216 over the 50 texts; from 60 texts on it would pass 255.
      renderer.drawText(p.x, p.y, labels[i], rgb(20 + static_cast<int>(i) * 4, 40, 200));
    }
    renderer.endScreenDrawing();
  }
  void present() {
    std::memcpy(presented.data(), renderer.pixels(), presented.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(presented.data());
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

void BM_HeavyFrame(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.renderer.clear(rgb(132, 200, 255));
    s.drawSprites();
    s.drawQuads(s.quads);
    s.drawTexts();
    s.present();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HeavyFrame)->Unit(benchmark::kMillisecond);

void BM_Clear(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.renderer.clear(rgb(132, 200, 255));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

void BM_Sprites400(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.drawSprites();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Sprites400)->Unit(benchmark::kMicrosecond);

void BM_Quads600(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    // The clear keeps passes from blending over each other's result; its cost, measured alone by
    // BM_Clear, is part of this time.
    s.renderer.clear(rgb(132, 200, 255));
    s.drawQuads(s.quads);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Quads600)->Unit(benchmark::kMicrosecond);

void BM_Quads600Shrunk(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.renderer.clear(rgb(132, 200, 255));
    s.drawQuads(s.shrunkQuads);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Quads600Shrunk)->Unit(benchmark::kMicrosecond);

void BM_Texts50(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.drawTexts();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Texts50)->Unit(benchmark::kMicrosecond);

void BM_SpritesTouch(benchmark::State& state) {
  Scene& s = scene();
  int hits = 0;
  for (auto _ : state)
    for (int dx = -47; dx < 48; ++dx) hits += s.renderer.spritesTouch(101, 0, 0, 102, dx, dx / 2);
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 95);
}
BENCHMARK(BM_SpritesTouch);

void BM_WritePng(benchmark::State& state) {
  Scene& s = scene();
  // The frame is drawn once, before timing starts, so only the writing of the file is measured.
  s.renderer.clear(rgb(132, 200, 255));
  s.drawSprites();
  s.drawQuads(s.quads);
  s.drawTexts();
  for (auto _ : state) s.renderer.writePng("renderer_bench_frame.png");
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dedaru
