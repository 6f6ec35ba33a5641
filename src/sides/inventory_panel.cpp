// The inventory panel over the side display's board: it highlights the slot
// under the pointer, selects weapons, shows a hovered weapon's ammunition and
// an artifact's description, drops artifacts (artifact_drops.cpp) and opens
// the pass-turn question.
#include <array>
#include <string>

#include "core/units.h"
#include "core/weapon_ids.h"
#include "platform/text_layout.h"
#include "platform/translation.h"
#include "sides/artifact_texts.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kHighlightSize = 30;
constexpr int kInvertBoxes = 2;
constexpr int kTransparentText = 1;
constexpr int kPlainBoxes = 0;
constexpr int kNumberFont = 2;
constexpr int kPassButtonHovered = 225;
constexpr std::uint32_t kBlack = rgb(0, 0, 0);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);
constexpr std::uint32_t kGrey = rgb(125, 125, 125);
constexpr std::uint32_t kTextRed = rgb(100, 0, 0);
constexpr std::uint32_t kAmmoGrey = rgb(180, 180, 180);

std::array<int, 8> weaponCopies(const Game& game) {
  return {game.hudWeapon1, game.hudWeapon2, game.hudWeapon3, game.hudWeapon4,
          game.hudWeapon5, game.hudWeapon6, game.hudWeapon7, game.hudWeapon8};
}

std::array<int, 4> artifactCopies(const Game& game) {
  return {game.hudArtifact1, game.hudArtifact2, game.hudArtifact3, game.hudArtifact4};
}

// The slot tests of the board; x, y are the pointer on the surface.
bool overWeaponSlot(int i, int x, int y, int h) {
  if (!(h - 108 < y && y < h - 72)) return false;
  if (i == 0) return 20 <= x && x < 50;
  if (i == 7) return 242 <= x && x < 279;
  return 18 + 32 * i <= x && x < 50 + 32 * i;
}
int weaponHighlightX(int i) { return i == 7 ? 244 : 20 + 32 * i; }
bool overPassButton(int x, int y, int h) { return 300 < x && x < 332 && h - 47 < y && y < h - 15; }
bool overArtifactSlot(int j, int x, int y, int h) {
  return 12 + 32 * j < x && x < 42 + 32 * j && h - 47 < y && y < h - 17;
}
bool inWeaponRow(const Game& game, int x, int y, int h) {
  return 20 < x && x < 276 - game.weaponRowTrim && h - 108 < y && y < h - 72;
}
bool inArtifactRow(int x, int y, int h) { return 12 < x && x < 170 && h - 47 < y && y < h - 19; }

void highlight(Platform& p, int x, int y) {
  p.setDrawMode(kInvertBoxes);
  p.fillBox(x, y, kHighlightSize, kHighlightSize, kWhite);
}

// A click in the weapon row selects the slot highlighted in an earlier frame.
// The side keeps the choice only when it names one of its weapon slots: an
// artifact slot's highlight must not become a weapon offset.
void selectHighlightedWeapon(Game& game, const std::array<int, 8>& weapons) {
  Side* side = game.findSide(game.currentSide);
  if (side == nullptr) return;
  for (int i = 0; i < 8; ++i) {
    if (weapons[static_cast<std::size_t>(i)] == 0 || game.panelHover != 32 * i) continue;
    game.hudSelectedOffset = 32 * i;
    game.selectedWeapon = side->weaponSlots[i];
    game.selectedAmmo = side->ammo[i];
    side->selectedSlotOffset = low16(game.panelHover);
  }
}

// The grey ammunition of the hovered weapon, right-aligned under its slot,
// over the white readout of the selected one.
void drawHoveredAmmo(const Game& game, Platform& p, int slot, int ammo) {
  const int h = game.screenHeight;
  p.setFont(kNumberFont);
  p.setDrawMode(kTransparentText);
  const std::string text = std::to_string(ammo);
  const int pad = p.textWidth("00000") - p.textWidth(text);
  p.drawText(32 * slot + pad + 22, h - 75, text, kBlack);
  p.drawText(32 * slot + pad + 21, h - 76, text, kAmmoGrey);
}

// What the pointer is over on the board, as the panel's step found it.
struct BoardHover {
  int weaponSlot = -1;  // 0..7: the first weapon slot under the pointer
  int ammo = -1;        // the hovered weapon's ammunition to show; -1 none
  bool passButton = false;
  int artifactSlot = -1;  // 0..3
};

// The slot under the pointer: the hovered weapon, the pass-turn button's
// hover and the artifact slot the next press drops from.
BoardHover hoverBoard(Game& game, const std::array<int, 8>& weapons, int x, int y) {
  const int h = game.screenHeight;
  BoardHover hover;
  for (int i = 0; i < 8; ++i) {
    if (weapons[static_cast<std::size_t>(i)] == 0 || !overWeaponSlot(i, x, y, h)) continue;
    hover.weaponSlot = i;
    game.panelHover = 32 * i;
    const Side* side = game.findSide(game.currentSide);
    game.hoveredWeapon = side != nullptr ? side->weaponSlots[i] : weapons[static_cast<std::size_t>(i)];
    if (side != nullptr && 20 < x && x < 278 && h - 108 < y && y < h - 72 && game.hoveredWeapon >= kFirstWeaponId)
      hover.ammo = side->ammo[i];
    return hover;
  }
  game.passButtonHover = 0;
  if (overPassButton(x, y, h)) {
    hover.passButton = true;
    game.passButtonHover = kPassButtonHovered;
  }
  for (int j = 0; j < 4; ++j) {
    if (!overArtifactSlot(j, x, y, h)) continue;
    hover.artifactSlot = j;
    game.panelHover = j + 1;
  }
  return hover;
}

// The highlight of the hovered slot with its ammunition or description.
void drawBoardHover(const Game& game, Platform& p, const BoardHover& hover, const std::array<int, 4>& artifacts) {
  const int h = game.screenHeight;
  p.beginScreenDrawing();
  p.setDrawMode(kInvertBoxes);
  if (hover.weaponSlot >= 0) {
    highlight(p, weaponHighlightX(hover.weaponSlot), h - 108);
    if (hover.ammo >= 0) drawHoveredAmmo(game, p, hover.weaponSlot, hover.ammo);
  } else {
    if (hover.passButton) highlight(p, 300, h - 47);
    if (hover.artifactSlot >= 0) {
      highlight(p, 12 + 32 * hover.artifactSlot, h - 47);
      const int artifact = artifacts[static_cast<std::size_t>(hover.artifactSlot)];
      if (artifact != 0) artifactPanel(game, p, artifact);
    }
  }
  p.endScreenDrawing();
}

}  // namespace

void inventoryPanelStep(Game& game) {
  Platform& p = game.platform;
  const int h = game.screenHeight;
  const int x = game.mouseScreenX;
  const int y = game.mouseScreenY;

  game.weaponRowTrim = 0;
  // The button as the input step's poll saw it, with the pointer of that poll.
  // Polling again would lose a tap shorter than a frame, which the platform
  // counts in one poll only: a quick click on the board would do nothing.
  const bool held = p.mouseButton(kMouseLeft);

  // The pass-turn button, only in an active turn without a skill choice.
  if (held && game.passButtonHover == kPassButtonHovered && game.turnStartLock == 0 && game.skillChoiceOpen == 0) {
    game.passButtonHover = 0;
    game.passDialogOpen = 1;
    return;
  }

  const std::array<int, 8> weapons = weaponCopies(game);
  const std::array<int, 4> artifacts = artifactCopies(game);
  if (held && inArtifactRow(x, y, h) && game.skillChoiceOpen == 0) {  // one drop per press
    for (int j = 1; j <= 4; ++j)
      if (artifacts[static_cast<std::size_t>(j - 1)] != 0 && game.panelHover == j && game.dropLatch == 0)
        dropArtifact(game, j);
    game.dropLatch = 1;
  } else {
    // With the slots packed, the last empty copy found counts the empty
    // slots at the end of the row.
    for (int m = 8; m >= 2; --m)
      if (weapons[static_cast<std::size_t>(m - 1)] == 0) game.weaponRowTrim = 32 * (9 - m);
    if (held && inWeaponRow(game, x, y, h)) selectHighlightedWeapon(game, weapons);
    game.dropLatch = 0;
  }

  const BoardHover hover = hoverBoard(game, weapons, x, y);
  if (game.drawing) drawBoardHover(game, p, hover, artifacts);
}

void artifactPanel(const Game& game, Platform& p, int artifactId) {
  const ArtifactTexts* texts = artifactTexts(artifactId);
  if (texts == nullptr) return;  // not an artifact: nothing to describe
  const int h = game.screenHeight;
  p.setDrawMode(kPlainBoxes);
  p.fillBox(11, h - 148, 302, 82, kWhite);
  p.fillBox(12, h - 147, 300, 80, kGrey);

  p.setDrawMode(kTransparentText);
  const char* title = tr("Артефакт:");
  p.drawText(20, h - 142, title, kBlack);
  p.drawText(afterLabel(p, 20, title, 90), h - 142, tr(texts->name), kTextRed);
  // Three rows need tighter spacing to fit in the box.
  const bool tight = texts->rowCount > 2;
  p.drawText(20, tight ? h - 128 : h - 126, tr(texts->sentence), kBlack);
  const int firstRow = tight ? h - 114 : h - 110;
  const int rowStep = tight ? 14 : 16;
  for (int r = 0; r < texts->rowCount && r < 3; ++r) {
    const ArtifactRow& row = texts->rows[static_cast<std::size_t>(r)];
    const int rowY = firstRow + rowStep * r;
    const std::string_view label = tr(row.label);
    p.drawText(20, rowY, label, kBlack);
    p.drawText(afterLabel(p, 20, label, row.valueX), rowY, row.value, kTextRed);
  }
}

}  // namespace dedaru
