// The inventory panel over the side display's board.
#include "sides/sides.h"

namespace dedaru {

// Not built yet: the panel's highlights, weapon selection, artifact drops and
// pass-turn button come with the artifacts work. Until then the board only shows.
void inventoryPanelStep(Game&) {}

}  // namespace dedaru

namespace dedaru {

void deathDrop(Game&, Side&, WorldObject&) {}

}  // namespace dedaru
