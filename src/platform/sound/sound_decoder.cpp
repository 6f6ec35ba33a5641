// Ogg Vorbis to 16-bit stereo at the output rate, through libvorbisfile.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/files/safe_file.h"
#include "platform/sound/ogg_memory.h"
#include "platform/sound/sound.h"

namespace dedaru {

namespace {

// Longest sound we keep: longer (or endless, broken) streams are refused
// rather than filling memory.
constexpr std::size_t kMaxSourceFrames = std::size_t{48000} * 60 * 20;

// One stretch of the stream at one sample rate (a chained file may change it).
struct Segment {
  int rate;
  std::vector<float> stereo;
};

std::int16_t toSample(float value) {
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
  const double step = static_cast<double>(segment.rate) / rate;
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double position = static_cast<double>(i) * step;
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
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
  ogg::MemorySource source{bytes, size, 0};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, ogg::kMemoryCallbacks) != 0) return nullptr;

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
      if (link != currentLink || segments.empty() || segments.back().rate != info->rate) {
        segments.push_back(Segment{static_cast<int>(info->rate), {}});
        currentLink = link;
      }
      const int right = ogg::rightChannel(info->channels);
      auto& stereo = segments.back().stereo;
      for (long i = 0; i < got; ++i) {
        stereo.push_back(pcm[0][i]);
        stereo.push_back(pcm[right][i]);
      }
      totalFrames += static_cast<std::size_t>(got);
      if (totalFrames > kMaxSourceFrames) {
        broken = true;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    broken = true;
  }
  ov_clear(&file);
  if (broken || totalFrames == 0) return nullptr;

  try {
    auto sound = std::make_shared<SoundData>();
    sound->rate = rate;
    for (const Segment& segment : segments) appendResampled(segment, rate, sound->samples);
    if (sound->samples.empty()) return nullptr;
    return sound;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<const SoundData> decodeOggFile(const std::string& path, int rate) {
  std::vector<std::uint8_t> bytes;
  if (readRegularFile(path, kMaxSoundFileBytes, bytes) != FileProblem::None) return nullptr;
  return decodeOggMemory(bytes.data(), bytes.size(), rate);
}

}  // namespace dedaru
