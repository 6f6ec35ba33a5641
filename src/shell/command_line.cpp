#include "shell/command_line.h"

namespace dedaru {

const char* const kCommandLineHelp =
    "usage: dedaru [LEVEL]\n"
    "  Without arguments plays the level \"Tur/1.txt\" of the game folder.\n"
    "  LEVEL   a level file to play instead (made with dedaru-editor or dedaru-levelc)\n"
    "  --help  this text\n";

CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      line.help = true;
    } else if (!optionsEnded && !arg.empty() && arg[0] == '-') {
      error = "unknown option \"" + arg + "\"";
      return {};
    } else if (arg.empty()) {
      error = "the level file name is empty";
      return {};
    } else if (!line.levelFile.empty()) {
      error = "more than one level file (\"" + line.levelFile + "\" and \"" + arg + "\")";
      return {};
    } else {
      line.levelFile = arg;
    }
  }
  return line;
}

}  // namespace dedaru
