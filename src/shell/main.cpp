// dedaru: the game on the desktop. No arguments, no settings.
#include <filesystem>
#include <system_error>

#include "platform/sdl_platform.h"
#include "shell/game_folder.h"
#include "shell/shell.h"

int main() {
  std::error_code error;
  std::filesystem::current_path(dedaru::findGameFolder(), error);
  auto platform = dedaru::createSdlPlatform();
  dedaru::Game game(*platform);
  return dedaru::runGame(game);
}
