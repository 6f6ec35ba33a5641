// The command line of `dedaru`.
#pragma once

#include <string>
#include <vector>

#include "bots/bot_setup.h"

namespace dedaru {

struct CommandLine {
  BotSetup bots;  // --bots: the sides the computer plays
  bool help = false;
};

// Parses argv[1..]; on failure `error` holds the reason.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsageText;

}  // namespace dedaru
