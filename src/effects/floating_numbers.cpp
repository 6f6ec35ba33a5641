#include "effects/effects.h"

namespace dedaru {

void spawnFloatingNumber(Game&, int, int, int, int, int) {}
void floatingNumberStep(Game&) {}

}  // namespace dedaru
