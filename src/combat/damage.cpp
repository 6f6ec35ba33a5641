#include "combat/combat.h"

namespace dedaru {

void explodeBarrel(Game& game) { game.world.erase(); }

}  // namespace dedaru
