// Where the game finds its asset folders and level.
#pragma once

#include <filesystem>

namespace dedaru {

// The working directory when it holds asset folders, else the program's own
// folder (the build tree), else the data folder at its place relative to the
// program (an installed or unpacked tree), else the data folder the build was
// configured to install into, and failing all these the working directory.
std::filesystem::path findGameFolder();

}  // namespace dedaru
