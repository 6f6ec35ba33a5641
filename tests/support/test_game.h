// A game on the headless platform for scenario tests: images of the sizes the
// rules need (solid, so every overlap and touch test works), the initial state
// and the three sides, and a few helpers to lay out a level by hand.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless_platform.h"
#include "platform/render/software_renderer.h"
#include "shell/shell.h"
#include "sides/sides.h"

namespace dedaru::testing {

inline void giveSprite(HeadlessPlatform& platform, int id, int w, int h, int mode = kSpriteModeQuad,
                       int solidRows = -1) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0xFF808080u);
  if (solidRows >= 0)
    for (int y = solidRows; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u;
  platform.renderer().setSpriteImage(id, w, h, pixels.data(), mode);
}

// The sizes of the collision boxes, blocks, creature frames and pointer.
inline void giveStandardSprites(HeadlessPlatform& p) {
  giveSprite(p, 1, 32, 32);
  giveSprite(p, 96, 48, 48);
  giveSprite(p, 97, 48, 48);
  for (int id : {9, 10, 11, 12, 13, 16, 17, 18, 19, 21, 22, 23, 24, 42}) giveSprite(p, id, 48, 48);
  giveSprite(p, 25, 48, 40);
  giveSprite(p, 30, 48, 44);
  giveSprite(p, 34, 91, 48);
  giveSprite(p, 37, 91, 48);
  for (int id = 67; id <= 76; ++id) giveSprite(p, id, 48, 48);
  for (int id = 77; id <= 83; ++id) giveSprite(p, id, 48, 85, kSpriteModePlain, 48);
  for (int id = 250; id <= 255; ++id) giveSprite(p, id, 48, 48);
  for (int id = 500; id <= 515; ++id) giveSprite(p, id, 96, 96);
  for (int id = 516; id <= 547; ++id) giveSprite(p, id, 96, 114);
  for (int id = 548; id <= 563; ++id) giveSprite(p, id, 96, 96);
  for (int id = 564; id <= 587; ++id) giveSprite(p, id, 96, 114);
  for (int id = 628; id <= 635; ++id) giveSprite(p, id, 96, 96);
  for (int id = 970; id <= 987; ++id) giveSprite(p, id, 32, 32);
  for (int id = 1011; id <= 1012; ++id) giveSprite(p, id, 48, 48);
  for (int q : {1011, 1012}) p.createQuad(q, q);
  for (int q = 500; q <= 515; ++q) p.createQuad(q, q);
}

// The scene on any platform a test needs (recording, dictated random numbers ...).
template <typename PlatformT>
struct BasicTestGame {
  explicit BasicTestGame(std::uint64_t seed = 7) : platform(seed), game(platform) {
    game.screenWidth = 800;
    game.screenHeight = 600;
    setInitialState(game);
    giveStandardSprites(platform);
    buildSides(game);
  }

  WorldObject& add(int type, int x, int y, int owner = 0) {
    WorldObject& o = game.world.append();
    o.type = static_cast<i16>(type);
    o.x = static_cast<i16>(x);
    o.y = static_cast<i16>(y);
    o.owner = static_cast<i16>(owner);
    return o;
  }
  // Where `o` lies in the world list (its end when `o` is not there).
  ObjectList<WorldObject>::iterator at(const WorldObject& o) {
    for (auto it = game.world.begin(); it != game.world.end(); ++it)
      if (&*it == &o) return it;
    return game.world.end();
  }

  PlatformT platform;
  Game game;
};

using TestGame = BasicTestGame<HeadlessPlatform>;

// Runs in the generated game folder (its art and the default level) and goes
// back afterwards, also when an assertion ends the test early.
class InGameFolder {
 public:
  InGameFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(DEDARU_RUN_DIR); }
  ~InGameFolder() { std::filesystem::current_path(previous_); }
  InGameFolder(const InGameFolder&) = delete;
  InGameFolder& operator=(const InGameFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// A scratch game folder for one test: the run folder's assets linked in and
// `level` (a file the build compiled) copied in as Tur/1.txt; the test runs
// in it and it is removed afterwards (the links only, not what they point to).
class LevelInGameFolder {
 public:
  explicit LevelInGameFolder(const std::filesystem::path& level) : previous_(std::filesystem::current_path()) {
    namespace fs = std::filesystem;
    const fs::path run(DEDARU_RUN_DIR);
    folder_ = fs::temp_directory_path() / ("dedaru-level-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(folder_ / "Tur");
    for (const char* assets : {"gfx", "sprite", "weapon", "harak", "fon", "music"})
      fs::create_directory_symlink(run / assets, folder_ / assets);
    fs::copy_file(level, folder_ / "Tur" / "1.txt");
    fs::current_path(folder_);
  }
  ~LevelInGameFolder() {
    std::error_code error;
    std::filesystem::current_path(previous_, error);
    std::filesystem::remove_all(folder_, error);
  }
  LevelInGameFolder(const LevelInGameFolder&) = delete;
  LevelInGameFolder& operator=(const LevelInGameFolder&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace dedaru::testing
