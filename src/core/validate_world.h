// The invariants of a running game, checked between frames: the unit pairs,
// the lists' cursors, and the counts the turn cycle relies on. The sanitized
// build runs it after every frame of the main loop and the level fuzz test
// after every frame it plays.
#pragma once

#include <string>

#include "core/game.h"

namespace dedaru {

// What is broken, one problem a line; empty when everything holds.
std::string validateWorld(const Game& game);

// After a frame: with DEDARU_VALIDATE_WORLD set (the sanitized build), a
// broken invariant is written to standard error and the process aborts, so
// the fault shows at the frame that made it. Does nothing otherwise.
void checkWorldAfterFrame(const Game& game);

}  // namespace dedaru
