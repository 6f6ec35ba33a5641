#include "platform/random.h"

namespace dedaru {

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::seed_(std::uint64_t value) {
  for (auto& word : s_) word = splitMix(value);
}

// xoshiro256**: fast, well distributed and identical on every machine.
std::uint64_t RandomGenerator::next64() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int RandomGenerator::randomInt(int max) {
  if (max < 0) return static_cast<int>(static_cast<std::uint32_t>(next64() >> 32));
  const std::uint64_t range = static_cast<std::uint64_t>(max) + 1;
  // Multiply-shift maps 32 random bits onto 0..max without modulo bias worth noting.
  return static_cast<int>(((next64() >> 32) * range) >> 32);
}

}  // namespace dedaru
