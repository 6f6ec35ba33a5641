// The side display: the turn banner, the board of the side whose turn it is
// (experience, crystals, weapons, artifacts, skills, pass-turn button, the
// selected weapon's ammunition), the six statistics along the top and the
// skill description under the pointer. It also charges the frame's action
// cost and keeps the per-frame copies of the slots the panel and the crystal
// pick-up read.
#include <string>

#include "core/units.h"
#include "core/weapon_ids.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kDisplayBoard = 1009;
constexpr int kSelectionFrame = 7;
constexpr int kFirstStatisticIcon = 1500;
constexpr int kSkillFont = 0;
constexpr int kNumberFont = 2;
constexpr int kTransparentText = 1;
constexpr std::uint32_t kGold = rgb(255, 200, 100);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);
constexpr std::uint32_t kBlack = rgb(0, 0, 0);

// Selects the side record with this id as the side list's current element;
// leaves the cursor alone and answers nullptr when there is none.
Side* selectSide(Game& game, int id) {
  for (auto it = game.sides.begin(); it != game.sides.end(); ++it) {
    if (it->id == id) {
      game.sides.setCursor(it);
      return &*it;
    }
  }
  return nullptr;
}

// Experience and crystals, each ending near x 307 whatever its length.
void drawEarnings(const Game& game, Platform& p, int experience, int crystals) {
  const int h = game.screenHeight;
  const std::string experienceText = std::to_string(experience);
  const std::string crystalsText = std::to_string(crystals);
  p.beginScreenDrawing();
  p.setDrawMode(kTransparentText);
  p.drawText(307 - 3 * static_cast<int>(experienceText.size()), h - 104, experienceText, kGold);
  p.drawText(307 - 3 * static_cast<int>(crystalsText.size()), h - 70, crystalsText, kGold);
  p.endScreenDrawing();
}

// In the first two frames of a turn the side's own selection comes back.
void reloadSelectedWeapon(Game& game, const Side& side) {
  if (game.weaponReloadFrames >= 2) return;
  game.hudSelectedOffset = side.selectedSlotOffset;
  const int offset = side.selectedSlotOffset;
  if (offset >= 0 && offset <= 32 * 7 && offset % 32 == 0) {
    const int slot = offset / 32;
    game.selectedAmmo = side.ammo[slot];
    game.selectedWeapon = side.weaponSlots[slot];
  }
  game.weaponReloadFrames += 1;
}

// The selection frame over the selected slot and the six statistic icons.
void drawSelectionAndIcons(const Game& game, Platform& p) {
  const int w = game.screenWidth;
  const int h = game.screenHeight;
  p.drawSprite(kSelectionFrame, game.hudSelectedOffset + 18, h - 110);
  for (int i = 0; i < 6; ++i) p.drawSprite(kFirstStatisticIcon + i, w / 2 - 190 + 64 * i, 2);
}

// This frame's copies of the side's weapon and artifact slots, which the
// inventory panel and the crystal pick-up read.
void copySlots(Game& game, const Side& side) {
  std::int32_t* hudWeapons[8] = {&game.hudWeapon1, &game.hudWeapon2, &game.hudWeapon3, &game.hudWeapon4,
                                 &game.hudWeapon5, &game.hudWeapon6, &game.hudWeapon7, &game.hudWeapon8};
  std::int32_t* hudArtifacts[4] = {&game.hudArtifact1, &game.hudArtifact2, &game.hudArtifact3, &game.hudArtifact4};
  for (int i = 0; i < 8; ++i) *hudWeapons[i] = side.weaponSlots[i];
  for (int j = 0; j < 4; ++j) *hudArtifacts[j] = side.artifactSlots[j];
}

void drawSlots(const Game& game, Platform& p, const Side& side) {
  const int h = game.screenHeight;
  for (int i = 0; i < 8; ++i)
    if (side.weaponSlots[i] != 0) p.drawSprite(side.weaponSlots[i], 20 + 32 * i, h - 108);
  for (int j = 0; j < 4; ++j)
    if (side.artifactSlots[j] != 0) p.drawSprite(side.artifactSlots[j], 13 + 32 * j, h - 48);
}

void drawSkills(const Game& game, Platform& p, const Side& side) {
  const int h = game.screenHeight;
  for (int k = 0; k < 4; ++k)
    if (side.skillSlots[k] != 0) p.drawSprite(side.skillSlots[k], 155 + 32 * k, h - 48);
  p.beginScreenDrawing();
  p.setDrawMode(kTransparentText);
  p.setFont(kSkillFont);
  for (int k = 0; k < 4; ++k)
    if (side.skillSlots[k] != 0) p.drawText(167 + 32 * k, h - 16, std::to_string(side.skillLevels[k]), kWhite);
  p.endScreenDrawing();
}

// The skill slot under the pointer, 0..3, or -1; the description box then
// sits over the skill row.
int hoveredSkillSlot(Game& game) {
  const int h = game.screenHeight;
  const int x = game.mouseScreenX;
  const int y = game.mouseScreenY;
  for (int k = 0; k < 4; ++k) {
    if (!(155 + 32 * k < x && x < 187 + 32 * k && h - 48 < y && y < h - 16)) continue;
    game.tooltipShift = 230;
    return k;
  }
  return -1;
}

// The description of the skill under the pointer, in the box above the board.
void drawSkillDescription(const Game& game, Platform& p, const Side& side, int slot) {
  if (slot < 0 || side.skillSlots[slot] == 0) return;
  p.beginScreenDrawing();
  p.setFont(kSkillFont);
  skillPanel(game, p, side.skillSlots[slot], kBlack);
  p.endScreenDrawing();
}

// A number in font 2 with its black copy one pixel right and down.
void drawShadowedNumber(Platform& p, int x, int y, const std::string& text, std::uint32_t colour) {
  p.drawText(x + 1, y + 1, text, kBlack);
  p.drawText(x, y, text, colour);
}

// The pass-turn button, the selected ammunition right-aligned under its slot,
// and the six statistic values.
void drawLastElements(const Game& game, Platform& p, const Side& side) {
  const int w = game.screenWidth;
  const int h = game.screenHeight;
  p.drawSprite(kPassTurnButton, 300, h - 47);
  p.beginScreenDrawing();
  p.setDrawMode(kTransparentText);
  p.setFont(kNumberFont);
  const std::string ammo = std::to_string(game.selectedAmmo);
  const int pad = p.textWidth("00000") - p.textWidth(ammo);
  drawShadowedNumber(p, game.hudSelectedOffset + pad + 21, h - 76, ammo, kWhite);
  const int statistics[6] = {side.armour,   side.regeneration, side.attack,
                             side.jumpStat, side.extraTicks,   side.accuracy};
  for (int i = 0; i < 6; ++i) drawShadowedNumber(p, w / 2 - 172 + 64 * i, 3, std::to_string(statistics[i]), kWhite);
  p.endScreenDrawing();
}

}  // namespace

void sideDisplayStep(Game& game) {
  Platform& p = game.platform;
  const bool drawing = game.drawing;

  // The board shows the side of the current side's first creature, dead or alive.
  const WorldIterator first = firstCreatureOf(game, game.currentSide);
  // Named as out once none of its creatures lives (the side's creatures all
  // come from its first one on).
  const bool out = drawing && sideIsOutFrom(game, first, game.currentSide);
  decideWinner(game);
  // Once the match is decided its banner stays over the picture, alone: the
  // turns still go round under it, but whose turn it is no longer matters.
  if (drawing && game.turnStartLock != 0 && game.winner == 0) drawTurnBanner(game, p, out);
  if (drawing) {
    drawWinnerBanner(game, p);
    p.drawSprite(kDisplayBoard, 0, game.screenHeight - 130);
  }

  if (first == game.world.end()) return;
  WorldObject* creature = &*first;
  Side* found = selectSide(game, creature->owner);
  if (found == nullptr) return;
  Side& side = *found;
  const int experience = side.experience;
  const int crystals = side.crystals;
  game.hudActionPoints = side.actionPoints;

  // May end the turn; the rest of the frame still shows this side.
  if (game.pendingCost >= 1 && side.actionTicks > 0) spendPendingCost(game);

  if (drawing) {
    drawEarnings(game, p, experience, crystals);
    drawSideTag(game, p, side, out);
  }
  reloadSelectedWeapon(game, side);
  if (drawing) drawSelectionAndIcons(game, p);

  copySlots(game, side);
  const int skillSlot = hoveredSkillSlot(game);
  if (drawing) {
    drawSlots(game, p, side);
    drawSkills(game, p, side);
    drawSkillDescription(game, p, side, skillSlot);
  }

  // The creature is still the one found above, even if the turn has ended.
  if (creature->lifeState != kDeadState && game.levelUpPending == 1 && levelUpBoard(game)) return;

  if (drawing) drawLastElements(game, p, side);
}

}  // namespace dedaru
