// The host's comparison of state hashes: every machine hashes the state after
// each pass, and once every machine expected for a pass has told its hash the
// arbiter decides. When they differ, the machine named is the one that left
// the majority's state (with three or more machines), else the one that left
// the arbiter's own (machine 0: the host or the server).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "net/message.h"

namespace dedaru::net {

struct Verdict {
  int pass = 0;
  int machine = 0;
};

class Arbiter {
 public:
  // Passes older than this behind the newest are forgotten undecided (a
  // machine that never tells its hashes holds no memory).
  static constexpr int kWindow = 8192;

  // Machine `machine` hashes every pass from `fromPass` on.
  void expect(int machine, int fromPass);
  // It left: it is no longer waited for.
  void forget(int machine);
  void record(int machine, int pass, std::uint64_t hash);
  // The first mismatch decided so far.
  const std::optional<Verdict>& verdict() const { return verdict_; }
  // The highest pass every expected machine has agreed on.
  int agreedUpTo() const { return agreed_; }

 private:
  void decide();
  bool expected(int machine, int pass) const;

  std::array<int, kMachines> from_{-1, -1, -1, -1, -1, -1, -1, -1};
  std::map<int, std::array<std::optional<std::uint64_t>, kMachines>> table_;
  std::optional<Verdict> verdict_;
  int agreed_ = 0;
};

}  // namespace dedaru::net
