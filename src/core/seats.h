// Who plays each side: a person at this computer, the computer opponent, or a
// player on another computer. The picture names it (the turn banner, the side
// display); the rules never read it, so it is not game state and no dump
// carries it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/translation.h"

namespace dedaru {

enum class Seat : std::uint8_t {
  Person,          // at this computer
  ComputerStrong,  // the full computer opponent
  ComputerEasy,    // the weaker computer opponent
  Remote,          // a player on another computer
};

struct Seats {
  std::array<Seat, 4> bySide{};  // by side id 1..3; [0] unused

  Seat of(int side) const { return side >= 1 && side <= 3 ? bySide[static_cast<std::size_t>(side)] : Seat::Person; }
  void set(int side, Seat seat) {
    if (side >= 1 && side <= 3) bySide[static_cast<std::size_t>(side)] = seat;
  }
};

// The words for a seat, the same on the setup panel, the turn banner, the
// board and the results, so the player reads one name for each.
inline const char* seatName(Seat seat) {
  switch (seat) {
    case Seat::Person:
      return tr("человек");
    case Seat::ComputerStrong:
      return tr("компьютер (сильный)");
    case Seat::ComputerEasy:
      return tr("компьютер (слабый)");
    case Seat::Remote:
      return tr("по сети");
  }
  return "";
}

}  // namespace dedaru
