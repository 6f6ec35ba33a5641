// The level reader: "Tur/1.txt" holds records of four 32-bit integers (type,
// x, y, owner) and two trailing values; every record becomes one world object.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/asset_catalogue.h"
#include "platform/game_file.h"
#include "world/world.h"

namespace dedaru {

LevelRefusal loadLevel(Game& game, const std::string& path) {
  ObjectList<WorldObject>& world = game.world;
  world.clear();

  std::error_code error;
  const bool existed = std::filesystem::exists(path, error);
  if (!existed && path != kLevelFile) return {"the file is missing"};
  GameFile file;
  errno = 0;
  if (!file.open(path)) {
    const int cause = errno;
    if (!existed) return {"the file is missing and cannot be created"};
    return {std::string("the file cannot be read") +
            (cause != 0 ? std::string(" (") + std::strerror(cause) + ")" : "")};
  }
  // Opening creates a missing file, as the reader always has; say so.
  if (!existed) return {"the file was missing (it has now been created empty)"};

  // Checked before reading, so the record loop can neither overrun the file nor run for ever.
  const long long length = file.length();
  if (std::string problem = levelLengthProblem(length); !problem.empty()) return {problem};

  long long remaining = length - kLevelTrailerBytes;
  world.rewind();
  long long record = 0;
  int previousType = 0;
  do {
    WorldObject& object = world.add();  // after the cursor: the objects keep file order
    const auto type = file.readInt32();
    const auto x = file.readInt32();
    const auto y = file.readInt32();
    const auto owner = file.readInt32();
    if (!type || !x || !y || !owner) return {"the file could not be read to its end"};
    object.type = low16(*type);
    object.x = low16(*x);
    object.y = low16(*y);
    object.owner = low16(*owner);
    if (std::string problem = unitPairProblem(previousType, object.type, record); !problem.empty()) return {problem};
    previousType = object.type;
    remaining -= kLevelRecordBytes;
    ++record;
  } while (remaining != 0);
  if (std::string problem = unitPairEndProblem(previousType, record); !problem.empty()) return {problem};

  const auto reserved = file.readInt32();
  const auto artSet = file.readInt32();
  if (!reserved || !artSet) return {"the file could not be read to its end"};
  game.levelReserved = *reserved;
  game.levelArtSet = *artSet;
  file.close();

  if (game.levelArtSet == 0) loadLevelArtSet(game.platform);
  return {};
}

}  // namespace dedaru
