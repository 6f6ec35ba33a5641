// A big world for benchmarks: a level file tiled side by side, so frame costs
// can be measured on many thousands of objects without a committed level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dedaru::bigworld {

// One level record: type, x, y, owner.
struct Record {
  std::int32_t type, x, y, owner;
};

struct Level {
  std::vector<Record> records;
  std::int32_t reserved = 0;
  std::int32_t artSet = 0;
};

// Reads a binary level file (16 bytes a record, 8 trailing); false if it is not one.
bool readLevel(const std::string& path, Level& level);
bool writeLevel(const std::string& path, const Level& level);

// `copies` copies of the level side by side, each shifted right by the level's
// width (its objects' extent plus one 48-pixel cell); the file's trailing
// values are kept. Copies that would leave the 16-bit world are not made.
Level tile(const Level& level, int copies);

}  // namespace dedaru::bigworld
