// The level compiler: reads the readable level source (a character grid on
// the 48-px cell plus exact object lines) and produces the records of the
// binary level file in source order.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dedaru::levelc {

inline constexpr int kCell = 48;

// One record of the level file: four 32-bit values, plus the source line it
// came from (for messages and the picture, never written).
struct LevelRecord {
  std::int32_t type = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t owner = 0;
  int line = 0;
};

// Placement advice the game does not enforce (a floor block left of x = 48,
// a spawn block with no floor under it, an unpaired portal ...): the level
// is written all the same, and the advice is shown as "FILE:LINE: warning:".
struct LevelWarning {
  int line = 0;
  std::string reason;
};

struct CompiledLevel {
  std::vector<LevelRecord> records;
  std::vector<LevelWarning> warnings;
  std::int32_t levelReserved = 0;
  std::int32_t levelArtSet = 0;
};

// A refused source: "FILE:LINE: reason".
class LevelError : public std::runtime_error {
 public:
  LevelError(std::string file, int line, std::string reason);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  int line_;
  std::string reason_;
};

// Parses and checks a level source; throws LevelError on the first fault.
CompiledLevel compileLevel(std::string_view source, const std::string& fileName);

// The level file's bytes: 16 bytes per record, then levelReserved and
// levelArtSet, all 32-bit signed little-endian.
std::vector<std::uint8_t> encodeLevel(const CompiledLevel& level);

// Types that get one floor marker at their own position at preparation.
bool isSingleMarkerBlock(int type);

}  // namespace dedaru::levelc
