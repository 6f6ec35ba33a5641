// A computer side's costliest frame on the default level: the plan at the
// start of its turn (the level read into cells, every place its unit can reach
// this turn with what it costs, and every weapon against every target from
// each of them), for each of the three sides where the match's first spawn put
// them. The other frames of a bot only move its pointer and watch its unit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "bots/bot_brain.h"
#include "core/asset_catalogue.h"
#include "core/game.h"
#include "platform/headless_platform.h"
#include "shell/shell.h"
#include "sides/sides.h"
#include "world/world.h"

namespace dedaru {
namespace {

struct DefaultLevelScene {
  HeadlessPlatform platform{1};
  Game game{platform};

  DefaultLevelScene() {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(DEDARU_RUN_DIR);
    loadSprites(platform);
    createQuads(platform);
    game.screenWidth = 800;
    game.screenHeight = 600;
    setInitialState(game);
    buildSides(game);
    if (!loadLevel(game)) {
      prepareWorld(game);
      spawnSides(game);
    }
    std::filesystem::current_path(previous);
    game.turnStartLock = 0;
  }
};

DefaultLevelScene& scene() {
  static DefaultLevelScene s;
  return s;
}

// The thread's own CPU time: a frame's cost without the other programs that
// share the machine.
double threadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One iteration is a whole plan, frame by frame; the counters give its frames
// and its costliest frame in CPU time (the goal: at most 0.5 ms).
void planTurns(benchmark::State& state, BotLevel level) {
  Game& game = scene().game;
  const int side = static_cast<int>(state.range(0));
  game.currentSide = side;
  BotBrain brain(side, level, 1);
  double worst = 0.0, worstFirst = 0.0;
  long long frames = 0, plans = 0;
  for (auto _ : state) {
    brain.forgetPlan();
    bool done = false;
    for (bool first = true; !done; first = false) {
      const double start = threadMicroseconds();
      done = brain.plan(game);
      const double spent = threadMicroseconds() - start;
      worst = std::max(worst, spent);
      if (first) worstFirst = std::max(worstFirst, spent);
      ++frames;
    }
    ++plans;
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(plans);
  state.counters["worst_frame_us"] = worst;
  state.counters["worst_first_frame_us"] = worstFirst;  // reading the level and starting the search
}

void BM_BotTurnPlan(benchmark::State& state) { planTurns(state, BotLevel::Strong); }
BENCHMARK(BM_BotTurnPlan)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_EasyBotTurnPlan(benchmark::State& state) { planTurns(state, BotLevel::Easy); }
BENCHMARK(BM_EasyBotTurnPlan)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dedaru
