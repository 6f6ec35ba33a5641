// What the host keeps of each other machine in the match.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "net/session.h"

namespace dedaru::net {

// The chat's rate: a few lines at once, then one every two seconds. The host
// holds every machine to it, with a little room for lines the network
// delayed and then delivered together.
inline constexpr double kChatBurst = 5.0;
inline constexpr double kChatPerSecond = 0.5;
inline constexpr double kChatBurstAtHost = kChatBurst + 3.0;

struct NetSession::Machine {
  using Clock = std::chrono::steady_clock;

  int id = 0;
  int peer = -1;
  std::string name;
  std::uint8_t sides = 0;  // the sides it plays; kept while it is gone, for its return
  bool watching = false;
  bool connected = false;
  // Its passes not yet run, by pass: only the current source's are taken.
  std::map<int, PassInput> queue;
  int ackedUpTo = 0;  // the last pass it told its hash of
  // Messages it may still send now (refilled at the flood limit's rate).
  double tokens = 0.0;
  Clock::time_point refilled{};
  bool toldOutOfTurn = false;
  // Chat lines it may still send now, as the flood limit but far slower.
  double chatTokens = 0.0;
  Clock::time_point chatRefilled{};
  bool toldChatTooFast = false;
  Clock::time_point goneSince{};
  bool replaced = false;  // its sides are played at the host until it returns
};

}  // namespace dedaru::net
