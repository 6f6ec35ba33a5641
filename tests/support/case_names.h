// Names for the cases of a parameterised test, made of their numbers, so a
// failing case reads as what it tries ("Period3Drift2") rather than its index.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace dedaru::testing {

// "Label1Label2...", each number written out, a negative one as "Minus12".
inline std::string caseName(std::initializer_list<std::pair<const char*, long long>> parts) {
  std::string name;
  for (const auto& [label, value] : parts)
    name += std::string(label) + (value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value));
  return name;
}

}  // namespace dedaru::testing
