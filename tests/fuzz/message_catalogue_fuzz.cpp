// The message catalogue reader on any bytes: either a catalogue whose texts
// lie inside the file or a reason, never a read outside it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/message_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const dedaru::MessageCatalogue catalogue =
      dedaru::MessageCatalogue::fromBytes(std::vector<std::uint8_t>(data, data + size), error);
  if (!error.empty() && catalogue.size() != 0) __builtin_trap();
  // A found translation is a whole C string inside the kept bytes.
  for (const char* original : {"Да", "Нет", "Передать ход? "})
    if (const char* translated = catalogue.find(original)) (void)std::strlen(translated);
  return 0;
}
