#include "shell/command_line.h"

namespace dedaru {

const char* const kUsageText =
    R"(Usage: dedaru [options]

  --bots LIST[:LEVEL]  the computer plays the sides in LIST, any of 1, 2 and 3
                       (e.g. --bots 2,3); LEVEL is strong (the default) or easy.
                       Given again, it adds sides: --bots 2 --bots 3:easy
  --help               this text

Without options three people share the computer, as always.
)";

CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      line.help = true;
    } else if (name == "--bots" || name.rfind("--bots=", 0) == 0) {
      std::string value;
      if (name == "--bots") {
        if (i + 1 >= args.size()) {
          error = "--bots needs the sides the computer plays, as in --bots 2,3";
          break;
        }
        value = args[++i];
      } else {
        value = name.substr(7);
      }
      error = parseBotSides(value, line.bots);
    } else {
      error = "unknown option \"" + name + "\" (see --help)";
    }
  }
  return line;
}

}  // namespace dedaru
