// Sounds of the game: Ogg Vorbis files decoded once into 16-bit stereo at the
// output rate, and the mixer that plays them (looping, restarting or
// overlapping) into the audio device's buffer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dedaru {

inline constexpr int kDefaultSoundRate = 44100;
// Sound files above this size are not read: twenty minutes of music, the
// longest sound kept, fit in far less.
inline constexpr std::int64_t kMaxSoundFileBytes = std::int64_t{64} << 20;

// Interleaved stereo samples (left, right, left, ...).
struct SoundData {
  int rate = kDefaultSoundRate;
  std::vector<std::int16_t> samples;
  std::size_t frames() const { return samples.size() / 2; }
};

// Decodes an Ogg Vorbis file (or bytes in memory) into stereo at `rate`;
// nullptr for a missing, empty, broken or oversized file, and for anything
// that is not a regular file (a folder, a FIFO, a device).
std::shared_ptr<const SoundData> decodeOggFile(const std::string& path, int rate);
std::shared_ptr<const SoundData> decodeOggMemory(const std::uint8_t* bytes, std::size_t size, int rate);

// Plays decoded sounds by id. Thread-safe: the game calls play() while the
// audio thread calls mix().
class SoundMixer {
 public:
  // Puts a sound under an id (nullptr empties it); voices of the old sound stop.
  void setSound(int id, std::shared_ptr<const SoundData> sound);
  // Flag bit 0 loops; bit 1 lets the sound overlap its own earlier playing,
  // without it a sound still playing restarts.
  void play(int id, int flags);
  void stopAll();
  // Fills `frames` stereo frames with the mix of every voice.
  void mix(std::int16_t* out, int frames);
  int voiceCount() const;

  // At most this many voices play at once; the oldest one-shot gives way.
  static constexpr std::size_t kMaxVoices = 32;

 private:
  struct Voice {
    int id;
    std::shared_ptr<const SoundData> sound;
    std::size_t frame;
    bool loop;
  };
  mutable std::mutex mutex_;
  std::map<int, std::shared_ptr<const SoundData>> sounds_;
  std::vector<Voice> voices_;
  std::vector<std::int32_t> accumulator_;
};

}  // namespace dedaru
