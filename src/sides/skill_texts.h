// The names and level lines of the seven skills, as the description box shows them.
#pragma once

#include <array>
#include <string_view>

namespace dedaru {

inline constexpr int kFirstSkill = 1100;
inline constexpr int kSkillCount = 7;

struct SkillTexts {
  std::string_view name;
  std::array<std::string_view, 3> levels;  // what levels 1, 2 and 3 give
};

// The texts of a skill id 1100..1106; nullptr for any other id.
const SkillTexts* skillTexts(int skillId);

}  // namespace dedaru
