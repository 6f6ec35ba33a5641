// The command line of dedaru: no arguments plays the game folder's own level,
// one argument plays that level file instead; `--bots` gives sides to the
// computer; --replay watches a recording.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bots/bot_setup.h"

namespace dedaru {

struct CommandLine {
  std::string levelFile;  // empty: the game folder's "Tur/1.txt" (or, replaying, the recording's)
  BotSetup bots;          // --bots: the sides the computer plays
  std::string replay;     // --replay FILE: watch a recording instead of playing
  std::string finalDump;  // --final-dump FILE: the state dump after the last pass
  // A network match: --host [PORT] listens (port 0 lets the system pick one),
  // --join HOST[:PORT] joins one, as a player or (--watch) a spectator.
  bool host = false;
  std::uint16_t hostPort = 0;  // set by parseCommandLine to the default port
  std::string join;            // HOST[:PORT]
  std::string room;            // --room NAME: the match to join at a dedaru-server
  bool watch = false;
  std::uint8_t sides = 0;  // --sides LIST: bit s for side s; 0 the default
  std::string password;    // --password WORD
  std::string name;        // --name NAME: this machine's name in the match
  bool help = false;
  bool version = false;  // --version: print the release and commit, play nothing
};

// Parses argv[1..]. On a mistake `error` holds the reason and the result is empty.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kCommandLineHelp;

}  // namespace dedaru
