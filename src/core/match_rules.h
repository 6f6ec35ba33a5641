// The optional rules a match can be set up with. Both are off by default, and
// off the match is the one the rules describe. Like the seats they are chosen
// by the shell before the match and carried by its recording; no dump holds
// them, so the default match dumps as it always has.
#pragma once

namespace dedaru {

struct MatchRules {
  int turnFrameLimit = 0;       // frames a side's turn may run once begun; 0: no limit
  bool ownSpawnBlocks = false;  // no two sides start on the same spawn block

  // The turn clock: the frames the current side's turn has run, and whose turn it counts.
  int turnFrames = 0;
  int turnSide = 0;
};

}  // namespace dedaru
