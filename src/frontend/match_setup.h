// What the setup panel chooses for a match: the level, who plays each side,
// and the optional rules (off by default, so the default match is the one the
// rules describe). The command line and the settings file fill it in.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "bots/bot_setup.h"
#include "core/match_rules.h"
#include "core/seats.h"

namespace dedaru {

// The turn time limits the setup offers, in seconds; 0 is no limit.
inline constexpr std::array<int, 4> kTurnLimits = {0, 30, 60, 90};

struct MatchSetup {
  std::string levelFile;  // a full path; empty: the game folder's own level
  Seats seats;            // everybody a person: hot-seat
  int turnSeconds = 0;    // one of kTurnLimits
  bool ownSpawnBlocks = false;
  std::array<std::string, 4> sideNames;  // by side id; empty: the side's own name
};

// The frames of a second: the game runs 35 frames a second.
inline constexpr int kFramesPerSecond = 35;
// The optional rules of a match of this setup.
MatchRules rulesOf(const MatchSetup& setup);

// The sides the computer plays, for the bots' platform.
BotSetup botsOf(const Seats& seats);
Seats seatsOf(const BotSetup& bots);

// The seats the setup steps through, in order. A new kind of player (a
// player on another computer) is one more entry here and its name in core/seats.h.
const std::vector<Seat>& seatChoices();
// The same with a player on another computer, for a network match's host.
const std::vector<Seat>& networkSeatChoices();
// Their names: seatName() in core/seats.h.

// A level the setup offers: its file and the name shown for it.
struct LevelChoice {
  std::filesystem::path file;
  std::string name;
};

// The levels a player can choose: the game folder's own (Tur/1.txt first,
// then Tur/'s other level files), the shipped arenas in the game folder's
// levels/, and the player's own in $XDG_DATA_HOME/dedaru/levels/
// (~/.local/share/dedaru/levels/). Each folder sorted by name; folders that
// do not exist give nothing. Only files of a level's length are offered (not
// the editor's record dumps Tur/tur3.txt and Tur/tur1dubl.txt, which hold
// records without the level's trailing values); Tur/1.txt always leads.
// Paths are absolute.
std::vector<LevelChoice> findLevels(const std::filesystem::path& gameFolder);
// The player's own level folder, empty when neither XDG_DATA_HOME nor HOME is set.
std::filesystem::path playerLevelFolder();
// The index of `file` in `levels`; -1 when it is not among them.
int levelIndex(const std::vector<LevelChoice>& levels, const std::filesystem::path& file);

}  // namespace dedaru
