// The command line of dedaru: no arguments plays the game folder's own level,
// one argument plays that level file instead; `--bots` gives sides to the
// computer.
#pragma once

#include <string>
#include <vector>

#include "bots/bot_setup.h"

namespace dedaru {

struct CommandLine {
  std::string levelFile;  // empty: the game folder's "Tur/1.txt"
  BotSetup bots;          // --bots: the sides the computer plays
  bool help = false;
};

// Parses argv[1..]. On a mistake `error` holds the reason and the result is empty.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kCommandLineHelp;

}  // namespace dedaru
