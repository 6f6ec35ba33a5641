// The command line of dedaru: no arguments plays the game folder's own level,
// one argument plays that level file instead; `--bots` gives sides to the
// computer; --replay watches a recording.
#pragma once

#include <string>
#include <vector>

#include "bots/bot_setup.h"

namespace dedaru {

struct CommandLine {
  std::string levelFile;  // empty: the game folder's "Tur/1.txt" (or, replaying, the recording's)
  BotSetup bots;          // --bots: the sides the computer plays
  std::string replay;     // --replay FILE: watch a recording instead of playing
  std::string finalDump;  // --final-dump FILE: the state dump after the last pass
  bool help = false;
  bool version = false;  // --version: print the release and commit, play nothing
};

// Parses argv[1..]. On a mistake `error` holds the reason and the result is empty.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kCommandLineHelp;

}  // namespace dedaru
