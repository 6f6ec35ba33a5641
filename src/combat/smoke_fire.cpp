#include "combat/combat.h"

namespace dedaru {

void smokeFireStep(Game&) {}

}  // namespace dedaru
