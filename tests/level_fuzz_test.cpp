// Random level files of random lengths and values, read, checked, prepared
// and played for a few frames: refused cleanly or played, never a crash or a
// hang (this runs under the sanitizers too).
#include <gtest/gtest.h>

#include "core/validate_world.h"
#include "platform/random.h"
#include "shell/shell.h"
#include "support/level_files.h"
#include "support/test_game.h"
#include "world/world.h"

namespace dedaru {
namespace {

using testing::ScratchFolder;

// Mostly types with a meaning, sometimes anything at all.
std::int32_t randomType(RandomGenerator& random) {
  static constexpr int kTypes[] = {9,   9,   9,   10,  10,  11,  14,  19,  21,  23,  25,  26,  30,  30,
                                   34,  37,  42,  52,  58,  67,  77,  92,  96,  100, 103, 110, 119, 120,
                                   122, 250, 251, 252, 253, 254, 255, 280, 299, 970, 978, 987, 989, 0};
  if (random.randomInt(4) == 0) return static_cast<std::int32_t>(random.randomInt(-1));
  return kTypes[random.randomInt(static_cast<int>(std::size(kTypes)) - 1)];
}

std::int32_t randomValue(RandomGenerator& random) {
  switch (random.randomInt(3)) {
    case 0:
      return static_cast<std::int32_t>(random.randomInt(-1));
    case 1:
      return random.randomInt(64) - 32;
    default:
      return random.randomInt(3000) - 500;
  }
}

std::string randomLevel(RandomGenerator& random) {
  if (random.randomInt(9) == 0) {  // any length, mostly not 16 x N + 8
    std::string bytes(static_cast<std::size_t>(random.randomInt(100)), '\0');
    for (char& c : bytes) c = static_cast<char>(random.randomInt(255));
    return bytes;
  }
  std::vector<testing::LevelRecord> records(static_cast<std::size_t>(1 + random.randomInt(60)));
  for (auto& r : records) r = {randomType(random), randomValue(random), randomValue(random), randomValue(random)};
  return testing::levelBytes(records, randomValue(random), random.randomInt(3) == 0 ? 0 : randomValue(random));
}

TEST(LevelFuzz, RandomLevelsAreRefusedOrPlayed) {
  ScratchFolder folder;
  HeadlessPlatform platform(99);
  testing::giveStandardSprites(platform);
  RandomGenerator random(2024);
  int played = 0;
  int refused = 0;
  for (int run = 0; run < 3000; ++run) {
    folder.level(randomLevel(random));
    Game game(platform);
    setInitialState(game);
    game.pausedFlag = 0;
    buildSides(game);
    LevelRefusal refusal = loadLevel(game);
    if (!refusal) refusal = checkSpawnPoints(game);
    if (refusal) {
      ASSERT_FALSE(refusal.reason.empty());
      ASSERT_FALSE(refusal.shown.empty()) << refusal.reason;  // the window's words
      ++refused;
      continue;
    }
    prepareWorld(game);
    spawnSides(game);
    ASSERT_GE(game.world.count(), 6u);
    for (int frame = 0; frame < 4; ++frame) {
      game.cameraX = random.randomInt(4000) - 3000;
      game.cameraY = random.randomInt(4000) - 3000;
      frameSchedule(game);
      advanceWorldAnimation(game);
      ASSERT_EQ(validateWorld(game), "") << "run " << run << ", frame " << frame;
    }
    ++played;
  }
  // Both outcomes are exercised.
  EXPECT_GT(played, 500);
  EXPECT_GT(refused, 300);
}

}  // namespace
}  // namespace dedaru
