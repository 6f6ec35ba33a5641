// The game's one seedable generator: every gameplay and cosmetic random number
// comes from it, so a seed and an input script replay a game exactly.
#pragma once

#include <cstdint>

namespace dedaru {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 1) { seed_(seed); }
  void seed(std::uint64_t value) { seed_(value); }
  // Uniform in 0..max inclusive; a negative max gives any 32-bit value.
  int randomInt(int max);
  std::uint64_t next64();

 private:
  void seed_(std::uint64_t value);
  std::uint64_t s_[4]{};
};

}  // namespace dedaru
