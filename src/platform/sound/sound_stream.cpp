// Long sounds (the music) kept as their Ogg Vorbis bytes and decoded while
// they play, a few thousand frames at a time, at the output rate.
#include <algorithm>
#include <cmath>
#include <new>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "platform/sound/ogg_memory.h"
#include "platform/sound/sound.h"

namespace dedaru {

namespace {

// Rounds to nearest, ties to even, as lrint does in the default rounding
// mode; the SSE conversion spares the library call on the audio thread.
std::int32_t toSample(float value) {
  const float scaled = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
#if defined(__SSE__) || defined(__x86_64__)
  return _mm_cvtss_si32(_mm_set_ss(scaled));
#else
  return static_cast<std::int32_t>(std::lrint(scaled));
#endif
}

}  // namespace

double oggSeconds(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return -1;
  ogg::MemorySource source{bytes, size, 0};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, ogg::kMemoryCallbacks) != 0) return -1;
  const vorbis_info* info = ov_info(&file, -1);
  const double seconds = info != nullptr && info->channels >= 1 && info->rate > 0 ? ov_time_total(&file, -1) : -1;
  ov_clear(&file);
  return seconds > 0 ? seconds : -1;
}

struct OggStream::Decoder {
  ogg::MemorySource source;
  OggVorbis_File file;
};

std::unique_ptr<OggStream> OggStream::open(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int rate) {
  if (bytes == nullptr || bytes->empty() || rate <= 0) return nullptr;
  std::unique_ptr<OggStream> stream(new (std::nothrow) OggStream);
  if (stream == nullptr) return nullptr;
  stream->bytes_ = std::move(bytes);
  stream->rate_ = rate;
  stream->decoder_ = std::make_unique<Decoder>();
  Decoder& d = *stream->decoder_;
  d.source = ogg::MemorySource{stream->bytes_->data(), stream->bytes_->size(), 0};
  if (ov_open_callbacks(&d.source, &d.file, nullptr, 0, ogg::kMemoryCallbacks) != 0) {
    stream->decoder_.reset();
    return nullptr;
  }
  return stream;
}

OggStream::~OggStream() {
  if (decoder_ != nullptr) ov_clear(&decoder_->file);
}

bool OggStream::restart() {
  buffer_.clear();
  position_ = 0;
  ended_ = false;
  return ov_pcm_seek(&decoder_->file, 0) == 0;
}

// Appends the next decoded block (at its own rate) to the buffer; false at
// the end of the data or where it breaks off.
bool OggStream::decodeMore(bool loop) {
  for (int attempts = 0; attempts < 64; ++attempts) {
    float** pcm = nullptr;
    int link = 0;
    const long got = ov_read_float(&decoder_->file, &pcm, 4096, &link);
    if (got == OV_HOLE) continue;  // a gap in the data: go on after it
    if (got == 0 && loop && !justRewound_) {
      // The end: a loop goes on from the first frame, so the join has no gap.
      if (ov_pcm_seek(&decoder_->file, 0) != 0) return false;
      justRewound_ = true;
      continue;
    }
    if (got <= 0) return false;
    justRewound_ = false;
    const vorbis_info* info = ov_info(&decoder_->file, link);
    if (info == nullptr || info->channels < 1 || info->rate <= 0) return false;
    step_ = static_cast<double>(info->rate) / rate_;
    const int right = ogg::rightChannel(info->channels);
    const std::size_t start = buffer_.size();
    buffer_.resize(start + static_cast<std::size_t>(got) * 2);
    float* into = buffer_.data() + start;
    for (long i = 0; i < got; ++i) {
      *into++ = pcm[0][i];
      *into++ = pcm[right][i];
    }
    return true;
  }
  return false;
}

std::size_t OggStream::mixInto(std::int32_t* to, std::size_t frames, bool loop) {
  std::size_t written = 0;
  while (written < frames && !ended_) {
    // Linear interpolation between the two decoded frames around the position.
    auto index = static_cast<std::size_t>(position_);
    const std::size_t held = buffer_.size() / 2;
    if (index + 1 >= held) {
      // Keep the frame still needed, decode the next block after it.
      const std::size_t keep = std::min(index, held);
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(keep * 2));
      position_ -= static_cast<double>(keep);
      index -= keep;
      bool more = false;
      try {
        more = decodeMore(loop);
      } catch (const std::bad_alloc&) {
        more = false;
      }
      if (!more) {
        if (index < buffer_.size() / 2) {
          // The last frame, held as it is.
          to[written * 2] += toSample(buffer_[index * 2]);
          to[written * 2 + 1] += toSample(buffer_[index * 2 + 1]);
          ++written;
        }
        ended_ = true;
        break;
      }
      continue;
    }
    const auto fraction = static_cast<float>(position_ - static_cast<double>(index));
    if (step_ == 1.0 && fraction == 0.0f) {
      // At the stream's own rate every output frame is a decoded one: the
      // run up to the look-ahead frame is added as it stands.
      const std::size_t run = std::min(frames - written, held - 1 - index);
      const float* from = buffer_.data() + index * 2;
      std::int32_t* out = to + written * 2;
      for (std::size_t i = 0; i < run * 2; ++i) out[i] += toSample(from[i]);
      written += run;
      position_ += static_cast<double>(run);
      continue;
    }
    for (std::size_t c = 0; c < 2; ++c) {
      const float a = buffer_[index * 2 + c];
      const float b = buffer_[(index + 1) * 2 + c];
      to[written * 2 + c] += toSample(a + (b - a) * fraction);
    }
    ++written;
    position_ += step_;
  }
  return written;
}

}  // namespace dedaru
