// The command line of dedaru: options, and what they ask for.
#pragma once

#include <string>
#include <vector>

namespace dedaru {

struct CommandLine {
  std::string replay;     // --replay FILE: watch a recording instead of playing
  std::string finalDump;  // --final-dump FILE: the state dump after the last pass
  bool help = false;
};

// Parses argv[1..]; on failure returns the reason in `error`.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kCommandLineHelp;

}  // namespace dedaru
