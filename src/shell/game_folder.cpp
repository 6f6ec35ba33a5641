#include "shell/game_folder.h"

#include <system_error>

namespace dedaru {

namespace {
bool holdsAssets(const std::filesystem::path& folder) {
  std::error_code error;
  for (const char* name : {"gfx", "sprite", "weapon", "harak", "fon", "music"})
    if (std::filesystem::is_directory(folder / name, error)) return true;
  return false;
}
}  // namespace

std::filesystem::path findGameFolder() {
  std::error_code error;
  const std::filesystem::path working = std::filesystem::current_path(error);
  if (holdsAssets(working)) return working;
  // Beside the program first: the build tree holds the programs and the game
  // folder in one place, and an installed tree keeps its data at the same
  // place relative to its programs wherever it stands (an unpacked package,
  // a prefix moved after building).
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path programs = exe.parent_path();
    if (holdsAssets(programs)) return programs;
#ifdef DEDARU_DATA_FROM_PROGRAMS
    const std::filesystem::path installed = (programs / DEDARU_DATA_FROM_PROGRAMS).lexically_normal();
    if (holdsAssets(installed)) return installed;
#endif
  }
#ifdef DEDARU_DATA_DIR
  if (holdsAssets(DEDARU_DATA_DIR)) return DEDARU_DATA_DIR;
#endif
  return working;
}

}  // namespace dedaru
