// Sound files read at start-up, decoded out of the way of the first frame.
#include <system_error>

#include "platform/files/safe_file.h"
#include "platform/sound/sound.h"

namespace dedaru {

SoundLoader::SoundLoader(SoundMixer& mixer, double streamAboveSeconds)
    : mixer_(mixer), streamAboveSeconds_(streamAboveSeconds) {}

SoundLoader::~SoundLoader() { finish(); }

bool SoundLoader::load(int id, const std::string& path, int rate) {
  decoding_.erase(id);  // a load under an id in use replaces it
  auto bytes = std::make_shared<std::vector<std::uint8_t>>();
  const bool read = readRegularFile(path, kMaxSoundFileBytes, *bytes) == FileProblem::None;
  const double seconds = read ? oggSeconds(bytes->data(), bytes->size()) : -1;
  if (seconds <= 0 || rate <= 0) {
    mixer_.setSound(id, nullptr);
    return false;
  }
  if (seconds > streamAboveSeconds_) {
    mixer_.setStreamed(id, std::move(bytes), rate);
    return true;
  }
  mixer_.setSound(id, nullptr);
  auto decode = [bytes, rate] { return decodeOggMemory(bytes->data(), bytes->size(), rate); };
  try {
    decoding_[id] = std::async(std::launch::async, decode);
  } catch (const std::system_error&) {
    mixer_.setSound(id, decode());  // no thread to spare: decoded here
  }
  return true;
}

void SoundLoader::settle(int id) {
  const auto found = decoding_.find(id);
  if (found == decoding_.end()) return;
  mixer_.setSound(id, found->second.get());
  decoding_.erase(found);
}

void SoundLoader::play(int id, int flags) {
  settle(id);
  mixer_.play(id, flags);
}

void SoundLoader::finish() {
  while (!decoding_.empty()) settle(decoding_.begin()->first);
}

}  // namespace dedaru
