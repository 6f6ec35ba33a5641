// Floating numbers: damage taken and crystals gained, rising where they happened.
#include "effects/effects.h"

namespace dedaru {

void spawnFloatingNumber(Game& game, int x, int y, int value, int sign, int direction) {
  FloatingNumber& n = game.floatingNumbers.append();
  n.x = low16(x);
  n.y = low16(y);
  n.value = low16(value);
  n.age = 0;
  n.sign = low16(sign);
  n.direction = low16(direction);
}

void floatingNumberStep(Game&) {}

}  // namespace dedaru
