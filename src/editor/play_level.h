// Starting the game on a level from the editor: `dedaru LEVEL` as its own process.
#pragma once

#include <string>

namespace dedaru::editor {

// Starts the game beside this program (or the one on PATH) on `levelFile`
// without waiting for it; empty string, or why it could not start.
std::string launchGame(const std::string& levelFile);
// Collects the games started earlier that have ended, so none stays a
// defunct process while the editor runs on; the editor calls it every pass.
// Returns how many are still running.
int reapEndedGames();

}  // namespace dedaru::editor
