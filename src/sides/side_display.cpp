#include "sides/sides.h"

namespace dedaru {

void sideDisplayStep(Game&) {}
void skillPanel(Game&, int, std::uint32_t) {}

}  // namespace dedaru
