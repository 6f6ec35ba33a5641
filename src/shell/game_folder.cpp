/*
 * Probes the candidate folders in order and returns the first that holds an asset folder; lookups
 * report through error codes, so an unreadable candidate is passed over.
 */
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
#ifdef DEDARU_DATA_DIR
  if (holdsAssets(DEDARU_DATA_DIR)) return DEDARU_DATA_DIR;
#endif
  // For /opt/game/bin/dedaru the folder tried first is /opt/game/share/dedaru; where the link
  // cannot be read, both tries are skipped.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // An install moved after configuring keeps its data beside the binary's folder.
    const std::filesystem::path shared = exe.parent_path().parent_path() / "share" / "dedaru";
    if (holdsAssets(shared)) return shared;
    if (holdsAssets(exe.parent_path())) return exe.parent_path();
  }
  return working;
}

}  // namespace dedaru
