// Any bytes as a PNG: decoded or refused, never a crash or a leak.
#include <cstddef>
#include <cstdint>

#include "platform/images/image_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dedaru::DecodedImage image;
  if (dedaru::decodePng(data, size, image) &&
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    __builtin_trap();
  return 0;
}
