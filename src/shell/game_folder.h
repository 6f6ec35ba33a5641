// Where the game finds its asset folders and level.
#pragma once

#include <filesystem>

namespace dedaru {

// The working directory when it holds asset folders, else the installed data
// folder, else the executable's own folder (falling back to the working directory).
std::filesystem::path findGameFolder();

}  // namespace dedaru
