/*
 * Writes the whole game as one JSON object: the frame number, the plain state fields, then the
 * object lists in a fixed order. The field-list macros are expanded with DEDARU_DUMP_FIELD, which
 * turns a field's name into its key and hands the value to the `put` overload for its type. A
 * field added to one of those lists therefore appears in the dump without a change here. Text
 * passes through jsonString, which replaces bytes that are not valid UTF-8.
 */
#include "shell/state_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace dedaru {

namespace {

void put(std::string& out, const std::string& v) { out += jsonString(v); }

// Integers as they are; floats as the shortest text that reads back as the
// same value, so a dump is identical on every run. JSON has no NaN or
// infinity, so those are written as strings.
template <typename T>
requires std::is_arithmetic_v<T>
void put(std::string& out, T v) {
  // bool has to be tested first: it is an integral type too and would come out as 1 or 0.
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(v);
  } else {
    if (std::isnan(v)) {
      out += "\"NaN\"";
      return;
    }
    if (std::isinf(v)) {
      out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
      return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars writes no terminating zero, so the end comes from `result.ptr`.
    out.append(buffer, result.ptr);
  }
}

template <typename T, std::size_t N>
void put(std::string& out, const T (&values)[N]) {
  out += '[';
  for (std::size_t i = 0; i < N; ++i) {
    if (i) out += ',';
    put(out, values[i]);
  }
  out += ']';
}

// `first` belongs to the object being written and must start true for each one. The name is not
// escaped, which is enough for C++ identifiers.
void key(std::string& out, bool& first, const char* name) {
  if (!first) out += ',';
  first = false;
  out += '"';
  out += name;
  out += "\":";
}

// Relies on `out`, `first` and `r` being in scope where the field list is expanded; T is accepted
// only to fit the list's parameters.
#define DEDARU_DUMP_FIELD(T, name) \
  key(out, first, #name);          \
  put(out, r.name);
#define DEDARU_DUMP_ARRAY(T, name, n) DEDARU_DUMP_FIELD(T, name)

void record(std::string& out, const WorldObject& r) {
  bool first = true;
  out += '{';
  DEDARU_WORLD_OBJECT_FIELDS(DEDARU_DUMP_FIELD)
  out += '}';
}
void record(std::string& out, const Side& r) {
  bool first = true;
  out += '{';
  DEDARU_SIDE_FIELDS(DEDARU_DUMP_FIELD, DEDARU_DUMP_ARRAY)
  out += '}';
}
void record(std::string& out, const Projectile& r) {
  bool first = true;
  out += '{';
  DEDARU_PROJECTILE_FIELDS(DEDARU_DUMP_FIELD)
  out += '}';
}
void record(std::string& out, const AmbientParticle& r) {
  bool first = true;
  out += '{';
  DEDARU_AMBIENT_PARTICLE_FIELDS(DEDARU_DUMP_FIELD)
  out += '}';
}
void record(std::string& out, const RingSpark& r) {
  bool first = true;
  out += '{';
  DEDARU_RING_SPARK_FIELDS(DEDARU_DUMP_FIELD)
  out += '}';
}
void record(std::string& out, const BurstParticle& r) {
  bool first = true;
  out += '{';
  DEDARU_BURST_PARTICLE_FIELDS(DEDARU_DUMP_FIELD)
  out += '}';
}
void record(std::string& out, const SmokeFire& r) {
  bool first = true;
  out += '{';
  DEDARU_SMOKE_FIRE_FIELDS(DEDARU_DUMP_FIELD)
  out += '}';
}
void record(std::string& out, const FloatingNumber& r) {
  bool first = true;
  out += '{';
  DEDARU_FLOATING_NUMBER_FIELDS(DEDARU_DUMP_FIELD)
  out += '}';
}

// Starts with a comma, so it must follow another member of the same object. An empty list gives
// "[]".
template <typename T>
void list(std::string& out, const char* name, const ObjectList<T>& items) {
  out += ",\"";
  out += name;
  out += "\":[";
  bool first = true;
  for (const T& item : items) {
    if (!first) out += ',';
    first = false;
    record(out, item);
  }
  out += ']';
}

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t utf8Length(const std::string& text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  std::size_t n;
  unsigned minimum;
  unsigned code;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, minimum = 0x80, code = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, minimum = 0x800, code = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, minimum = 0x10000, code = b & 0x07u;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // Well-formed bytes can still be invalid: E0 80 80 decodes to 0, below the three-byte minimum,
  // and ED A0 80 to the surrogate 0xD800.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    // Unsigned, since a negative char would pass the `c < 0x20` test and be escaped as a control
    // character.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = utf8Length(text, i)) {
      out.append(text, i, n);
      i += n;
    } else {
      // One U+FFFD stands for one bad byte; moving on by a single byte lets a valid sequence right
      // after it survive.
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  out += '"';
  return out;
}

std::string dumpState(const Game& game, long long frame) {
  std::string out = "{\"frame\":" + std::to_string(frame) + ",\"state\":{";
  {
    // Named `r` because the field macro reads `r.name`; the block keeps `first` to this object.
    const GameState& r = game;
    bool first = true;
    DEDARU_GAME_STATE_FIELDS(DEDARU_DUMP_FIELD)
  }
  out += '}';
  list(out, "world", game.world);
  list(out, "ambient", game.ambient);
  list(out, "sides", game.sides);
  list(out, "rings", game.rings);
  list(out, "projectiles", game.projectiles);
  list(out, "bursts", game.bursts);
  list(out, "smokeFire", game.smokeFire);
  list(out, "floatingNumbers", game.floatingNumbers);
  out += '}';
  return out;
}

}  // namespace dedaru
