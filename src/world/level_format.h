// The bytes of a level file, shared by the game's level reader, the level
// compiler and the editor: records of four 32-bit signed little-endian values
// (type, x, y, owner), then levelReserved and levelArtSet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace dedaru {

inline constexpr long long kLevelRecordBytes = 16;
inline constexpr long long kLevelTrailerBytes = 8;
// Limits of a level that no real level comes near (the default level holds
// 396 records, 5 background layers and at most 2 objects in one 48-px cell;
// benchmark worlds of many copies of it side by side stay inside too).
// A hostile level beyond them would slow every frame to a crawl or fill the
// memory, so it is refused with the limit named instead.
inline constexpr long long kMaxLevelRecords = 32768;
// The largest level file: the most records and the trailer.
inline constexpr long long kLargestLevelFile = kMaxLevelRecords * kLevelRecordBytes + kLevelTrailerBytes;
inline constexpr int kMaxBackgroundLayers = 256;
inline constexpr int kMaxObjectsInCell = 64;
inline constexpr int kLevelCell = 48;

// One record as the file holds it: full 32-bit values (the game keeps the low 16 bits).
struct LevelRecord {
  std::int32_t type = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t owner = 0;
  bool operator==(const LevelRecord&) const = default;
};

struct LevelContents {
  std::vector<LevelRecord> records;
  std::int32_t levelReserved = 0;
  std::int32_t levelArtSet = 0;
};

// Every reason a level is refused comes in two forms: in English (the
// functions named ...Problem) for standard error and the tools, whose lines
// scripts and tests read, and in the player's language (shown...Problem) for
// the window's notices and boxes. Both are empty for a level that passes.

// Why a file of `length` bytes cannot hold N >= 1 records and the trailer; empty if it can.
std::string levelLengthProblem(long long length);
std::string shownLevelLengthProblem(long long length);
// A unit is a pair: a creature right before its body. A level may place whole
// pairs (training targets, say); a half would break every rule that steps from
// one to the other.
inline constexpr int kCreatureType = 500;
inline constexpr int kBodyType = 97;
// Why record `index` (from 0) of `type`, after a record of `previousType`
// (anything for the first), breaks a pair; empty if it does not. The reason
// names the creature (record index - 1) when `previousType` is one, else this record.
std::string unitPairProblem(int previousType, int type, long long index);
std::string shownUnitPairProblem(int previousType, int type, long long index);
// Why a level of `count` records whose last has `lastType` ends in half a unit.
std::string unitPairEndProblem(int lastType, long long count);
std::string shownUnitPairEndProblem(int lastType, long long count);

// Counts a level's records, its background layers and the objects in each
// 48-px cell, one record at a time, on the 16-bit values the game keeps.
// The game's reader refuses a level with the first limit it names; the editor
// checks its writes and its placements with it, and the level compiler each
// record of a source, so neither ever makes such a level.
class LevelLimits {
 public:
  // Why one more record would cross a limit of a level; empty if it fits.
  std::string problemOfAdding(int type, int x, int y) const;
  std::string shownProblemOfAdding(int type, int x, int y) const;
  // Counts the record; problem() keeps the first limit crossed.
  void add(int type, int x, int y);
  const std::string& problem() const { return problem_; }
  const std::string& shownProblem() const { return shownProblem_; }

 private:
  enum class Limit { None, Records, Layers, Cell };
  Limit limitOfAdding(int type, int x, int y) const;
  static std::int64_t cellKey(int x, int y);

  long long records_ = 0;
  int layers_ = 0;
  std::unordered_map<std::int64_t, int> cells_;
  std::string problem_;
  std::string shownProblem_;
};

// The counts of `records` (the low 16 bits of each value, as the game loads them).
LevelLimits levelLimitsOf(const std::vector<LevelRecord>& records);

// Records only, without the two trailing values (the editor's record writers).
std::vector<std::uint8_t> encodeLevelRecords(const std::vector<LevelRecord>& records);
// A playable level file: the records, then levelReserved and levelArtSet.
std::vector<std::uint8_t> encodeLevel(const LevelContents& level);

// Every whole record the bytes hold, and the trailer when it is there; never
// fails. `lengthProblem` says why the game would refuse a file of this length.
struct DecodedLevel {
  LevelContents contents;
  std::string lengthProblem;
  std::string shownLengthProblem;  // the same in the player's words
};
DecodedLevel decodeLevel(std::span<const std::uint8_t> bytes);

// Reads a whole file of at most `limit` bytes; empty string, or the reason it
// cannot (and in `shown`, when given, the reason in the player's words).
std::string readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                          long long limit = kLargestLevelFile, std::string* shown = nullptr);
// Saves `bytes` as `path` the careful way (world/file_saving.h): never half a
// file, through a symbolic link, keeping the mode, owner and hard links.
// Empty string, or the reason.
std::string writeFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace dedaru
