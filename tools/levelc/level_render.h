// A quick picture of a compiled level for the level designer: every record as
// a coloured box of about its picture's size, half scale, written as a PPM.
#pragma once

#include <string>

#include "level_source.h"

namespace dedaru::levelc {

// Writes the picture; false if the file cannot be written.
bool renderLevelPicture(const CompiledLevel& level, const std::string& ppmPath);

}  // namespace dedaru::levelc
