// Text from the glyph rasteriser: a font opened and a line laid out, measured
// and rendered to coverage, the way the renderer's text cache misses it. A
// fresh font each time rasterises every glyph anew; a kept font has its
// glyphs and pays for shaping and placing them only.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/fonts/fonts.h"

namespace dedaru {
namespace {

constexpr const char* kLine = "Ход: Красные, 250 очков. Осталось 3 хода (x2)";

void BM_FontOpenAndRenderLine(benchmark::State& state) {
  for (auto _ : state) {
    auto font = Font::open("Arial", 10, true);
    if (font == nullptr) {
      state.SkipWithError("no font on this machine");
      return;
    }
    benchmark::DoNotOptimize(font->render(kLine).coverage.data());
  }
}
BENCHMARK(BM_FontOpenAndRenderLine)->Unit(benchmark::kMicrosecond);

// Distinct texts each time (a counter in the line), so every one is laid out
// and rendered; the glyphs are those of the font kept from the first ones.
void BM_RenderNewTexts(benchmark::State& state) {
  auto font = Font::open("Arial", 10, true);
  if (font == nullptr) {
    state.SkipWithError("no font on this machine");
    return;
  }
  int counter = 0;
  for (auto _ : state) {
    const std::string text = std::string(kLine) + " " + std::to_string(++counter);
    benchmark::DoNotOptimize(font->render(text).coverage.data());
  }
}
BENCHMARK(BM_RenderNewTexts)->Unit(benchmark::kMicrosecond);

void BM_MeasureNewTexts(benchmark::State& state) {
  auto font = Font::open("Arial", 8, false);
  if (font == nullptr) {
    state.SkipWithError("no font on this machine");
    return;
  }
  int counter = 0;
  for (auto _ : state) {
    const std::string text = "Очки: " + std::to_string(++counter);
    benchmark::DoNotOptimize(font->textWidth(text));
  }
}
BENCHMARK(BM_MeasureNewTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dedaru
