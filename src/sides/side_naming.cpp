// How the picture names a side: its badge (its mark on its team colour), its
// number, who plays it (a person at this computer, the computer, a player on
// another computer) and whether it is out of the match. The turn banner and
// the side display name the side this way; the rules never read any of it.
#include <algorithm>
#include <string>

#include "core/asset_catalogue.h"
#include "core/units.h"
#include "platform/fonts/fonts.h"
#include "platform/text_layout.h"
#include "platform/translation.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kBannerBoard = 1010;
constexpr int kBadgeSize = 32;
constexpr int kTransparentText = 1;
constexpr std::uint32_t kGold = rgb(255, 200, 100);
constexpr std::uint32_t kPale = rgb(230, 230, 240);
constexpr std::uint32_t kOutRed = rgb(255, 120, 100);
constexpr std::uint32_t kBlack = rgb(0, 0, 0);

std::string sideNumber(int side) { return std::string(tr("Сторона")) + " " + std::to_string(side); }

// Who plays the side, or that it is out.
std::string seatOrOut(const Game& game, int side, bool out) {
  return out ? tr("выбыла") : seatName(game.seats.of(side));
}

int badgeOf(int side, bool out) { return side >= 1 && side <= 3 ? kFirstSideBadge + side + (out ? 3 : 0) : 0; }

// Text with a black copy one pixel right and down, readable over the world.
void shadowedText(Platform& p, int x, int y, const std::string& text, std::uint32_t colour) {
  p.drawText(x + 1, y + 1, text, kBlack);
  p.drawText(x, y, text, colour);
}

}  // namespace

bool sideIsOutFrom(const Game& game, ObjectList<WorldObject>::const_iterator first, int side) {
  for (auto it = first; it != game.world.end(); ++it)
    if (it->type == type::kCreature && it->owner == side && it->lifeState != kDeadState) return false;
  return true;
}

bool sideIsOut(const Game& game, int side) { return sideIsOutFrom(game, game.world.begin(), side); }

void drawTurnBanner(const Game& game, Platform& p, bool out) {
  const int w = game.screenWidth;
  const int h = game.screenHeight;
  const int side = game.currentSide;
  p.drawSprite(kBannerBoard, w / 2 - 98, h / 2 - 98);
  p.beginScreenDrawing();
  p.setDrawMode(kTransparentText);
  // "Ходит" and the name of every creature of the side whose turn it is; a
  // side that is out is named without it.
  for (const WorldObject& o : game.world) {
    if (o.type != type::kCreature || o.owner != side) continue;
    const int n = characterCount(o.name);
    if (out) {
      p.drawText(w / 2 - p.textWidth(o.name) / 2, h / 2 - 68, o.name, static_cast<std::uint32_t>(o.colour));
      continue;
    }
    const char* turnOf = tr("Ходит ");
    p.drawText(w / 2 - 3 * n - 28, h / 2 - 68, turnOf, kGold);
    p.drawText(afterLabel(p, w / 2 - 3 * n - 28, turnOf, w / 2 - 3 * n + 18), h / 2 - 68, o.name,
               static_cast<std::uint32_t>(o.colour));
  }
  // Under it the side's badge, its number and who plays it (or that it is out).
  const std::string number = sideNumber(side);
  const std::string seat = seatOrOut(game, side, out);
  const int width = kBadgeSize + 6 + std::max(p.textWidth(number), p.textWidth(seat));
  const int x = w / 2 - width / 2;
  p.drawText(x + kBadgeSize + 6, h / 2 - 48, number, kPale);
  p.drawText(x + kBadgeSize + 6, h / 2 - 33, seat, out ? kOutRed : kPale);
  p.endScreenDrawing();
  if (const int badge = badgeOf(side, out); badge != 0) p.drawSprite(badge, x, h / 2 - 50);
}

void drawSideTag(const Game& game, Platform& p, const Side& side, bool out) {
  const int top = game.screenHeight - 130 - kBadgeSize - 4;
  if (const int badge = badgeOf(side.id, out); badge != 0) p.drawSprite(badge, 6, top);
  p.beginScreenDrawing();
  p.setDrawMode(kTransparentText);
  const int x = 6 + kBadgeSize + 6;
  shadowedText(p, x, top + 2, side.name, static_cast<std::uint32_t>(side.colour));
  shadowedText(p, x, top + 17, sideNumber(side.id) + " · " + seatOrOut(game, side.id, out), out ? kOutRed : kPale);
  p.endScreenDrawing();
}

}  // namespace dedaru
