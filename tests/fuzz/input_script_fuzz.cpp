// Any text as a simulator input script: events in pass order, or a refusal
// naming its line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const dedaru::ScriptParseResult parsed = dedaru::parseInputScript(text);
  if (!parsed.error.empty() && parsed.error.rfind("line ", 0) != 0) __builtin_trap();
  for (std::size_t i = 1; i < parsed.events.size(); ++i)
    if (parsed.events[i].pass < parsed.events[i - 1].pass) __builtin_trap();
  return 0;
}
