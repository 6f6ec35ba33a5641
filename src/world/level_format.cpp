/*
 * Turns level bytes into records and back, and judges whether a level's length, creature and body
 * pairs and counts are acceptable. Each verdict is reached once, in a small helper that returns an
 * enum or a bool, and the English text and the player's text are both built from it, so the two
 * cannot disagree about the fault. LevelLimits is the only part that keeps state between calls:
 * records go into it one at a time, and each is judged against those counted before it. Decoding
 * leans on the length check to decide whether a trailer is present. Opening, reading and replacing
 * files is left to SafeFile and saveFile.
 */
#include "world/level_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/records.h"
#include "platform/files/safe_file.h"
#include "platform/translation.h"
#include "world/file_saving.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

std::string bytesText(long long n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Low byte first, whatever the machine's own order: 500 (0x1F4) becomes F4 01 00 00. The shifts
// work on the unsigned copy, so a negative value gives its two's complement bytes.
void putInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

// The inverse of putInt32. There is no bounds check: the caller must make sure that offset + 4
// does not pass the end. Each byte is widened to unsigned before the shift, so a top byte of 0x80
// or more does not overflow a signed int.
std::int32_t int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

std::string tooManyRecords(long long count) {
  return "the file holds " + std::to_string(count) + " object records, more than the limit of " +
         std::to_string(kMaxLevelRecords);
}

// Layers are drawn across the whole screen: they count by level, not by cell.
bool isBackgroundLayer(int type) {
  const ExtraPass pass = objectType(type).extraPass;
  return pass == ExtraPass::kFarLayer || pass == ExtraPass::kNearLayer;
}

// Rounds down, not towards zero, so every cell is 48 px wide on both sides of the origin: -1 and
// -48 give cell -1, -49 gives -2. Plain division would put everything from -47 to 47 into cell 0.
int floorCell(int v) { return v >= 0 ? v / kLevelCell : -((-v + kLevelCell - 1) / kLevelCell); }

}  // namespace

namespace {

enum class LengthFault { None, Unknown, Empty, NotLevelLength, TooManyRecords };

LengthFault lengthFault(long long length) {
  if (length < 0) return LengthFault::Unknown;
  if (length == 0) return LengthFault::Empty;
  // The minimum of 24 bytes needs its own test: a bare 8-byte trailer leaves remainder 0 and would
  // otherwise pass with no records. 40 bytes pass as two records, while 30 fail because 22 is not
  // a multiple of 16.
  if (length < kLevelRecordBytes + kLevelTrailerBytes || (length - kLevelTrailerBytes) % kLevelRecordBytes != 0)
    return LengthFault::NotLevelLength;
  if ((length - kLevelTrailerBytes) / kLevelRecordBytes > kMaxLevelRecords) return LengthFault::TooManyRecords;
  return LengthFault::None;
}

std::string shownTooManyRecords(long long count) {
  return tr("объектов в уровне:") + (" " + std::to_string(count) + ", ") + tr("а можно не больше") + " " +
         std::to_string(kMaxLevelRecords);
}

}  // namespace

std::string levelLengthProblem(long long length) {
  switch (lengthFault(length)) {
    case LengthFault::None:
      return {};
    case LengthFault::Unknown:
      return "its length cannot be read";
    case LengthFault::Empty:
      return "the file is empty";
    case LengthFault::NotLevelLength:
      return "the file is " + bytesText(length) + " long, not 16 x N + 8 bytes with at least one object record";
    case LengthFault::TooManyRecords:
      return tooManyRecords((length - kLevelTrailerBytes) / kLevelRecordBytes);
  }
  return {};
}

std::string shownLevelLengthProblem(long long length) {
  switch (lengthFault(length)) {
    case LengthFault::None:
      return {};
    case LengthFault::Unknown:
      return tr("длину файла не узнать");
    case LengthFault::Empty:
      return tr("файл пуст");
    case LengthFault::NotLevelLength:
      return tr("это не файл уровня: длина файла в байтах —") + (" " + std::to_string(length) + ", ") +
             tr("а у уровня она 16 × N + 8");
    case LengthFault::TooManyRecords:
      return shownTooManyRecords((length - kLevelTrailerBytes) / kLevelRecordBytes);
  }
  return {};
}

// The column fills the high 32 bits and the row the low 32. The row goes through uint32_t so that
// a negative one does not spread its sign bits over the column: (50, -1) is column 1, row -1 and
// gives 0x1FFFFFFFF.
std::int64_t LevelLimits::cellKey(int x, int y) {
  return (static_cast<std::int64_t>(floorCell(x)) << 32) ^ static_cast<std::uint32_t>(floorCell(y));
}

// Judges the record as if it were already counted, so a limit itself is still allowed: the 64th
// object fits in a cell and the 65th does not. The record limit wins over the others, and a
// background layer never meets the cell limit. The lookup uses find, so asking creates no empty
// cell.
LevelLimits::Limit LevelLimits::limitOfAdding(int type, int x, int y) const {
  if (records_ + 1 > kMaxLevelRecords) return Limit::Records;
  if (isBackgroundLayer(type)) return layers_ + 1 > kMaxBackgroundLayers ? Limit::Layers : Limit::None;
  const auto found = cells_.find(cellKey(x, y));
  return (found == cells_.end() ? 0 : found->second) + 1 > kMaxObjectsInCell ? Limit::Cell : Limit::None;
}

std::string LevelLimits::problemOfAdding(int type, int x, int y) const {
  switch (limitOfAdding(type, x, y)) {
    case Limit::None:
      return {};
    case Limit::Records:
      return tooManyRecords(records_ + 1);
    case Limit::Layers:
      return "the level has more than " + std::to_string(kMaxBackgroundLayers) +
             " background layers, the limit of a level";
    case Limit::Cell:
      // Names the cell by its lowest corner in pixels, not by the object's own position: x = -1 is
      // reported as -48.
      return "the 48-px cell at (" + std::to_string(floorCell(x) * kLevelCell) + ", " +
             std::to_string(floorCell(y) * kLevelCell) + ") holds more than " + std::to_string(kMaxObjectsInCell) +
             " objects, the limit of a level";
  }
  return {};
}

std::string LevelLimits::shownProblemOfAdding(int type, int x, int y) const {
  switch (limitOfAdding(type, x, y)) {
    case Limit::None:
      return {};
    case Limit::Records:
      return shownTooManyRecords(records_ + 1);
    case Limit::Layers:
      return tr("слоёв фона больше, чем можно в уровне:") + (" " + std::to_string(kMaxBackgroundLayers));
    case Limit::Cell:
      return tr("в клетке") +
             (" (" + std::to_string(floorCell(x) * kLevelCell) + ", " + std::to_string(floorCell(y) * kLevelCell) +
              ") ") +
             tr("объектов больше, чем можно:") + " " + std::to_string(kMaxObjectsInCell);
  }
  return {};
}

void LevelLimits::add(int type, int x, int y) {
  // Counting goes on past the first limit crossed, so a level opened beyond one
  // still answers for every other cell.
  if (problem_.empty() && limitOfAdding(type, x, y) != Limit::None) {
    // Both texts are made before the counters below move, because they too ask about one record
    // more. With 32768 records counted, the refused one is reported as 32769; after the increment
    // it would be one too many.
    problem_ = problemOfAdding(type, x, y);
    shownProblem_ = shownProblemOfAdding(type, x, y);
  }
  ++records_;
  if (isBackgroundLayer(type))
    ++layers_;
  else
    ++cells_[cellKey(x, y)];
}

LevelLimits levelLimitsOf(const std::vector<LevelRecord>& records) {
  LevelLimits limits;
  for (const LevelRecord& r : records) limits.add(low16(r.type), low16(r.x), low16(r.y));
  return limits;
}

namespace {

enum class PairFault { None, CreatureWithoutBody, BodyWithoutCreature };

// For the first record previousType is ignored. A creature is judged only when the next record
// arrives: 500 then 500 blames the first one, and 97 then 97 blames the second. A creature at the
// very end is therefore not caught here but by endsInHalfAUnit, which has to be asked after the
// last record.
PairFault pairFault(int previousType, int type, long long index) {
  const bool afterCreature = index > 0 && previousType == kCreatureType;
  if (afterCreature && type != kBodyType) return PairFault::CreatureWithoutBody;
  if (type == kBodyType && !afterCreature) return PairFault::BodyWithoutCreature;
  return PairFault::None;
}

bool endsInHalfAUnit(int lastType, long long count) { return count != 0 && lastType == kCreatureType; }

// Half a unit, in the player's words: which record (counting from 1, as a
// player counts) and what is missing.
std::string shownHalfUnit(long long record, const char* what) {
  return tr("объект") + (" " + std::to_string(record + 1) + " ") + what;
}

}  // namespace

std::string unitPairProblem(int previousType, int type, long long index) {
  switch (pairFault(previousType, type, index)) {
    case PairFault::None:
      return {};
    case PairFault::CreatureWithoutBody:
      return "object record " + std::to_string(index - 1) +
             " (counting from 0) is a creature (type 500) not followed by its body (type 97)";
    case PairFault::BodyWithoutCreature:
      return "object record " + std::to_string(index) +
             " (counting from 0) is a body (type 97) without its creature (type 500) right before it";
  }
  return {};
}

std::string shownUnitPairProblem(int previousType, int type, long long index) {
  switch (pairFault(previousType, type, index)) {
    case PairFault::None:
      return {};
    case PairFault::CreatureWithoutBody:
      return shownHalfUnit(index - 1, tr("— существо (тип 500), за которым нет его тела (тип 97)"));
    case PairFault::BodyWithoutCreature:
      return shownHalfUnit(index, tr("— тело (тип 97) без своего существа (тип 500) перед ним"));
  }
  return {};
}

std::string unitPairEndProblem(int lastType, long long count) {
  if (!endsInHalfAUnit(lastType, count)) return {};
  return "object record " + std::to_string(count - 1) +
         " (counting from 0), the last, is a creature (type 500) whose body (type 97) would lie past the end of the "
         "file";
}

std::string shownUnitPairEndProblem(int lastType, long long count) {
  if (!endsInHalfAUnit(lastType, count)) return {};
  return shownHalfUnit(count - 1, tr("— последнее существо (тип 500), а его тела (тип 97) в файле нет"));
}

std::vector<std::uint8_t> encodeLevelRecords(const std::vector<LevelRecord>& records) {
  std::vector<std::uint8_t> out;
  out.reserve(records.size() * kLevelRecordBytes);
  for (const LevelRecord& r : records) {
    putInt32(out, r.type);
    putInt32(out, r.x);
    putInt32(out, r.y);
    putInt32(out, r.owner);
  }
  return out;
}

// The order of the two trailing values must match the offsets decodeLevel reads. Nothing is
// checked here: an empty record list gives 8 bytes, a length that levelLengthProblem refuses.
std::vector<std::uint8_t> encodeLevel(const LevelContents& level) {
  std::vector<std::uint8_t> out = encodeLevelRecords(level.records);
  putInt32(out, level.levelReserved);
  putInt32(out, level.levelArtSet);
  return out;
}

DecodedLevel decodeLevel(std::span<const std::uint8_t> bytes) {
  DecodedLevel decoded;
  const auto length = static_cast<long long>(bytes.size());
  decoded.lengthProblem = levelLengthProblem(length);
  decoded.shownLengthProblem = shownLevelLengthProblem(length);
  // A well-formed file ends in the trailer; any other keeps every whole record it holds.
  const bool whole = decoded.lengthProblem.empty();
  // 40 bytes are whole: 32 bytes of records, then the trailer at 32 and 36. 45 bytes are not: two
  // records are kept, the last 13 bytes are dropped and the trailer values stay 0. A file with too
  // many records also counts as not whole, so it yields its first 32768 records and no trailer.
  const long long recordBytes = whole ? length - kLevelTrailerBytes : length;
  const long long count = std::min(recordBytes / kLevelRecordBytes, kMaxLevelRecords);
  decoded.contents.records.reserve(static_cast<std::size_t>(count));
  for (long long k = 0; k < count; ++k) {
    const auto at = static_cast<std::size_t>(k * kLevelRecordBytes);
    decoded.contents.records.push_back(
        {int32At(bytes, at), int32At(bytes, at + 4), int32At(bytes, at + 8), int32At(bytes, at + 12)});
  }
  if (whole) {
    decoded.contents.levelReserved = int32At(bytes, static_cast<std::size_t>(length - 8));
    decoded.contents.levelArtSet = int32At(bytes, static_cast<std::size_t>(length - 4));
  }
  return decoded;
}

std::string readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, long long limit,
                          std::string* shown) {
  // Cleared first, so a failed open does not leave the caller with bytes from an earlier read.
  // `shown` is written only on failure and keeps its old text on success.
  bytes.clear();
  const SafeFile file = SafeFile::open(path.string(), limit);
  if (!file.isOpen()) {
    if (shown != nullptr) *shown = shownProblem(file.problem(), file.error(), limit);
    return describeProblem(file.problem(), file.error(), limit);
  }
  if (!file.readAll(bytes)) {
    bytes.clear();
    if (shown != nullptr) *shown = tr("файл не прочесть до конца");
    return "the file could not be read to its end";
  }
  return {};
}

// A problem found by the inspection, such as a folder in the file's place, comes back as the
// reason before anything is written. Only the reason is passed on: a caller that must know about a
// changed owner or a write in place has to call saveFile itself.
std::string writeFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  return saveFile(inspectSaveTarget(path), bytes).problem;
}

}  // namespace dedaru
