/*
 * Gathers hashes in a table sorted by pass and settles the passes from the oldest on. expect(),
 * forget() and record() call decide() after a change, since each may complete the oldest pass. The
 * first mismatch sets the verdict, and from then on nothing is recorded.
 */
#include "net/arbiter.h"

#include <vector>

namespace dedaru::net {

void Arbiter::expect(int machine, int fromPass) {
  if (machine < 0 || machine >= static_cast<int>(kMachines)) return;
  from_[static_cast<std::size_t>(machine)] = fromPass < 1 ? 1 : fromPass;
  decide();
}

void Arbiter::forget(int machine) {
  if (machine < 0 || machine >= static_cast<int>(kMachines)) return;
  from_[static_cast<std::size_t>(machine)] = -1;
  decide();
}

bool Arbiter::expected(int machine, int pass) const {
  const int from = from_[static_cast<std::size_t>(machine)];
  return from >= 1 && pass >= from;
}

void Arbiter::record(int machine, int pass, std::uint64_t hash) {
  if (verdict_ || machine < 0 || machine >= static_cast<int>(kMachines) || pass <= agreed_) return;
  if (!expected(machine, pass)) return;
  // With 10000 as the newest pass, anything below 1808 is too old.
  if (!table_.empty() && pass < table_.rbegin()->first - kWindow) return;
  table_[pass][static_cast<std::size_t>(machine)] = hash;
  while (!table_.empty() && table_.begin()->first < table_.rbegin()->first - kWindow) table_.erase(table_.begin());
  decide();
}

void Arbiter::decide() {
  while (!verdict_ && !table_.empty()) {
    const int pass = table_.begin()->first;
    const auto& hashes = table_.begin()->second;
    std::vector<int> voters;
    for (int m = 0; m < static_cast<int>(kMachines); ++m) {
      if (!expected(m, pass)) continue;
      // One missing hash also holds back all later passes, which keeps agreed_ free of gaps.
      if (!hashes[static_cast<std::size_t>(m)]) return;  // still waiting for it
      voters.push_back(m);
    }
    const auto hashOf = [&](int m) { return *hashes[static_cast<std::size_t>(m)]; };
    bool same = true;
    // When everyone who told a hash has been forgotten there are no voters, and the pass counts as
    // agreed.
    for (const int m : voters) same = same && hashOf(m) == hashOf(voters.front());
    if (!same) {
      // The reference state: a strict majority's, else the arbiter's own.
      std::optional<std::uint64_t> reference;
      for (const int m : voters) {
        int votes = 0;
        for (const int other : voters) votes += hashOf(other) == hashOf(m) ? 1 : 0;
        // Two of three is a majority (4 > 3), one of two is not (2 > 2 fails), so machine 0 then
        // decides.
        if (2 * votes > static_cast<int>(voters.size())) reference = hashOf(m);
      }
      if (!reference && hashes[0]) reference = *hashes[0];
      int named = voters.front();
      for (const int m : voters)
        if (reference && hashOf(m) != *reference) {
          named = m;
          break;
        }
      verdict_ = Verdict{pass, named};
      return;
    }
    agreed_ = pass;
    table_.erase(table_.begin());
  }
}

}  // namespace dedaru::net
