// The game shell: start-up, the main loop with its frame schedule, shutdown.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/game.h"
#include "world/world.h"

namespace dedaru {

inline constexpr std::uint32_t kSkyColour = rgb(0, 132, 255);

// Button ids of the game window.
inline constexpr int kButtonSettings = 1;  // "Настройки"
inline constexpr int kButtonChat = 2;      // "Чат"
inline constexpr int kButtonPlay = 3;      // "Играть"
inline constexpr int kButtonQuit = 4;      // "Выход"

// Called after every pass of the main loop (pass 0 is the first frame).
using PassObserver = std::function<void(Game&, int pass)>;

struct ShellOptions {
  PassObserver afterPass;  // optional
  int maxPasses = -1;      // stop (as after a close request) after this many passes; -1 no limit
  std::string levelFile;   // the level to play; empty: "Tur/1.txt" of the working directory
  std::string levelName;   // the level's name in messages, when not levelFile (a scratch copy's original)
  // Asked after every pass: true ends the passes with LoopEnd::MatchOver,
  // leaving the last picture on the surface (the results are drawn over it).
  std::function<bool(const Game&)> matchOver;
  // Draws over every finished frame before it is presented (the weapon
  // panel's hover); reads the game and changes nothing in it.
  std::function<void(Game&)> drawOver;
  // Where a level opened in the settings window goes; null: the choice is
  // not taken (the wait just ends).
  std::string* chosenLevel = nullptr;
  // The picture presented stays on the surface until the next frame begins
  // (which clears it first), so a wait between two passes can present it
  // again with a line over it (a network match's "Ждём: …").
  bool keepPicture = false;
};

// How the passes of a match ended.
enum class LoopEnd {
  Closed,       // the game window's close request (or the pass limit)
  Quit,         // "Выход", at once
  MatchOver,    // ShellOptions::matchOver said so
  LevelChosen,  // a level was opened in the settings window (ShellOptions::chosenLevel)
};

// A message box's lines are at most this many characters: the box is as wide
// as its longest line, and must fit a 1024-px screen.
inline constexpr std::size_t kMessageColumns = 64;
// The text of a message box: what happened and what to do, then the
// technical reason, each wrapped to kMessageColumns.
std::string messageText(const std::string& advice, const std::string& reason);

// Start-up, first frame, main loop and shutdown. Returns the process exit status.
int runGame(Game& game, const ShellOptions& options = {});

// The passes of the main loop, up to a close request or "Выход".
int runMainLoop(Game& game, const ShellOptions& options);
// The same passes without the shutdown after them, for a game that plays
// another match in the same window.
LoopEnd runPasses(Game& game, const ShellOptions& options);
// The same one pass at a time, for a program that runs several games side by
// side (the network server): startGame, then runMainLoopPass until it tells
// how the passes ended; then shutdownPlatform.
struct MainLoopState {
  int pass = 0;              // passes run so far
  bool surfaceClear = true;  // the first frame left the surface cleared
};
std::optional<LoopEnd> runMainLoopPass(Game& game, const ShellOptions& options, MainLoopState& loop);
// Start-up and the first frame; false when the game cannot start, with the
// exit status in `exitStatus` (the platform is then shut down).
bool startGame(Game& game, const ShellOptions& options, int& exitStatus);
// "Настройки": the file window over the game folder's levels, and the wait it
// starts (no frame runs). Its close box or Esc ends it; a double click or
// Enter on a file ends it too and returns that file's path.
std::string showSettingsWindow(Platform& p);
// Start-up steps 1 to 8 and the music: the window, its buttons, surface and
// pictures, once for all the matches played in it. False when the game must
// stop with `exitStatus` (the platform is then shut down).
bool openGameWindow(Game& game, int& exitStatus);
// A match in the window openGameWindow opened, for the game `game` (a fresh
// one on the match's platform): the initial values, the three sides and the
// level, as start-up leaves them. The refusal says why the level cannot be played.
LevelRefusal startMatchInWindow(Game& game, const std::string& levelFile);
// The GameState values start-up sets after clearing everything to zero.
void setInitialState(Game& game);
// The start of a match before its level: the initial values, every list
// empty and the three sides built.
void startMatchState(Game& game);
// The first frame, drawn once before the loop.
void firstFrame(Game& game);
// The thirteen steps of a running frame, in order.
void frameSchedule(Game& game);
// Releases the platform layers in their fixed order.
void shutdownPlatform(Game& game);

}  // namespace dedaru
