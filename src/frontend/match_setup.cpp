#include "frontend/match_setup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/translation.h"
#include "world/level_format.h"

namespace fs = std::filesystem;

namespace dedaru {

MatchRules rulesOf(const MatchSetup& setup) {
  MatchRules rules;
  rules.turnFrameLimit = setup.turnSeconds * kFramesPerSecond;
  rules.ownSpawnBlocks = setup.ownSpawnBlocks;
  rules.sideNames = setup.sideNames;
  return rules;
}

BotSetup botsOf(const Seats& seats) {
  BotSetup bots;
  for (int side = 1; side <= 3; ++side) {
    const Seat seat = seats.of(side);
    bots.level[static_cast<std::size_t>(side)] = seat == Seat::ComputerStrong ? BotLevel::Strong
                                                 : seat == Seat::ComputerEasy ? BotLevel::Easy
                                                                              : BotLevel::None;
  }
  return bots;
}

Seats seatsOf(const BotSetup& bots) {
  Seats seats;
  for (int side = 1; side <= 3; ++side) {
    const BotLevel level = bots.of(side);
    seats.set(side, level == BotLevel::None   ? Seat::Person
                    : level == BotLevel::Easy ? Seat::ComputerEasy
                                              : Seat::ComputerStrong);
  }
  return seats;
}

const std::vector<Seat>& seatChoices() {
  static const std::vector<Seat> choices = {Seat::Person, Seat::ComputerStrong, Seat::ComputerEasy};
  return choices;
}

const std::vector<Seat>& networkSeatChoices() {
  static const std::vector<Seat> choices = {Seat::Person, Seat::ComputerStrong, Seat::ComputerEasy, Seat::Remote};
  return choices;
}

namespace {

// The names of the levels the game ships; any other shows its file name.
std::string shippedName(const fs::path& file, bool inTur) {
  const std::string stem = file.stem().string();
  if (inTur && file.filename() == "1.txt") return tr("Основной уровень");
  if (!inTur && stem == "canyon") return tr("Каньон");
  if (!inTur && stem == "towers") return tr("Башни");
  return stem;
}

// Whether the level reader takes the file's length: records of 16 bytes and
// the level's two trailing values. The editor's record dumps in Tur/ (records
// only) and any other file of the folder fail it, and the reader checks it
// before it reads a record, so a file that fails is never worth offering.
bool hasLevelLength(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return !error && size <= static_cast<std::uintmax_t>(kLargestLevelFile) &&
         levelLengthProblem(static_cast<long long>(size)).empty();
}

// The level files of `folder`, sorted by name.
std::vector<fs::path> levelFiles(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    if (!extension.empty() && it->path().extension() != extension) continue;
    if (hasLevelLength(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

fs::path playerLevelFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return fs::path(data) / "dedaru" / "levels";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "dedaru" / "levels";
  return {};
}

std::vector<LevelChoice> findLevels(const fs::path& gameFolder) {
  std::error_code error;
  const fs::path folder = fs::absolute(gameFolder, error);
  std::vector<LevelChoice> levels;
  std::vector<fs::path> tur = levelFiles(folder / "Tur", ".txt");
  // The game's own level always leads, also before it exists (the reader then says why it cannot play).
  const fs::path own = folder / "Tur" / "1.txt";
  std::erase(tur, own);
  levels.push_back({own, shippedName(own, true)});
  for (const fs::path& file : tur) levels.push_back({file, shippedName(file, true)});
  for (const fs::path& file : levelFiles(folder / "levels", ".txt")) levels.push_back({file, shippedName(file, false)});
  if (const fs::path mine = playerLevelFolder(); !mine.empty())
    for (const fs::path& file : levelFiles(mine, "")) levels.push_back({file, file.filename().string()});
  return levels;
}

int levelIndex(const std::vector<LevelChoice>& levels, const fs::path& file) {
  std::error_code error;
  const fs::path wanted = fs::weakly_canonical(file, error);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::error_code ignored;
    if (levels[i].file == file || fs::weakly_canonical(levels[i].file, ignored) == wanted) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace dedaru
