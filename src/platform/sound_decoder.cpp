// Ogg Vorbis to 16-bit stereo at the output rate, through libvorbisfile.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/safe_file.h"
#include "platform/sound.h"

namespace dedaru {

namespace {

// Longest sound we keep: longer (or endless, broken) streams are refused
// rather than filling memory.
constexpr std::size_t kMaxSourceFrames = std::size_t{48000} * 60 * 20;

// A read cursor over bytes it does not own; `position` stays within 0..size, which the subtraction
// in readMemory() relies on.
struct MemorySource {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t position;
};

std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* m = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  // Only whole items are handed over, as fread does: with 10 bytes left and items of 4, two items
  // (8 bytes) are copied. Zero items tells the library that the data has ended.
  const std::size_t items = std::min(count, (m->size - m->position) / size);
  std::memcpy(out, m->bytes + m->position, items * size);
  m->position += items * size;
  return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemorySource*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR)
    base = static_cast<ogg_int64_t>(m->position);
  else if (whence == SEEK_END)
    base = static_cast<ogg_int64_t>(m->size);
  else if (whence != SEEK_SET)
    return -1;
  const ogg_int64_t target = base + offset;
  // The end itself is a valid target. A refused seek leaves the position as it was.
  if (target < 0 || target > static_cast<ogg_int64_t>(m->size)) return -1;
  m->position = static_cast<std::size_t>(target);
  return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->position); }

// One stretch of the stream at one sample rate (a chained file may change it).
struct Segment {
  int rate;
  std::vector<float> stereo;
};

std::int16_t toSample(float value) {
  // Full scale is 32767 on both sides, so -1.0 becomes -32767. Clamping first keeps decoded peaks
  // beyond 1.0 from wrapping around in the 16-bit cast.
  const float scaled = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
  return static_cast<std::int16_t>(std::lrint(scaled));
}

// Linear interpolation from the segment's rate to `rate`.
void appendResampled(const Segment& segment, int rate, std::vector<std::int16_t>& out) {
  const std::size_t frames = segment.stereo.size() / 2;
  if (frames == 0) return;
  if (segment.rate == rate) {
    for (float v : segment.stereo) out.push_back(toSample(v));
    return;
  }
  // Source frames per output frame: from 22050 to 44100 the step is 0.5, so 100 frames become 200.
  const double step = static_cast<double>(segment.rate) / rate;
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
  for (std::size_t i = 0; i < outFrames; ++i) {
    // Computed afresh from `i`, so rounding errors do not add up over a long sound. At step 0.5,
    // output frame 3 lies at 1.5, halfway between source frames 1 and 2.
    const double position = static_cast<double>(i) * step;
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    // The last source frame has no successor and is blended with itself.
    const std::size_t nextIndex = std::min(index + 1, frames - 1);
    for (int c = 0; c < 2; ++c) {
      const float a = segment.stereo[index * 2 + c];
      const float b = segment.stereo[nextIndex * 2 + c];
      out.push_back(toSample(a + (b - a) * fraction));
    }
  }
}

}  // namespace

std::shared_ptr<const SoundData> decodeOggMemory(const std::uint8_t* bytes, std::size_t size, int rate) {
  if (bytes == nullptr || size == 0 || rate <= 0) return nullptr;
  MemorySource source{bytes, size, 0};
  // No close callback: the bytes belong to the caller, and ov_clear() has only the decoder's own
  // state to free.
  const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return nullptr;

  std::vector<Segment> segments;
  std::size_t totalFrames = 0;
  bool broken = false;
  int currentLink = -1;
  // Memory running out while decoding refuses the sound, like a broken file;
  // the stream is closed either way.
  try {
    for (;;) {
      float** pcm = nullptr;
      int link = 0;
      // `got` counts frames per channel, 4096 at most. The library owns the `pcm` buffers and
      // reuses them, so the samples are copied out before the next read.
      const long got = ov_read_float(&file, &pcm, 4096, &link);
      if (got == 0) break;
      if (got == OV_HOLE) continue;  // a gap in the data: go on after it
      if (got < 0) {
        broken = true;
        break;
      }
      const vorbis_info* info = ov_info(&file, link);
      if (info == nullptr || info->channels < 1 || info->rate <= 0) {
        broken = true;
        break;
      }
      // Each segment holds a single rate, because appendResampled() applies one step to the whole
      // of it.
      if (link != currentLink || segments.empty() || segments.back().rate != info->rate) {
        segments.push_back(Segment{static_cast<int>(info->rate), {}});
        currentLink = link;
      }
      // Left comes from channel 0 and right from the channel picked below; mono feeds both sides,
      // and further channels are left out.
      const int channels = info->channels;
      // Vorbis order: mono; L R; L C R; FL FR RL RR; FL C FR ...
      const int right = channels == 1 ? 0 : (channels == 3 || channels >= 5) ? 2 : 1;
      auto& stereo = segments.back().stereo;
      for (long i = 0; i < got; ++i) {
        stereo.push_back(pcm[0][i]);
        stereo.push_back(pcm[right][i]);
      }
      totalFrames += static_cast<std::size_t>(got);
      // Checked after each block, so the limit is overshot by one block at most before the sound
      // is refused.
      if (totalFrames > kMaxSourceFrames) {
        broken = true;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    broken = true;
  }
  // Errors in the loop break out instead of returning, so that this call is reached on each path
  // after a successful open.
  ov_clear(&file);
  if (broken || totalFrames == 0) return nullptr;

  try {
    auto sound = std::make_shared<SoundData>();
    sound->rate = rate;
    for (const Segment& segment : segments) appendResampled(segment, rate, sound->samples);
    // A very short sound can shrink to nothing: one frame at 96000 resampled to 44100 gives 0
    // output frames.
    if (sound->samples.empty()) return nullptr;
    return sound;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<const SoundData> decodeOggFile(const std::string& path, int rate) {
  std::vector<std::uint8_t> bytes;
  // The size limit applies to the compressed file; the decoded length has its own limit in
  // decodeOggMemory().
  if (readRegularFile(path, kMaxSoundFileBytes, bytes) != FileProblem::None) return nullptr;
  return decodeOggMemory(bytes.data(), bytes.size(), rate);
}

}  // namespace dedaru
