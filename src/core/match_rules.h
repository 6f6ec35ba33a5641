// The optional rules a match can be set up with. Both are off by default, and
// off the match is the one the rules describe. Like the seats they are chosen
// by the shell before the match and carried by its recording; no dump holds
// them, so the default match dumps as it always has.
#pragma once

#include <array>
#include <string>

namespace dedaru {

// The longest side name the setup takes, in characters.
inline constexpr std::size_t kLongestSideName = 20;

struct MatchRules {
  int turnFrameLimit = 0;       // frames a side's turn may run once begun; 0: no limit
  bool ownSpawnBlocks = false;  // no two sides start on the same spawn block
  // Names the setup gave the sides 1..3 ([0] unused); empty keeps a side's own.
  // A renamed side is side-record state: that match's dump shows its name.
  std::array<std::string, 4> sideNames;

  // The turn clock: the frames the current side's turn has run, and whose turn it counts.
  int turnFrames = 0;
  int turnSide = 0;
};

}  // namespace dedaru
