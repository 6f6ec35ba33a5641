/*
 * Finds the weapon slot under the pointer, builds a line from the weapon's name and the side's
 * ammunition, and draws it in a small box above the icon. Nothing is drawn while the game is
 * paused or the turn start is locked.
 */
#include "frontend/weapon_hover.h"

#include <string>

#include "combat/weapon_table.h"
#include "frontend/panel.h"
#include "frontend/weapon_texts.h"
#include "platform/translation.h"

namespace dedaru {

namespace {

// The side display draws slot i's icon, 32 px square, at (20 + 32 i, h - 108).
constexpr int kSlotsLeft = 20;
constexpr int kSlotSize = 32;
constexpr int kSlotsFromBottom = 108;

}  // namespace

int weaponSlotAt(int x, int y, int height) {
  // On a surface 600 high the icons cover y 492 to 523; x = 52 gives (52 - 20) / 32 = slot 1.
  const int top = height - kSlotsFromBottom;
  if (y < top || y >= top + kSlotSize || x < kSlotsLeft || x >= kSlotsLeft + 8 * kSlotSize) return -1;
  return (x - kSlotsLeft) / kSlotSize;
}

void drawWeaponHover(Game& game) {
  Platform& p = game.platform;
  if (game.pausedFlag != 0 || game.turnStartLock != 0) return;
  const int slot = weaponSlotAt(p.mouseX(), p.mouseY(), game.screenHeight);
  const Side* side = game.findSide(game.currentSide);
  // Must come before the slot is used as an index, as -1 stands for no icon.
  if (slot < 0 || side == nullptr) return;
  const int weapon = side->weaponSlots[static_cast<std::size_t>(slot)];
  const WeaponTexts* texts = weaponTextsOf(weapon);
  if (texts == nullptr) return;
  const Weapon& row = weaponRow(weapon);
  std::string text = std::string(tr(texts->name)) + ": ";
  if (row.needsAmmo)
    text += std::string(tr("патронов")) + " " + std::to_string(side->ammo[static_cast<std::size_t>(slot)]);
  else
    text += tr("без патронов");
  p.beginScreenDrawing();
  p.setFont(kPanelFont);
  // Measured with the font already set, because the box takes its width from the text.
  const int w = p.textWidth(text) + 12;
  p.endScreenDrawing();
  // A long line is moved left to end 4 pixels before the screen's edge.
  const int x = std::min(kSlotsLeft + slot * kSlotSize, game.screenWidth - w - 4);
  const int y = game.screenHeight - kSlotsFromBottom - 24;
  p.beginScreenDrawing();
  p.setDrawMode(0);
  p.fillBox(x - 1, y - 1, w + 2, 22, kPanelEdge);
  p.fillBox(x, y, w, 20, kPanelBack);
  p.endScreenDrawing();
  drawPanelText(p, x + 6, y + 3, text, kPanelText);
}

}  // namespace dedaru
