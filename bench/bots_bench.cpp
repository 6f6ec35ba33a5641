// A computer side's costliest frame on the default level: the plan at the
// start of its turn (the level read into cells, every place its unit can reach
// this turn with what it costs, and every weapon against every target from
// each of them), for each of the three sides where the match's first spawn put
// them. The other frames of a bot only move its pointer and watch its unit.
#include <benchmark/benchmark.h>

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

void BM_BotTurnPlan(benchmark::State& state) {
  Game& game = scene().game;
  const int side = static_cast<int>(state.range(0));
  game.currentSide = side;
  BotBrain brain(side, BotLevel::Strong, 1);
  for (auto _ : state) {
    brain.forgetPlan();
    brain.plan(game);
  }
  long long objects = 0;
  for (const WorldObject& o : game.world) objects += o.type != 0 ? 1 : 0;
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BotTurnPlan)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_EasyBotTurnPlan(benchmark::State& state) {
  Game& game = scene().game;
  game.currentSide = 2;
  BotBrain brain(2, BotLevel::Easy, 1);
  for (auto _ : state) {
    brain.forgetPlan();
    brain.plan(game);
  }
}
BENCHMARK(BM_EasyBotTurnPlan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dedaru
