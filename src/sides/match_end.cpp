// The end of a match: once only one side still has a living creature it has
// won, once none has the match is drawn. The rules go on as before (the
// winner may still walk and shoot); a banner over the picture says how the
// match ended until the window closes.
#include <string>

#include "platform/translation.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kBannerBoard = 1010;
constexpr int kBannerTop = 40;  // under the statistics, clear of the turn banner and the level-up board
constexpr int kTextTop = kBannerTop + 30;
constexpr int kTransparentText = 1;
constexpr std::uint32_t kGold = rgb(255, 200, 100);

}  // namespace

void decideWinner(Game& game) {
  if (game.winner != 0) return;
  int sidesInPlay = 0;  // sides with a creature, dead or alive
  int sidesAlive = 0;
  int survivor = 0;
  for (const Side& side : game.sides) {
    bool present = false;
    bool alive = false;
    for (const WorldObject& o : game.world) {
      if (o.type != type::kCreature || o.owner != side.id) continue;
      present = true;
      if (o.lifeState != kDeadState) alive = true;
    }
    if (present) ++sidesInPlay;
    if (alive) {
      ++sidesAlive;
      survivor = side.id;
    }
  }
  // A side playing alone (a test scene, a level with one spawn) has nobody to beat.
  if (sidesInPlay < 2 || sidesAlive > 1) return;
  game.winner = sidesAlive == 1 ? survivor : kDrawnMatch;
}

void drawWinnerBanner(const Game& game, Platform& p) {
  if (game.winner == 0) return;
  const int w = game.screenWidth;
  p.drawSprite(kBannerBoard, w / 2 - 98, kBannerTop);
  p.beginScreenDrawing();
  p.setDrawMode(kTransparentText);
  const Side* side = game.winner == kDrawnMatch ? nullptr : game.findSide(game.winner);
  if (side == nullptr) {
    const std::string draw = tr("Ничья");
    p.drawText(w / 2 - p.textWidth(draw) / 2, kTextTop, draw, kGold);
  } else {
    const std::string victory = tr("Победа: ");
    const int lead = p.textWidth(victory);
    const int x = w / 2 - (lead + p.textWidth(side->name)) / 2;
    p.drawText(x, kTextTop, victory, kGold);
    p.drawText(x + lead, kTextTop, side->name, static_cast<std::uint32_t>(side->colour));
  }
  p.endScreenDrawing();
}

}  // namespace dedaru
