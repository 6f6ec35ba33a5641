// A 64-bit hash of the game state: every field the state dump writes, save the
// two that read the wall clock (frameStartTicks, frameTimeMs), which differ
// from machine to machine in a network match while the game stays the same,
// and quitFlag, this machine's own decision to leave.
// Two machines whose hashes agree after a pass hold the same state.
#pragma once

#include <cstdint>

#include "core/game.h"

namespace dedaru {

std::uint64_t stateHash(const Game& game);

}  // namespace dedaru
