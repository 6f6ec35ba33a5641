// Any text as a level source for the level compiler: compiled and encoded, or
// refused with a LevelError; any other exception is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  try {
    const dedaru::levelc::CompiledLevel level = dedaru::levelc::compileLevel(source, "fuzz.lvl");
    if (dedaru::levelc::encodeLevel(level).size() != level.records.size() * 16 + 8) __builtin_trap();
  } catch (const dedaru::levelc::LevelError&) {
  }
  return 0;
}
