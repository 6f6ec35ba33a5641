// The level reader: "Tur/1.txt" holds records of four 32-bit integers (type,
// x, y, owner) and two trailing values; every record becomes one world object.
#include <cerrno>
#include <cstring>
#include <string>

#include "core/asset_catalogue.h"
#include "platform/files/game_file.h"
#include "platform/files/safe_file.h"
#include "platform/translation.h"
#include "world/level_format.h"
#include "world/world.h"

namespace dedaru {

namespace {

// Why the file could not be opened, naming the real cause: a missing folder,
// a link, a loop, a permission, a folder or a device in the file's place.
LevelRefusal openProblem(const GameFile& file, bool mayCreate) {
  if (file.problem() == FileProblem::Missing) {
    if (!mayCreate) return {"the file is missing", tr("файла нет")};
    if (file.error() == ENOENT)
      return {"the file is missing and cannot be created: its folder \"Tur\" does not exist",
              tr("файла нет, и его не создать: нет папки \"Tur\"")};
    return {std::string("the file is missing and cannot be created (") + std::strerror(file.error()) + ")",
            tr("файла нет, и его не создать")};
  }
  if (file.problem() == FileProblem::DanglingLink)
    return {"it is a symbolic link to a missing file; only a plain missing file is created",
            tr("это символьная ссылка на несуществующий файл; создаётся только сам отсутствующий файл")};
  return {describeProblem(file.problem(), file.error(), 0), shownProblem(file.problem(), file.error(), 0)};
}

LevelRefusal cutShort() { return {"the file could not be read to its end", tr("файл не прочесть до конца")}; }

}  // namespace

LevelRefusal loadLevel(Game& game, const std::string& path) {
  ObjectList<WorldObject>& world = game.world;
  world.clear();

  // Only the game's own level file is created when missing, as the reader
  // always has; a level named on the command line must exist.
  const bool ownLevel = path == kLevelFile;
  GameFile file;
  if (!file.open(path, ownLevel)) return openProblem(file, ownLevel);
  if (file.created())
    return {"the file was missing (it has now been created empty)", tr("файла не было (теперь он создан пустым)")};

  // Checked before reading, so the record loop can neither overrun the file nor run for ever.
  const long long length = file.length();
  if (std::string problem = levelLengthProblem(length); !problem.empty())
    return {problem, shownLevelLengthProblem(length)};

  long long remaining = length - kLevelTrailerBytes;
  world.rewind();
  long long record = 0;
  int previousType = 0;
  LevelLimits limits;
  do {
    WorldObject& object = world.add();  // after the cursor: the objects keep file order
    const auto type = file.readInt32();
    const auto x = file.readInt32();
    const auto y = file.readInt32();
    const auto owner = file.readInt32();
    if (!type || !x || !y || !owner) return cutShort();
    object.type = low16(*type);
    object.x = low16(*x);
    object.y = low16(*y);
    object.owner = low16(*owner);
    if (std::string problem = unitPairProblem(previousType, object.type, record); !problem.empty())
      return {problem, shownUnitPairProblem(previousType, object.type, record)};
    limits.add(object.type, object.x, object.y);
    if (!limits.problem().empty()) return {limits.problem(), limits.shownProblem()};
    previousType = object.type;
    remaining -= kLevelRecordBytes;
    ++record;
  } while (remaining != 0);
  if (std::string problem = unitPairEndProblem(previousType, record); !problem.empty())
    return {problem, shownUnitPairEndProblem(previousType, record)};

  const auto reserved = file.readInt32();
  const auto artSet = file.readInt32();
  if (!reserved || !artSet) return cutShort();
  game.levelReserved = *reserved;
  game.levelArtSet = *artSet;
  file.close();

  if (game.levelArtSet == 0) loadLevelArtSet(game.platform);
  return {};
}

}  // namespace dedaru
