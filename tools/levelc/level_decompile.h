// The way back from a binary level to its readable source, so a level made in
// the editor can be kept as text under levels/ and compiled again.
#pragma once

#include <string>

#include "world/level_format.h"

namespace dedaru::levelc {

// The source of `level`: one `object` line per record in file order, then
// `reserved` and `artset`. Compiling it gives the same bytes. A level the
// compiler's design checks would refuse (a spring on the plain grid, a value
// out of their ranges) starts with `checks off` and a comment saying why. A
// level the game refuses (beyond a limit of LevelLimits, or holding half a
// unit) does not compile back under any directive; its text says why, so it
// can be mended there.
std::string decompileLevel(const LevelContents& level, const std::string& levelName);

}  // namespace dedaru::levelc
