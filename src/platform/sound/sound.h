// Sounds of the game: Ogg Vorbis files decoded once into 16-bit stereo at the
// output rate, or, for long ones (the music), kept compressed and decoded as
// they play; and the mixer that plays them (looping, restarting or
// overlapping) into the audio device's buffer.
#pragma once

#include <cstdint>
#include <future>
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

// Length in seconds of the Ogg Vorbis stream in `bytes`, read from its
// headers and pages without decoding; -1 when it is not a playable stream.
double oggSeconds(const std::uint8_t* bytes, std::size_t size);

// Sounds longer than this are played from their compressed bytes.
inline constexpr double kStreamedSoundSeconds = 10.0;

// One playing of an Ogg Vorbis stream held in memory, decoded block by block
// and resampled (linear interpolation) to the output rate.
class OggStream {
 public:
  // nullptr when the bytes hold no playable stream.
  static std::unique_ptr<OggStream> open(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int rate);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Adds up to `frames` stereo frames into `to` (left, right, ...); at the end
  // of the data a loop goes on from its start. Returns the frames added, fewer
  // than asked only when the sound is over or its data breaks off.
  std::size_t mixInto(std::int32_t* to, std::size_t frames, bool loop);
  // Back to the first frame; false when the stream cannot seek there.
  bool restart();

 private:
  struct Decoder;
  OggStream() = default;
  bool decodeMore(bool loop);

  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::unique_ptr<Decoder> decoder_;
  int rate_ = kDefaultSoundRate;
  std::vector<float> buffer_;  // decoded stereo frames at the stream's own rate
  double position_ = 0;        // in frames of buffer_
  double step_ = 1;            // stream frames per output frame
  bool ended_ = false;
  bool justRewound_ = false;
};

// Plays decoded sounds by id. Thread-safe: the game calls play() while the
// audio thread calls mix().
class SoundMixer {
 public:
  // Puts a sound under an id (nullptr empties it); voices of the old sound stop.
  void setSound(int id, std::shared_ptr<const SoundData> sound);
  // Puts a sound kept as Ogg Vorbis bytes under an id: each playing decodes
  // it at `rate` as it goes.
  void setStreamed(int id, std::shared_ptr<const std::vector<std::uint8_t>> ogg, int rate);
  // Flag bit 0 loops; bit 1 lets the sound overlap its own earlier playing,
  // without it a sound still playing restarts.
  void play(int id, int flags);
  void stopAll();
  // Loudness in percent (0..100) of the looping voices (the music) and of
  // the others (the effects); both 100 at first.
  void setVolumes(int musicPercent, int effectsPercent);
  // Fills `frames` stereo frames with the mix of every voice.
  void mix(std::int16_t* out, int frames);
  int voiceCount() const;

  // At most this many voices play at once; the oldest one-shot gives way.
  static constexpr std::size_t kMaxVoices = 32;

 private:
  struct Stored {
    std::shared_ptr<const SoundData> sound;
    std::shared_ptr<const std::vector<std::uint8_t>> ogg;  // streamed instead
    int rate = kDefaultSoundRate;
  };
  struct Voice {
    int id;
    std::shared_ptr<const SoundData> sound;
    std::size_t frame;
    bool loop;
    std::unique_ptr<OggStream> stream = nullptr;  // a streamed sound's decoder
    bool over = false;
  };
  bool finished(const Voice& v) const { return v.stream != nullptr ? v.over : !v.loop && v.frame >= v.sound->frames(); }
  mutable std::mutex mutex_;
  std::map<int, Stored> sounds_;
  std::vector<Voice> voices_;
  std::vector<std::int32_t> accumulator_;
  std::vector<std::int32_t> musicAccumulator_;
  int musicPercent_ = 100;
  int effectsPercent_ = 100;
};

// Loads sounds into a mixer without holding up start-up: a long sound is kept
// compressed and decoded as it plays; a short one is decoded on a worker
// thread, and its first playing waits for that decoding to finish.
class SoundLoader {
 public:
  explicit SoundLoader(SoundMixer& mixer, double streamAboveSeconds = kStreamedSoundSeconds);
  ~SoundLoader();
  SoundLoader(const SoundLoader&) = delete;
  SoundLoader& operator=(const SoundLoader&) = delete;

  // False (and the id emptied) for a missing, oversized or unplayable file.
  bool load(int id, const std::string& path, int rate);
  void play(int id, int flags);
  // Waits for every decoding still running.
  void finish();

 private:
  void settle(int id);

  SoundMixer& mixer_;
  double streamAboveSeconds_;
  std::map<int, std::future<std::shared_ptr<const SoundData>>> decoding_;
};

}  // namespace dedaru
