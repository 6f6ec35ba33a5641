// The mixer: every playing voice added into the output buffer, clipped.
#include <algorithm>

#include "platform/sound/sound.h"

namespace dedaru {

void SoundMixer::setSound(int id, std::shared_ptr<const SoundData> sound) {
  std::lock_guard lock(mutex_);
  // A voice holds its own reference to the samples, so replacing the map entry alone would leave
  // the old sound playing.
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
  // A sound without frames counts as none: a looping voice of length zero would never finish and
  // would keep its slot.
  if (sound && sound->frames() > 0) {
    sounds_[id] = Stored{std::move(sound), nullptr, kDefaultSoundRate};
  } else {
    sounds_.erase(id);
  }
}

void SoundMixer::setStreamed(int id, std::shared_ptr<const std::vector<std::uint8_t>> ogg, int rate) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
  if (ogg != nullptr && !ogg->empty() && rate > 0) {
    // Only one of the two pointers is set in an entry; play() tells a streamed sound from a
    // decoded one by `ogg`.
    sounds_[id] = Stored{nullptr, std::move(ogg), rate};
  } else {
    sounds_.erase(id);
  }
}

void SoundMixer::play(int id, int flags) {
  std::lock_guard lock(mutex_);
  const auto found = sounds_.find(id);
  if (found == sounds_.end()) return;  // an empty id plays nothing
  const bool loop = (flags & 1) != 0;
  const bool overlap = (flags & 2) != 0;
  if (!overlap) {
    // Playing again restarts the sound: one voice of it remains, at the start.
    bool restarted = false;
    // The list is rebuilt in its old order, since the search for a voice to drop below relies on
    // that order.
    std::vector<Voice> kept;
    kept.reserve(voices_.size());
    for (Voice& v : voices_) {
      if (v.id != id) {
        kept.push_back(std::move(v));
      } else if (!restarted) {
        v.frame = 0;
        v.loop = loop;
        // A stream that cannot go back to its start is marked over, and the next mix() removes it.
        if (v.stream != nullptr) v.over = !v.stream->restart();
        kept.push_back(std::move(v));
        restarted = true;
      }
    }
    voices_ = std::move(kept);
    if (restarted) return;
  }
  if (voices_.size() >= kMaxVoices) {
    // New voices go in at the back, so the first match is the one-shot longest in the list. When
    // all 32 voices loop, the new sound is dropped.
    auto oneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oneShot == voices_.end()) return;
    voices_.erase(oneShot);
  }
  Voice voice{id, found->second.sound, 0, loop};
  if (found->second.ogg != nullptr) {
    // The compressed bytes are shared, but each voice gets its own decoder, so overlapping
    // playings keep separate positions.
    voice.stream = OggStream::open(found->second.ogg, found->second.rate);
    if (voice.stream == nullptr) return;
  }
  voices_.push_back(std::move(voice));
}

void SoundMixer::stopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

int SoundMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void SoundMixer::setVolumes(int musicPercent, int effectsPercent) {
  std::lock_guard lock(mutex_);
  musicPercent_ = std::clamp(musicPercent, 0, 100);
  effectsPercent_ = std::clamp(effectsPercent, 0, 100);
}

void SoundMixer::mix(std::int16_t* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  const auto samples = static_cast<std::size_t>(frames) * 2;
  // Sums are kept in 32 bits: 32 voices at full scale reach 1,048,576, and even times 100 percent
  // that fits.
  accumulator_.assign(samples, 0);
  musicAccumulator_.assign(samples, 0);
  for (Voice& voice : voices_) {
    // The music loops; every other sound is an effect: each has its own loudness.
    std::vector<std::int32_t>& into = voice.loop ? musicAccumulator_ : accumulator_;
    if (voice.stream != nullptr) {
      if (voice.stream->mixInto(into.data(), static_cast<std::size_t>(frames), voice.loop) <
          static_cast<std::size_t>(frames))
        voice.over = true;
      continue;
    }
    const std::vector<std::int16_t>& data = voice.sound->samples;
    const std::size_t length = voice.sound->frames();
    std::size_t written = 0;
    while (written < static_cast<std::size_t>(frames) && voice.frame < length) {
      // A run ends at the buffer's end or the sound's. With 30 frames asked and a loop of 100 at
      // frame 90, the runs are 10 and then 20, leaving the voice at frame 20.
      const std::size_t run = std::min(static_cast<std::size_t>(frames) - written, length - voice.frame);
      const std::int16_t* from = data.data() + voice.frame * 2;
      std::int32_t* to = into.data() + written * 2;
      for (std::size_t i = 0; i < run * 2; ++i) to[i] += from[i];
      written += run;
      voice.frame += run;
      // A loop wraps inside the same buffer, so the join has no gap.
      if (voice.frame >= length && voice.loop) voice.frame = 0;
    }
  }
  // Voices go only after their last frames have been added above.
  std::erase_if(voices_, [this](const Voice& v) { return finished(v); });
  const bool full = musicPercent_ == 100 && effectsPercent_ == 100;
  for (std::size_t i = 0; i < samples; ++i) {
    // Effects at 10000 with 50 percent and music at 20000 with 100 percent give 25000.
    const std::int32_t sum = full ? accumulator_[i] + musicAccumulator_[i]
                                  : (accumulator_[i] * effectsPercent_ + musicAccumulator_[i] * musicPercent_) / 100;
    // Clipping waits for the total, so loud voices of opposite sign can still cancel out.
    out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum, -32768, 32767));
  }
}

}  // namespace dedaru
