#include "shell/command_line.h"

namespace dedaru {

const char* const kCommandLineHelp =
    "Usage: dedaru [--replay FILE] [--final-dump FILE]\n"
    "\n"
    "Without options the game starts with its own level, and the match is\n"
    "recorded in $XDG_DATA_HOME/dedaru/replays (~/.local/share/dedaru/replays).\n"
    "\n"
    "  --replay FILE      watch a recording in the window: Space pauses and resumes,\n"
    "                     Right steps one frame while paused, + and - change the\n"
    "                     speed (1/4x to 8x), Esc leaves\n"
    "  --final-dump FILE  when the game ends, write its whole state as one line of\n"
    "                     JSON to FILE (also asked for by DEDARU_FINAL_DUMP=FILE)\n"
    "  --help             this text\n";

CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a file name";
        return;
      }
      out = args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--replay") {
      value(line.replay);
    } else if (arg == "--final-dump") {
      value(line.finalDump);
    } else {
      error = "unknown argument \"" + arg + "\"";
    }
    if (!error.empty()) return line;
  }
  return line;
}

}  // namespace dedaru
