// What the sound costs the audio thread: one second of the looping music mixed
// in the device's 1024-frame blocks, decoded from its Ogg Vorbis bytes as it
// plays, next to the same second mixed from decoded 16-bit samples.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/sound.h"

namespace dedaru {
namespace {

constexpr int kBlock = 1024;
constexpr int kId = 5;

std::shared_ptr<const std::vector<std::uint8_t>> musicBytes() {
  std::ifstream in(std::string(DEDARU_RUN_DIR) + "/music/111.ogg", std::ios::binary);
  auto bytes =
      std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return bytes->empty() ? nullptr : bytes;
}

void mixOneSecond(SoundMixer& mixer, std::vector<std::int16_t>& out) {
  for (int done = 0; done < kDefaultSoundRate; done += kBlock) mixer.mix(out.data(), kBlock);
  benchmark::DoNotOptimize(out.data());
}

void BM_MusicSecondStreamed(benchmark::State& state) {
  auto bytes = musicBytes();
  if (bytes == nullptr) return state.SkipWithError("no music/111.ogg in the run folder");
  SoundMixer mixer;
  mixer.setStreamed(kId, bytes, kDefaultSoundRate);
  mixer.play(kId, 1);
  std::vector<std::int16_t> out(kBlock * 2);
  for (auto _ : state) mixOneSecond(mixer, out);
}
BENCHMARK(BM_MusicSecondStreamed)->Unit(benchmark::kMicrosecond);

void BM_MusicSecondDecoded(benchmark::State& state) {
  auto bytes = musicBytes();
  if (bytes == nullptr) return state.SkipWithError("no music/111.ogg in the run folder");
  SoundMixer mixer;
  mixer.setSound(kId, decodeOggMemory(bytes->data(), bytes->size(), kDefaultSoundRate));
  mixer.play(kId, 1);
  std::vector<std::int16_t> out(kBlock * 2);
  for (auto _ : state) mixOneSecond(mixer, out);
}
BENCHMARK(BM_MusicSecondDecoded)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dedaru
