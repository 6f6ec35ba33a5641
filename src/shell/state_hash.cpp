#include "shell/state_hash.h"

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

namespace dedaru {

namespace {

// A word at a time: multiply and rotate (a well-mixed hash, not a secure one).
class Hasher {
 public:
  void word(std::uint64_t v) {
    h_ ^= v * 0x9e3779b97f4a7c15ull;
    h_ = std::rotl(h_, 27) * 0x94d049bb133111ebull + 0x2545f4914f6cdd1dull;
  }
  template <typename T>
  requires std::is_arithmetic_v<T>
  void put(T v) {
    if constexpr (std::is_floating_point_v<T>) {
      if constexpr (sizeof(T) == 4)
        word(std::bit_cast<std::uint32_t>(v));
      else
        word(std::bit_cast<std::uint64_t>(v));
    } else {
      word(static_cast<std::uint64_t>(v));
    }
  }
  void put(const std::string& v) {
    word(v.size());
    for (std::size_t i = 0; i < v.size(); i += 8) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, v.data() + i, std::min<std::size_t>(8, v.size() - i));
      word(chunk);
    }
  }
  template <typename T, std::size_t N>
  void put(const T (&values)[N]) {
    for (const T& v : values) put(v);
  }
  std::uint64_t value() const { return h_ ^ (h_ >> 31); }

 private:
  std::uint64_t h_ = 0x6a09e667f3bcc908ull;
};

#define DEDARU_HASH_FIELD(T, name) h.put(r.name);
#define DEDARU_HASH_ARRAY(T, name, n) DEDARU_HASH_FIELD(T, name)

void record(Hasher& h, const WorldObject& r) { DEDARU_WORLD_OBJECT_FIELDS(DEDARU_HASH_FIELD) }
void record(Hasher& h, const Side& r) { DEDARU_SIDE_FIELDS(DEDARU_HASH_FIELD, DEDARU_HASH_ARRAY) }
void record(Hasher& h, const Projectile& r) { DEDARU_PROJECTILE_FIELDS(DEDARU_HASH_FIELD) }
void record(Hasher& h, const AmbientParticle& r) { DEDARU_AMBIENT_PARTICLE_FIELDS(DEDARU_HASH_FIELD) }
void record(Hasher& h, const RingSpark& r) { DEDARU_RING_SPARK_FIELDS(DEDARU_HASH_FIELD) }
void record(Hasher& h, const BurstParticle& r) { DEDARU_BURST_PARTICLE_FIELDS(DEDARU_HASH_FIELD) }
void record(Hasher& h, const SmokeFire& r) { DEDARU_SMOKE_FIRE_FIELDS(DEDARU_HASH_FIELD) }
void record(Hasher& h, const FloatingNumber& r) { DEDARU_FLOATING_NUMBER_FIELDS(DEDARU_HASH_FIELD) }

template <typename T>
void list(Hasher& h, const ObjectList<T>& items) {
  std::uint64_t count = 0;
  for (const T& item : items) {
    record(h, item);
    ++count;
  }
  h.word(count);
}

}  // namespace

std::uint64_t stateHash(const Game& game) {
  Hasher h;
  {
    GameState r = game;
    // Read from the clock: not the same on two machines playing the same match.
    r.frameStartTicks = 0;
    r.frameTimeMs = 0;
    // Whether this machine leaves after the pass is its own business: each
    // machine of a network match ends by its own rule (its window closed, a
    // pass limit, the won match), never by the others' state.
    r.quitFlag = 0;
    DEDARU_GAME_STATE_FIELDS(DEDARU_HASH_FIELD)
  }
  list(h, game.world);
  list(h, game.ambient);
  list(h, game.sides);
  list(h, game.rings);
  list(h, game.projectiles);
  list(h, game.bursts);
  list(h, game.smokeFire);
  list(h, game.floatingNumbers);
  return h.value();
}

}  // namespace dedaru
