// The whole game state as one line of JSON: every GameState variable and every
// field of every record of the eight lists, under the code's names.
#pragma once

#include <string>

#include "core/game.h"

namespace dedaru {

// {"frame":N,"state":{...},"world":[...],...} without a trailing newline.
std::string dumpState(const Game& game, long long frame);

// `text` as a JSON string literal (UTF-8; invalid bytes become U+FFFD).
std::string jsonString(const std::string& text);

}  // namespace dedaru
