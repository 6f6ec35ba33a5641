// What this build is: the release, from the project's one version number
// (the same text every match recording carries, so it names the game a
// recording was made with), and the commit it was built from, where the
// build knew one. The two stay apart: a recording compares releases only, so
// rebuilding at another commit never makes old recordings unplayable.
#pragma once

#include <string>
#include <string_view>

namespace dedaru {

std::string_view releaseVersion();

// The short commit name, with "-modified" when the checkout had changes; empty
// for a build from a source tarball.
std::string_view buildCommit();

// The line every program prints for --version: "PROGRAM RELEASE (commit C)\n",
// or "PROGRAM RELEASE\n" when the commit is not known.
std::string versionText(std::string_view program);

}  // namespace dedaru
