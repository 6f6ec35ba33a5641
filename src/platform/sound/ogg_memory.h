// Ogg Vorbis read from bytes held in memory: the reader callbacks libvorbisfile
// needs, and the channel order that stereo is taken from.
#pragma once

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace dedaru::ogg {

struct MemorySource {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t position;
};

inline std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* m = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  const std::size_t items = std::min(count, (m->size - m->position) / size);
  std::memcpy(out, m->bytes + m->position, items * size);
  m->position += items * size;
  return items;
}

inline int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemorySource*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR)
    base = static_cast<ogg_int64_t>(m->position);
  else if (whence == SEEK_END)
    base = static_cast<ogg_int64_t>(m->size);
  else if (whence != SEEK_SET)
    return -1;
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(m->size)) return -1;
  m->position = static_cast<std::size_t>(target);
  return 0;
}

inline long tellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->position); }

inline constexpr ov_callbacks kMemoryCallbacks{readMemory, seekMemory, nullptr, tellMemory};

// The channel heard on the right. Vorbis order: mono; L R; L C R; FL FR RL RR; FL C FR ...
inline int rightChannel(int channels) { return channels == 1 ? 0 : (channels == 3 || channels >= 5) ? 2 : 1; }

}  // namespace dedaru::ogg
