// Which sides the computer plays, and how well: the `--bots` option of the
// game and of the simulator.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dedaru {

enum class BotLevel {
  None,    // a person plays the side
  Strong,  // the full computer opponent
  Easy,    // slower to aim, choosier about walking, careless with its weapon
  Walker,  // walks to a random place each turn and passes; a yardstick for the others
};

struct BotSetup {
  std::array<BotLevel, 4> level{};  // by side id 1..3; [0] unused

  bool any() const {
    for (int side = 1; side <= 3; ++side)
      if (level[static_cast<std::size_t>(side)] != BotLevel::None) return true;
    return false;
  }
  BotLevel of(int side) const {
    return side >= 1 && side <= 3 ? level[static_cast<std::size_t>(side)] : BotLevel::None;
  }
};

// Adds "2,3", "1:easy", "2,3:walker" to `setup` (the option may be given more
// than once, one level per list). Returns the reason when the text is refused.
std::string parseBotSides(std::string_view text, BotSetup& setup);

const char* botLevelName(BotLevel level);

}  // namespace dedaru
