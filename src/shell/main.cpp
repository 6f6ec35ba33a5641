// dedaru: the game on the desktop. `--bots` lets the computer play sides.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bots/bot_platform.h"
#include "platform/sdl_platform.h"
#include "shell/command_line.h"
#include "shell/game_folder.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  std::string problem;
  const dedaru::CommandLine line = dedaru::parseCommandLine({argv + 1, argv + argc}, problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "dedaru: %s\n", problem.c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(dedaru::kUsageText, stdout);
    return 0;
  }
  std::error_code error;
  std::filesystem::current_path(dedaru::findGameFolder(), error);
  auto platform = dedaru::createSdlPlatform();
  if (!line.bots.any()) {
    dedaru::Game game(*platform);
    return dedaru::runGame(game);
  }
  // The bots' own choices follow from the match itself (where the units
  // spawned), so they need no seed of their own.
  dedaru::BotPlatform bots(*platform, line.bots, 0);
  dedaru::Game game(bots);
  bots.attach(game);
  return dedaru::runGame(game);
}
