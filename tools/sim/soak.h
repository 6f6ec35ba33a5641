// The soak: the game played for many frames by random input on a seed, with
// its memory, its lists and its unit pairs checked every so many frames.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless_platform.h"
#include "platform/random.h"

namespace dedaru::sim {

// Random input for one pass at a time: the pointer anywhere (often over the
// inventory panel), both buttons clicked and held, jumps, the arrows, Tab,
// Shift, Enter, now and then Esc (and "Играть" after it), and every weapon
// slot chosen in turn. Never "Настройки" or "Выход".
class SoakInput {
 public:
  explicit SoakInput(std::uint64_t seed) : random_(seed ^ 0x50A4C0FFEEull) {}
  // The events of `pass`, given the game as the previous pass left it.
  std::vector<ScriptEvent> eventsFor(int pass, const Game& game);
  // Now and then gives the sides another weapon slot for their next turn.
  void chooseWeapons(Game& game);
  // True once a match has been decided for kAfterMatchPasses passes (the
  // winner plays on meanwhile): then the next match is due.
  bool nextMatchDue(const Game& game);
  static constexpr int kAfterMatchPasses = 350;

 private:
  int chance(int outOf) { return random_.randomInt(outOf - 1) == 0; }
  RandomGenerator random_;
  bool left_ = false;
  bool right_ = false;
  int heldKey_ = 0;
  int decidedFor_ = 0;
};

// A new match on the same level, as start-up makes one (the state, the sides,
// the level, its preparation and the units), so a long soak keeps playing
// after a match is decided. False when the level is refused.
bool startNextMatch(Game& game);

// Limits a soak holds the game to: far above anything play reaches, so a
// list or the memory growing without end is caught long before it hurts.
struct SoakLimits {
  std::size_t worldGrowth = 20000;      // objects over the prepared world's count
  std::size_t effectElements = 200000;  // in each effect, shot or smoke list
  std::int64_t memoryGrowthMb = 512;    // resident memory over the first check's
};

// The figures a soak reports and the first fault it found.
class SoakMonitor {
 public:
  explicit SoakMonitor(SoakLimits limits) : limits_(limits) {}
  // Checks the game after `pass`; false (with fault() set) at the first fault.
  bool check(const Game& game, int pass);
  void report(std::FILE* out, int passes) const;
  void matchStarted() { ++matches_; }
  const std::string& fault() const { return fault_; }

 private:
  SoakLimits limits_;
  std::string fault_;
  int checks_ = 0;
  int matches_ = 1;
  std::size_t startWorld_ = 0;
  std::int64_t baseRssKb_ = 0, peakRssKb_ = 0, lastRssKb_ = 0;
  std::int64_t baseHeapKb_ = 0, peakHeapKb_ = 0, lastHeapKb_ = 0;
  std::size_t maxCounts_[8] = {};
};

// Resident memory of this process in kilobytes (0 where it cannot be read).
std::int64_t residentKb();
// The heap this process holds allocated, in kilobytes: what resident memory
// would be without the allocator's free space, so a container that keeps
// growing shows apart from a heap that only spreads. -1 where the C library
// cannot tell, or the sanitizers' allocator stands in for it.
std::int64_t heapInUseKb();

}  // namespace dedaru::sim
