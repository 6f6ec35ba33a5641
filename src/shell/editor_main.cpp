// dedaru-editor [LEVEL]: the level editor (src/editor/) on the desktop. LEVEL defaults to
// the game folder's "Tur/1.txt"; a missing file starts an empty level.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "editor/editor.h"
#include "editor/play_level.h"
#include "platform/build_info.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/translation.h"
#include "shell/game_folder.h"

namespace {

constexpr const char* kUsage =
    "usage: dedaru-editor [LEVEL]\n"
    "  Opens LEVEL (default: \"Tur/1.txt\" of the game folder) in the level editor;\n"
    "  a missing file starts an empty level that Ctrl+S creates.\n"
    "  --version  the editor's version and the commit it was built from\n"
    "  --help     this text\n";

}  // namespace

int main(int argc, char** argv) {
  std::string level;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::fputs(dedaru::versionText("dedaru-editor").c_str(), stdout);
      return 0;
    }
    if (arg == "--" && i + 1 == argc - 1) {
      level = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && level.empty()) {
      level = arg;
    } else {
      std::fprintf(stderr, "dedaru-editor: unexpected argument \"%s\"\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  dedaru::chooseLanguage("");  // the desktop's language
  std::error_code ignored;
  // The level is named from where the user stands, before the editor moves to the game folder.
  if (!level.empty()) level = std::filesystem::absolute(level, ignored).string();
  std::filesystem::current_path(dedaru::findGameFolder(), ignored);
  if (level.empty()) level = std::filesystem::absolute("Tur/1.txt", ignored).string();
  auto platform = dedaru::createSdlPlatform();
  dedaru::Game game(*platform);
  dedaru::editor::Editor editor(game);
  editor.launch = dedaru::editor::launchGame;
  return dedaru::editor::runEditor(editor, level);
}
