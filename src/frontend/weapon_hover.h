// The weapon panel's hover: with the pointer on a weapon icon of the side
// whose turn it is, a line over it names the weapon and its ammunition.
// Drawn by the shell over the finished frame; it reads the game and changes
// nothing in it.
#pragma once

#include "core/game.h"

namespace dedaru {

// The weapon slot 0..7 under (x, y) on a surface `height` pixels high, or -1.
int weaponSlotAt(int x, int y, int height);
void drawWeaponHover(Game& game);

}  // namespace dedaru
