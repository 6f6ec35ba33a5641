#include "shell/command_line.h"

namespace dedaru {

const char* const kCommandLineHelp =
    "usage: dedaru [--bots LIST[:LEVEL]] [--replay RECORDING] [--final-dump FILE] [LEVEL]\n"
    "  Without arguments plays the level \"Tur/1.txt\" of the game folder. Every\n"
    "  match is recorded in $XDG_DATA_HOME/dedaru/replays (~/.local/share/dedaru/replays).\n"
    "  LEVEL               a level file to play instead (made with dedaru-editor or dedaru-levelc)\n"
    "  --bots LIST[:LEVEL]\n"
    "                      the computer plays the sides in LIST, any of 1, 2 and 3 (e.g. 2,3);\n"
    "                      LEVEL is strong (the default) or easy; given again it adds sides:\n"
    "                      --bots 2 --bots 3:easy\n"
    "  --replay RECORDING  watch a recording in the window, on the level it names\n"
    "                      (or on LEVEL): Space pauses and resumes, Right steps one\n"
    "                      frame while paused, + and - change the speed (1/4x to 8x),\n"
    "                      Esc leaves\n"
    "  --final-dump FILE   when the game ends, write its whole state as one line of\n"
    "                      JSON to FILE (also asked for by DEDARU_FINAL_DUMP=FILE)\n"
    "  --version           the game's version and the commit it was built from\n"
    "  --help              this text\n";

CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto fileAfter = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a file name";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      line.help = true;
    } else if (!optionsEnded && arg == "--version") {
      line.version = true;
    } else if (!optionsEnded && arg == "--replay") {
      if (!fileAfter(line.replay)) return {};
    } else if (!optionsEnded && arg == "--final-dump") {
      if (!fileAfter(line.finalDump)) return {};
    } else if (!optionsEnded && (arg == "--bots" || arg.rfind("--bots=", 0) == 0)) {
      std::string sides;
      if (arg != "--bots") {
        sides = arg.substr(7);
      } else if (i + 1 < args.size()) {
        sides = args[++i];
      } else {
        error = "--bots needs the sides the computer plays, as in --bots 2,3";
        return {};
      }
      error = parseBotSides(sides, line.bots);
      if (!error.empty()) return {};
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
