// The effect steps at their heaviest: a big shot impact's 600 particles played
// out to the end with the game's own pictures (each particle one zoom and one
// quad batch per frame), a barrel's 375, and twenty ground fires over a world
// of 1500 objects (two random draws and up to three box tests per fire and
// object every frame).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "combat/combat.h"
#include "core/asset_catalogue.h"
#include "core/game.h"
#include "effects/effects.h"
#include "platform/headless_platform.h"
#include "shell/shell.h"

namespace dedaru {
namespace {

struct EffectsScene {
  HeadlessPlatform platform{1};
  Game game{platform};

  EffectsScene() {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(DEDARU_RUN_DIR);
    loadSprites(platform);
    createQuads(platform);
    std::filesystem::current_path(previous);
    setInitialState(game);
  }
};

EffectsScene& scene() {
  static EffectsScene s;
  return s;
}

// Frames from the burst to its last particle.
void playOut(Game& game, benchmark::State& state) {
  long long frames = 0;
  while (!game.bursts.empty()) {
    burstStep(game);
    ++frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_BigImpactBurst(benchmark::State& state) {
  Game& game = scene().game;
  for (auto _ : state) {
    spawnBurst(game, 50, 50, 12, 400, 300, 0);
    playOut(game, state);
  }
}
BENCHMARK(BM_BigImpactBurst)->Unit(benchmark::kMillisecond);

void BM_PickUpSparkles(benchmark::State& state) {
  Game& game = scene().game;
  WorldObject crystal;
  crystal.x = 380;
  crystal.y = 280;
  for (auto _ : state) {
    burstAt(game, crystal, 998);
    playOut(game, state);
  }
}
BENCHMARK(BM_PickUpSparkles)->Unit(benchmark::kMillisecond);

void BM_TwentyFiresOverAWorld(benchmark::State& state) {
  Game& game = scene().game;
  game.world.clear();
  game.smokeFire.clear();
  // 750 walls with their markers, rows of 50 from (48, 96) on: nothing a fire changes.
  for (int i = 0; i < 750; ++i) {
    for (int t : {type::kWall, type::kFloorMarker}) {
      WorldObject& o = game.world.append();
      o.type = static_cast<i16>(t);
      o.x = static_cast<i16>(48 + 48 * (i % 50));
      o.y = static_cast<i16>(96 + 96 * (i / 50));
    }
  }
  for (int f = 0; f < 20; ++f) {
    SmokeFire& fire = game.smokeFire.append();
    fire.sprite = 2000;
    fire.x = static_cast<i16>(100 + 110 * f);
    fire.y = static_cast<i16>(160 + 40 * (f % 5));
    fire.driftOrLife = 32000;
  }
  for (auto _ : state) {
    smokeFireStep(game);
    for (SmokeFire& fire : game.smokeFire) fire.driftOrLife = 32000;  // keep them burning
  }
  game.world.clear();
  game.smokeFire.clear();
}
BENCHMARK(BM_TwentyFiresOverAWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dedaru
