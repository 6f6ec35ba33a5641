// Any bytes as a network message: refused with a reason, or a message whose
// every value is in range and which encodes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const dedaru::net::Decoded decoded = dedaru::net::decodeMessage(bytes);
  if (!decoded.error.empty()) return 0;
  const std::vector<std::uint8_t> again = dedaru::net::encodeMessage(decoded.message);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
  if (const auto* passes = std::get_if<dedaru::net::Passes>(&decoded.message)) {
    int pass = static_cast<int>(passes->first);
    for (const dedaru::net::PassInput& p : passes->passes) {
      for (const dedaru::ScriptEvent& e : p.events)
        if (e.pass < pass || e.pass > pass + 1) __builtin_trap();
      ++pass;
    }
  }
  return 0;
}
