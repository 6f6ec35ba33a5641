// What the host keeps of each other machine in the match.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "net/session.h"

namespace dedaru::net {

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
  Clock::time_point goneSince{};
  bool replaced = false;  // its sides are played at the host until it returns
};

}  // namespace dedaru::net
