/*
 * Drives a running game with pseudo-random input, restarts matches in place, and compares list
 * sizes and process memory with limits. SoakInput remembers which buttons and key it holds down,
 * so later passes can release them, and it counts how long a winner has stood. SoakMonitor takes
 * its baseline from its first check, so that check belongs after the world is prepared. It keeps
 * the first fault it meets, and its report prints the figures gathered up to then.
 */
#include "soak.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "core/validate_world.h"
#include "shell/shell.h"
#include "sides/sides.h"
#include "world/world.h"

namespace dedaru::sim {

namespace {

constexpr int kKeyEsc = 1, kKeyTab = 15, kKeyEnter = 28, kKeyShift = 42, kKeySpace = 57;
constexpr int kArrows[] = {200, 203, 205, 208};

// For keys and buttons, `b` is 1 for a press and 0 for a release; a click leaves it at 0.
ScriptEvent event(int pass, ScriptEvent::Kind kind, int a, int b = 0) {
  ScriptEvent e;
  e.pass = pass;
  e.kind = kind;
  e.a = a;
  e.b = static_cast<std::int16_t>(b);
  return e;
}

}  // namespace

// Events depend on the seed, the pause flag and the order of the random draws, so adding or moving
// a draw changes the rest of a run.
std::vector<ScriptEvent> SoakInput::eventsFor(int pass, const Game& game) {
  using Kind = ScriptEvent::Kind;
  std::vector<ScriptEvent> events;
  // Paused (by Esc, or at start-up): everything is let go and "Играть" goes
  // on with the game (a held Esc would pause it again at once).
  if (game.pausedFlag != 0) {
    if (heldKey_ != 0) events.push_back(event(pass, Kind::Key, heldKey_, 0));
    if (left_) events.push_back(event(pass, Kind::Button, kMouseLeft, 0));
    if (right_) events.push_back(event(pass, Kind::Button, kMouseRight, 0));
    heldKey_ = 0;
    left_ = right_ = false;
    // Repeated each pass until the pause flag clears; returning here uses up no random draws.
    events.push_back(event(pass, Kind::Click, kButtonPlay));
    return events;
  }
  if (chance(3)) {
    // A third of the moves go to the inventory panel (x < 340, bottom 124 px).
    const bool panel = chance(3);
    const int x = panel ? random_.randomInt(339) : random_.randomInt(799);
    // Panel rows run from 476 to 476 + 123 = 599, the bottom of a 600-row screen.
    const int y = panel ? 476 + random_.randomInt(123) : random_.randomInt(599);
    events.push_back(event(pass, Kind::Mouse, x, y));
  }
  // The left button: quick clicks (turn starts, move orders, the panel) and drags.
  if (left_ ? chance(3) : chance(12)) {
    // A press lasts about 3 passes on average and the gap between presses about 12; the right
    // button uses 20 and 40.
    left_ = !left_;
    events.push_back(event(pass, Kind::Button, kMouseLeft, left_ ? 1 : 0));
  }
  // The right button held for a while: shots, heals, built blocks.
  if (right_ ? chance(20) : chance(40)) {
    right_ = !right_;
    events.push_back(event(pass, Kind::Button, kMouseRight, right_ ? 1 : 0));
  }
  // One key at most is down, and a release and the next press never share a pass.
  if (heldKey_ != 0 && chance(6)) {
    events.push_back(event(pass, Kind::Key, heldKey_, 0));
    heldKey_ = 0;
  } else if (heldKey_ == 0 && chance(15)) {
    // Out of 100 picks, 40 give Space, 40 an arrow, 8 Tab, 7 Shift, 4 Enter and only pick 99 gives
    // Esc.
    const int pick = random_.randomInt(99);
    heldKey_ = pick < 40   ? kKeySpace
               : pick < 80 ? kArrows[random_.randomInt(3)]
               : pick < 88 ? kKeyTab
               : pick < 95 ? kKeyShift
               : pick < 99 ? kKeyEnter
                           : kKeyEsc;
    events.push_back(event(pass, Kind::Key, heldKey_, 1));
  }
  return events;
}

void SoakInput::chooseWeapons(Game& game) {
  if (!chance(300)) return;
  // Each side gets its own draw. The offset is 32 times the slot, so slot 3 is stored as 96 and
  // slot 7 as 224.
  for (Side& side : game.sides) side.selectedSlotOffset = static_cast<i16>(32 * random_.randomInt(7));
}

bool SoakInput::nextMatchDue(const Game& game) {
  // Counts calls, not passes, so call this once per pass. A call with no winner starts the count
  // again.
  decidedFor_ = game.winner != 0 ? decidedFor_ + 1 : 0;
  if (decidedFor_ < kAfterMatchPasses) return false;
  decidedFor_ = 0;
  return true;
}

bool startNextMatch(Game& game) {
  const int width = game.screenWidth, height = game.screenHeight;
  // Resets only the GameState part of the game; the screen size is carried across by hand. A
  // refusal further down therefore leaves the old match already gone.
  static_cast<GameState&>(game) = GameState{};
  game.screenWidth = width;
  game.screenHeight = height;
  startMatchState(game);
  LevelRefusal refusal = loadLevel(game);
  // Spawn points are checked only once the level has loaded, and no units are placed before both
  // pass.
  if (!refusal) refusal = checkSpawnPoints(game);
  if (refusal) return false;
  prepareWorld(game);
  spawnSides(game);
  return true;
}

std::int64_t residentKb() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  // The second field counts pages: with 4096-byte pages, 1000 pages give 4000 KB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The version test sits in its own #if because __GLIBC_PREREQ is not defined by other C libraries
// and would not parse there.
std::int64_t heapInUseKb() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#if __GLIBC_PREREQ(2, 33)
  // Chunks handed out from the arenas, and those mapped on their own.
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<std::int64_t>((heap.uordblks + heap.hblkhd) / 1024);
#endif
#endif
  return -1;
}

bool SoakMonitor::check(const Game& game, int pass) {
  // The first fault sticks: later calls fail at once and leave the figures as they were.
  if (!fault_.empty()) return false;
  const std::size_t counts[8] = {game.world.count(),     game.ambient.count(),        game.sides.count(),
                                 game.rings.count(),     game.projectiles.count(),    game.bursts.count(),
                                 game.smokeFire.count(), game.floatingNumbers.count()};
  static constexpr const char* kNames[8] = {"world",      "ambient particle", "side",           "ring spark",
                                            "projectile", "burst particle",   "smoke and fire", "floating number"};
  const std::int64_t rss = residentKb();
  const std::int64_t heap = heapInUseKb();
  // Growth is measured from these values for the whole soak, even after a new match starts.
  if (checks_++ == 0) {
    startWorld_ = counts[0];
    baseRssKb_ = rss;
    baseHeapKb_ = heap;
  }
  lastRssKb_ = rss;
  peakRssKb_ = std::max(peakRssKb_, rss);
  lastHeapKb_ = heap;
  peakHeapKb_ = std::max(peakHeapKb_, heap);
  // Maxima are updated before the tests below, so the report includes the pass that failed.
  for (int i = 0; i < 8; ++i) maxCounts_[i] = std::max(maxCounts_[i], counts[i]);

  const std::string where = "after pass " + std::to_string(pass) + ": ";
  if (std::string problems = validateWorld(game); !problems.empty()) {
    fault_ = where + problems;
    return false;
  }
  // With 5000 objects at the first check and the default limit, 25000 still pass and 25001 fail.
  if (counts[0] > startWorld_ + limits_.worldGrowth) {
    fault_ =
        where + "the world list grew to " + std::to_string(counts[0]) + " objects from " + std::to_string(startWorld_);
    return false;
  }
  // Starts at 1 because the world list has its own limit, relative to its starting size.
  for (int i = 1; i < 8; ++i)
    if (counts[i] > limits_.effectElements) {
      fault_ = where + "the " + kNames[i] + " list holds " + std::to_string(counts[i]) + " elements";
      return false;
    }
  // The limit is in MB and the readings in KB: 512 MB allows 524288 KB of growth.
  if (rss > baseRssKb_ + limits_.memoryGrowthMb * 1024) {
    fault_ = where + "resident memory grew from " + std::to_string(baseRssKb_ / 1024) + " MB to " +
             std::to_string(rss / 1024) + " MB";
    return false;
  }
  return true;
}

void SoakMonitor::report(std::FILE* out, int passes) const {
  std::fprintf(out, "soak passes: %d\nsoak checks: %d\nsoak matches: %d\n", passes, checks_, matches_);
  std::fprintf(out, "resident memory MB: first check %lld, peak %lld, last %lld\n",
               static_cast<long long>(baseRssKb_ / 1024), static_cast<long long>(peakRssKb_ / 1024),
               static_cast<long long>(lastRssKb_ / 1024));
  // A baseline of -1 means the heap could not be measured; the peak cannot show this, as it never
  // drops below 0.
  if (baseHeapKb_ < 0)
    std::fprintf(out, "heap in use KB: not measured here\n");
  else
    std::fprintf(out, "heap in use KB: first check %lld, peak %lld, last %lld\n", static_cast<long long>(baseHeapKb_),
                 static_cast<long long>(peakHeapKb_), static_cast<long long>(lastHeapKb_));
  // Each maximum is that list's own, so the figures may come from different passes.
  std::fprintf(out,
               "largest lists: world %zu (%zu at the first check), ambient %zu, sides %zu, rings %zu, projectiles %zu, "
               "bursts %zu, smoke and fire %zu, floating numbers %zu\n",
               maxCounts_[0], startWorld_, maxCounts_[1], maxCounts_[2], maxCounts_[3], maxCounts_[4], maxCounts_[5],
               maxCounts_[6], maxCounts_[7]);
  std::fprintf(out, "soak result: %s\n", fault_.empty() ? "every check held" : fault_.c_str());
}

}  // namespace dedaru::sim
