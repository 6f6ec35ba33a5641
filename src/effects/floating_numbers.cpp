// Floating numbers: damage taken and crystals gained, rising where they happened.
#include <string>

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

namespace {

constexpr int kLoss = 0;
constexpr int kGain = 1;
constexpr int kLifetime = 60;  // frames

struct Drift {
  int dx;
  int dy;
};
// The extra drift of each direction on top of the rise of 1 px a frame.
constexpr Drift kDrifts[10] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}, {2, 0}, {-2, 0}, {2, -1}, {2, -1}, {0, 0}};

void drawNumber(const Game& game, Platform& screen, const FloatingNumber& n) {
  screen.beginScreenDrawing();
  screen.setDrawMode(1);
  screen.setFont(0);
  const int sx = n.x + game.cameraX;
  const int sy = n.y + game.cameraY;
  if (n.sign == kGain) screen.drawText(sx, sy, "+ " + std::to_string(n.value), rgb(255, 255, 255));
  if (n.sign == kLoss) screen.drawText(sx, sy, "- " + std::to_string(n.value), rgb(255, 20, 0));
  screen.endScreenDrawing();
}

}  // namespace

void floatingNumberStep(Game& game) {
  ObjectList<FloatingNumber>& list = game.floatingNumbers;
  list.rewind();
  while (list.next()) {
    FloatingNumber& n = list.current();
    if (n.value <= 0) continue;  // kept, but never shown, moved or aged
    if (game.drawing) drawNumber(game, game.platform, n);
    const Drift d = n.direction >= 0 && n.direction < 10 ? kDrifts[n.direction] : Drift{0, 0};
    n.x = low16(n.x + d.dx);
    n.y = low16(n.y - 1 + d.dy);
    n.age = low16(n.age + 1);
    if (n.age >= kLifetime) list.erase();  // the walk goes on with the next one
  }
}

}  // namespace dedaru
