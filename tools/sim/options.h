// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bots/bot_setup.h"

namespace dedaru::sim {

// A set of passes: "all", or numbers and ranges like "0,10,20-30".
class FrameSet {
 public:
  bool contains(long long pass) const;
  bool empty() const { return !all_ && ranges_.empty(); }
  // Empty string when `text` was understood, else the reason.
  std::string parse(const std::string& text);

 private:
  bool all_ = false;
  std::vector<std::pair<long long, long long>> ranges_;
};

struct Options {
  std::string dir;              // game folder; empty: findGameFolder()
  std::string level;            // a level file to play instead of the folder's own
  std::string language = "ru";  // the interface language: "ru" or "en", never the environment's
  std::uint64_t seed = 1;
  bool seedGiven = false;
  int frames = 100;  // passes of the main loop after start-up
  bool framesGiven = false;
  std::string input;      // input script file, or a match recording
  std::string finalDump;  // the state after the last pass, one JSON line
  std::string dump;       // JSON Lines file
  FrameSet dumpFrames;
  std::string screenshotDir;
  FrameSet shotFrames;
  bool bench = false;
  bool noDraw = false;                        // every frame runs with its drawing switched off
  int soakFrames = 0;                         // --soak N: N passes of random input (0: no soak)
  int soakCheckEvery = 1000;                  // --soak-check K: check every K passes
  bool editor = false;                        // run the level editor instead of the game
  bool play = false;                          // click "Играть" at pass 1
  bool sweep = false;                         // move the camera over the level before every pass
  std::optional<std::pair<int, int>> camera;  // hold the camera here before every pass
  // (side id, weapon slot 0..7) pairs: the slot each side starts with selected,
  // for play that needs a weapon other than slot 0 while the game has no way
  // for a player to choose one.
  std::vector<std::pair<int, int>> weaponSlots;
  BotSetup bots;               // sides the computer plays
  bool endWhenWon = false;     // stop once at most one side has a living creature
  int maxTurns = -1;           // stop after this many turns; -1 no limit
  std::string matchReport;     // JSON summary of the match
  std::string recordBotInput;  // the bots' input as an input script
  bool frontEnd = false;       // the window's whole flow: setup panel, matches, results
  std::string sessionReport;   // --front-end: a JSON line per match (its setup, then its results)
  // A network match (see --help): host or join, the sides this process plays.
  bool host = false;
  std::uint16_t hostPort = 0;
  std::string join;  // HOST[:PORT]
  std::string room;  // the room at a dedaru-server
  std::uint8_t sides = 0;
  bool watch = false;
  std::string password;
  std::string name;
  int waitPlayers = 0;
  double pace = 0.0;
  int paceAfter = 0;                               // run unpaced up to this pass, then at --pace
  std::string record;                              // the match's recording, as the game writes it
  int divergeAt = -1;                              // test knob: change one field of the state after this pass
  std::vector<std::pair<int, std::string>> chats;  // (pass, text): chat lines to type and send
  std::string netReport;                           // JSON figures of the network match
  int absenceSeconds = 60;
  int netTimeoutSeconds = 30;
  int progress = 0;  // print "pass N" every this many passes (0: never)
  bool network() const { return host || !join.empty(); }
  bool help = false;
  bool version = false;
};

// Parses argv[1..]; on failure returns the reason in `error`.
Options parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kHelpText;

}  // namespace dedaru::sim
