// The level-up choice hosted by the side display.
#include "sides/sides.h"

namespace dedaru {

// Not built yet: the offer of two skills comes with the experience work. Until
// then a raised `levelUpPending` shows nothing and the side display goes on.
bool levelUpBoard(Game&) { return false; }

}  // namespace dedaru

namespace dedaru {

void awardKillExperience(Game&, const Side&, int) {}

}  // namespace dedaru
