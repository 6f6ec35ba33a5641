// One frame of the level editor over the default level: its input step and
// its whole picture (backgrounds, the world in list order, the foreground,
// the floor markers, the pointer's object, the bars and the palette) on the
// headless platform. A frame is due every 28.6 ms at 35 frames a second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "editor/editor.h"
#include "platform/headless_platform.h"
#include "platform/render/software_renderer.h"

namespace dedaru {
namespace {

// The editor started on the built game's level, with one frame drawn, in the
// game folder for as long as it lives.
struct StartedEditor {
  StartedEditor() {
    std::filesystem::current_path(DEDARU_RUN_DIR);
    editor::runEditor(editor, "Tur/1.txt", 1);
  }
  ~StartedEditor() { std::filesystem::current_path(previous); }
  std::filesystem::path previous = std::filesystem::current_path();
  HeadlessPlatform platform;
  Game game{platform};
  editor::Editor editor{game};
};

void BM_EditorFrame(benchmark::State& state) {
  StartedEditor s;
  s.editor.showMarkers = state.range(0) != 0;
  for (auto _ : state) {
    editor::editorInput(s.editor);
    editor::drawEditor(s.editor);
    benchmark::DoNotOptimize(s.platform.renderer().pixels());
  }
}
BENCHMARK(BM_EditorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One placement and its undo in a level one record short of the record limit,
// one wall in each cell: the limits are counted over the whole level each time.
void BM_EditorPlaceNearTheRecordLimit(benchmark::State& state) {
  StartedEditor s;
  s.editor.records.clear();
  for (int i = 0; i + 1 < kMaxLevelRecords; ++i) s.editor.records.push_back({10, 48 * (i % 256), 48 * (i / 256), 0});
  for (auto _ : state) {
    if (!editor::placeRecord(s.editor, {9, 48 * 300, 0, 0})) state.SkipWithError("refused");
    editor::undoStep(s.editor);
  }
}
BENCHMARK(BM_EditorPlaceNearTheRecordLimit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dedaru
