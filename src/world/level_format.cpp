#include "world/level_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/records.h"
#include "platform/files/safe_file.h"
#include "world/file_saving.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

std::string bytesText(long long n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

void putInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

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

int floorCell(int v) { return v >= 0 ? v / kLevelCell : -((-v + kLevelCell - 1) / kLevelCell); }

}  // namespace

std::string levelLengthProblem(long long length) {
  if (length < 0) return "its length cannot be read";
  if (length == 0) return "the file is empty";
  if (length < kLevelRecordBytes + kLevelTrailerBytes || (length - kLevelTrailerBytes) % kLevelRecordBytes != 0)
    return "the file is " + bytesText(length) + " long, not 16 x N + 8 bytes with at least one object record";
  if ((length - kLevelTrailerBytes) / kLevelRecordBytes > kMaxLevelRecords)
    return tooManyRecords((length - kLevelTrailerBytes) / kLevelRecordBytes);
  return {};
}

std::int64_t LevelLimits::cellKey(int x, int y) {
  return (static_cast<std::int64_t>(floorCell(x)) << 32) ^ static_cast<std::uint32_t>(floorCell(y));
}

std::string LevelLimits::problemOfAdding(int type, int x, int y) const {
  if (records_ + 1 > kMaxLevelRecords) return tooManyRecords(records_ + 1);
  if (isBackgroundLayer(type)) {
    if (layers_ + 1 > kMaxBackgroundLayers)
      return "the level has more than " + std::to_string(kMaxBackgroundLayers) +
             " background layers, the limit of a level";
    return {};
  }
  const auto found = cells_.find(cellKey(x, y));
  if ((found == cells_.end() ? 0 : found->second) + 1 > kMaxObjectsInCell)
    return "the 48-px cell at (" + std::to_string(floorCell(x) * kLevelCell) + ", " +
           std::to_string(floorCell(y) * kLevelCell) + ") holds more than " + std::to_string(kMaxObjectsInCell) +
           " objects, the limit of a level";
  return {};
}

void LevelLimits::add(int type, int x, int y) {
  // Counting goes on past the first limit crossed, so a level opened beyond one
  // still answers for every other cell.
  if (problem_.empty()) problem_ = problemOfAdding(type, x, y);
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

std::string unitPairProblem(int previousType, int type, long long index) {
  const bool afterCreature = index > 0 && previousType == kCreatureType;
  if (afterCreature && type != kBodyType)
    return "object record " + std::to_string(index - 1) +
           " (counting from 0) is a creature (type 500) not followed by its body (type 97)";
  if (type == kBodyType && !afterCreature)
    return "object record " + std::to_string(index) +
           " (counting from 0) is a body (type 97) without its creature (type 500) right before it";
  return {};
}

std::string unitPairEndProblem(int lastType, long long count) {
  if (count == 0 || lastType != kCreatureType) return {};
  return "object record " + std::to_string(count - 1) +
         " (counting from 0), the last, is a creature (type 500) whose body (type 97) would lie past the end of the "
         "file";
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
  // A well-formed file ends in the trailer; any other keeps every whole record it holds.
  const bool whole = decoded.lengthProblem.empty();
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

std::string readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, long long limit) {
  bytes.clear();
  const SafeFile file = SafeFile::open(path.string(), limit);
  if (!file.isOpen()) return describeProblem(file.problem(), file.error(), limit);
  if (!file.readAll(bytes)) {
    bytes.clear();
    return "the file could not be read to its end";
  }
  return {};
}

std::string writeFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  return saveFile(inspectSaveTarget(path), bytes).problem;
}

}  // namespace dedaru
