// The level reader's side of the fuzz targets: the fuzzed bytes become
// Tur/1.txt in a private scratch folder, then the game reads, checks and
// prepares it (and may play a few frames) on the headless platform.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/test_game.h"
#include "platform/random.h"
#include "world/world.h"

namespace dedaru::fuzz {

// One scratch folder per fuzzing process, the working directory from the
// first input on (so corpus folders must be given as absolute paths); removed
// at exit.
inline void enterScratchFolder() {
  static const std::filesystem::path folder = [] {
    // In memory where the machine has it: every input writes and opens the file.
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "dedaru-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::create_directory(std::filesystem::path(pattern) / "Tur");
    std::filesystem::current_path(pattern);
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(folder, error);
    });
    return std::filesystem::path(pattern);
  }();
}

inline void writeLevel(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen("Tur/1.txt", "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

// The headless platform, made once with the standard sprites (making them is
// far slower than a run). It keeps no record of sounds or messages, so a long
// fuzzing run does not grow, and its random numbers start from the same seed
// at every input, so a finding replays alone.
class FuzzPlatform final : public HeadlessPlatform {
 public:
  FuzzPlatform() : HeadlessPlatform(7) { testing::giveStandardSprites(*this); }
  void restart() { random_.seed(7); }
  void playSound(int, int) override {}
  void messageBox(std::string_view, std::string_view) override {}
  int randomInt(int max) override { return random_.randomInt(max); }

 private:
  RandomGenerator random_{7};
};

inline FuzzPlatform& sharedPlatform() {
  static FuzzPlatform platform;
  platform.restart();
  return platform;
}

// A fresh game on the shared platform, as start-up leaves it before the level.
struct FuzzGame {
  FuzzGame() : game(sharedPlatform()) {
    game.screenWidth = 800;
    game.screenHeight = 600;
    setInitialState(game);
    buildSides(game);
  }
  Game game;
};

// Reads the level into the game and prepares it; false when it is refused.
inline bool loadAndPrepare(Game& game) {
  LevelRefusal refusal = loadLevel(game);
  if (!refusal) refusal = checkSpawnPoints(game);
  if (refusal) {
    // Every refusal says why, in English for the log and in the player's words for the window.
    if (refusal.reason.empty() || refusal.shown.empty()) std::abort();
    return false;
  }
  prepareWorld(game);
  spawnSides(game);
  return true;
}

}  // namespace dedaru::fuzz
