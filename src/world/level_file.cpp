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

namespace {

constexpr long long kRecordBytes = 16;
constexpr long long kTrailerBytes = 8;

std::string bytes(long long n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Why a file of `length` bytes cannot hold N >= 1 records and the trailer; empty if it can.
std::string lengthProblem(long long length) {
  if (length < 0) return "its length cannot be read";
  if (length == 0) return "the file is empty";
  if (length < kRecordBytes + kTrailerBytes || (length - kTrailerBytes) % kRecordBytes != 0)
    return "the file is " + bytes(length) + " long, not 16 x N + 8 bytes with at least one object record";
  if ((length - kTrailerBytes) / kRecordBytes > kMaxLevelRecords)
    return "the file holds " + std::to_string((length - kTrailerBytes) / kRecordBytes) + " object records, more than " +
           std::to_string(kMaxLevelRecords);
  return {};
}

}  // namespace

LevelRefusal loadLevel(Game& game) {
  ObjectList<WorldObject>& world = game.world;
  world.clear();

  std::error_code error;
  const bool existed = std::filesystem::exists(kLevelFile, error);
  GameFile file;
  errno = 0;
  if (!file.open(kLevelFile)) {
    const int cause = errno;
    if (!existed) return {"the file is missing and cannot be created"};
    return {std::string("the file cannot be read") +
            (cause != 0 ? std::string(" (") + std::strerror(cause) + ")" : "")};
  }
  // Opening creates a missing file, as the reader always has; say so.
  if (!existed) return {"the file was missing (it has now been created empty)"};

  // Checked before reading, so the record loop can neither overrun the file nor run for ever.
  const long long length = file.length();
  if (std::string problem = lengthProblem(length); !problem.empty()) return {problem};

  long long remaining = length - kTrailerBytes;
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
    // A unit is a pair: a creature right before its body. A level may place
    // whole pairs (training targets, say); a half would break every rule that
    // steps from one to the other.
    const bool afterCreature = record > 0 && previousType == type::kCreature;
    if (afterCreature && object.type != type::kBody)
      return {"object record " + std::to_string(record - 1) +
              " (counting from 0) is a creature (type 500) not followed by its body (type 97)"};
    if (object.type == type::kBody && !afterCreature)
      return {"object record " + std::to_string(record) +
              " (counting from 0) is a body (type 97) without its creature (type 500) right before it"};
    previousType = object.type;
    remaining -= kRecordBytes;
    ++record;
  } while (remaining != 0);
  if (previousType == type::kCreature)
    return {"object record " + std::to_string(record - 1) +
            " (counting from 0), the last, is a creature (type 500) whose body (type 97) would lie past the end of the "
            "file"};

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
