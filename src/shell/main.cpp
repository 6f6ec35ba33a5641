// dedaru: the game on the desktop. No settings; one optional argument, a level
// file to play instead of the game folder's own; `--bots` lets the computer
// play sides.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bots/bot_platform.h"
#include "platform/sdl_platform.h"
#include "shell/command_line.h"
#include "shell/game_folder.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  std::string error;
  const dedaru::CommandLine line = dedaru::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!error.empty()) {
    std::fprintf(stderr, "dedaru: %s\n%s", error.c_str(), dedaru::kCommandLineHelp);
    return 2;
  }
  if (line.help) {
    std::fputs(dedaru::kCommandLineHelp, stdout);
    return 0;
  }
  dedaru::ShellOptions options;
  std::error_code ignored;
  // The level is named from where the player stands, before the game moves to its folder.
  if (!line.levelFile.empty()) options.levelFile = std::filesystem::absolute(line.levelFile, ignored).string();
  std::filesystem::current_path(dedaru::findGameFolder(), ignored);
  auto platform = dedaru::createSdlPlatform();
  if (!line.bots.any()) {
    dedaru::Game game(*platform);
    return dedaru::runGame(game, options);
  }
  // The bots' own choices follow from the match itself (where the units
  // spawned), so they need no seed of their own.
  dedaru::BotPlatform bots(*platform, line.bots, 0);
  dedaru::Game game(bots);
  bots.attach(game);
  return dedaru::runGame(game, options);
}
