/*
 * Reads and writes level files and builds wider levels by repeating one sideways. A file is a run
 * of little-endian 32-bit integers: four per record, then two closing values for the whole level.
 * readLevel and writeLevel mirror each other in that order, while tile works purely in memory.
 */
#include "big_world.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace dedaru::bigworld {

namespace {

bool readInt(std::FILE* file, std::int32_t& value) {
  unsigned char b[4];
  if (std::fread(b, 1, 4, file) != 4) return false;
  // Widened to unsigned before shifting, so a top byte of 128 or more does not overflow a signed
  // int.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                    static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  return true;
}

bool writeInt(std::FILE* file, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  return std::fwrite(b, 1, 4, file) == 4;
}

}  // namespace

bool readLevel(const std::string& path, Level& level) {
  level = Level{};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<std::int32_t> values;
  std::int32_t v = 0;
  while (values.size() < (std::size_t{1} << 24) && readInt(file, v)) values.push_back(v);
  std::fclose(file);
  // At least one record is required: 10 values give (10 - 2) / 4 = 2 records. A read stopped by
  // the 2^24 cap also fails here, since 2^24 - 2 leaves remainder 2.
  if (values.size() < 6 || (values.size() - 2) % 4 != 0) return false;
  for (std::size_t i = 0; i + 2 < values.size(); i += 4)
    level.records.push_back({values[i], values[i + 1], values[i + 2], values[i + 3]});
  level.reserved = values[values.size() - 2];
  level.artSet = values.back();
  return true;
}

bool writeLevel(const std::string& path, const Level& level) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = true;
  for (const Record& r : level.records)
    ok = ok && writeInt(file, r.type) && writeInt(file, r.x) && writeInt(file, r.y) && writeInt(file, r.owner);
  ok = ok && writeInt(file, level.reserved) && writeInt(file, level.artSet);
  // Closing comes first in the test so the file is closed even after a failed write, and a failed
  // final flush counts as failure.
  return std::fclose(file) == 0 && ok;
}

Level tile(const Level& level, int copies) {
  Level out;
  out.reserved = level.reserved;
  out.artSet = level.artSet;
  if (level.records.empty()) return out;
  std::int32_t low = std::numeric_limits<std::int32_t>::max(), high = std::numeric_limits<std::int32_t>::min();
  for (const Record& r : level.records) low = std::min(low, r.x), high = std::max(high, r.x);
  // The 48 separates copies: with x from 0 to 432 the width is 480, so the second copy starts 48
  // past the first one's last record.
  const std::int64_t width = static_cast<std::int64_t>(high) - low + 48;
  for (int copy = 0; copy < copies; ++copy) {
    const std::int64_t shift = width * copy;
    // Stops before a copy whose rightmost record would pass 32767, so only whole copies are added,
    // possibly fewer than requested.
    if (high + shift > std::numeric_limits<std::int16_t>::max()) break;
    for (Record r : level.records) {
      r.x = static_cast<std::int32_t>(r.x + shift);
      out.records.push_back(r);
    }
  }
  return out;
}

}  // namespace dedaru::bigworld
