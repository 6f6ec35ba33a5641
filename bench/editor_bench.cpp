// One frame of the level editor over the default level: its input step and
// its whole picture (backgrounds, the world in list order, the foreground,
// the floor markers, the pointer's object, the bars and the palette) on the
// headless platform. A frame is due every 28.6 ms at 35 frames a second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "editor/editor.h"
#include "platform/headless_platform.h"
#include "platform/software_renderer.h"

namespace dedaru {
namespace {

void BM_EditorFrame(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(DEDARU_RUN_DIR);
  HeadlessPlatform platform;
  Game game(platform);
  editor::Editor editor(game);
  editor::runEditor(editor, "Tur/1.txt", 1);  // start-up, the level and a first frame
  editor.showMarkers = state.range(0) != 0;
  for (auto _ : state) {
    editor::editorInput(editor);
    editor::drawEditor(editor);
    benchmark::DoNotOptimize(platform.renderer().pixels());
  }
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_EditorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dedaru
