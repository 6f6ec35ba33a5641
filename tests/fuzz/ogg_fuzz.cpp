// Any bytes as an Ogg Vorbis sound: decoded to stereo or refused.
#include <cstddef>
#include <cstdint>

#include "platform/sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sound = dedaru::decodeOggMemory(data, size, dedaru::kDefaultSoundRate);
  if (sound && (sound->samples.empty() || sound->samples.size() % 2 != 0)) __builtin_trap();
  return 0;
}
