// The draw half of the unit step at each creature of the world pass: the
// creature's body picture, the build preview, its name, bars and status
// icon, as the creature stands before its step (unit_step.cpp).
#include <cstdint>
#include <string_view>

#include "combat/weapon_table.h"
#include "core/asset_catalogue.h"
#include "platform/fonts/fonts.h"
#include "turns/turns.h"

namespace dedaru {

namespace {

void drawBodyImage(const Game& game, Platform& screen, const WorldObject& c) {
  const int f = c.animFrame;
  if (f < 16) return;
  int sprite = 0, dx = 0, dy = 0;
  const bool left = c.facing == 1;
  if (f >= 48 && f < 64) {
    sprite = f + (left ? 510 : 502);
  } else if (f < 48) {
    sprite = f + (left ? 516 : 500);
    dy = -18;
  } else if (f < kDeadFrame) {
    sprite = f + (left ? 512 : 500);
    dy = -18;
  } else {
    sprite = f + (left ? 504 : 500);
  }
  if (left) dx = 5;
  drawCreaturePicture(screen, c, sprite, c.x + game.cameraX + dx, c.y + game.cameraY + dy);
}

// The cell under the pointer: red when a block cannot go there, the faint
// block when it can.
void drawBuildPreview(const Game& game, Platform& screen, const WorldObject& creature) {
  const BuildCell cell = buildCell(game, creature);
  if (cell.blocked)
    screen.drawQuad(kRefusedCellQuad, cell.x + game.cameraX, cell.y + game.cameraY, 200);
  else
    screen.drawQuad(kBuildPreviewQuad, cell.x + game.cameraX, cell.y + game.cameraY, 150);
}

void drawPlateAndBars(const Game& game, Platform& screen, const WorldObject& c, bool current) {
  const int f = c.animFrame;
  const int w = screen.spriteWidth(500 + f) / 2;
  int h = screen.spriteHeight(500 + f) / 2;
  if (f >= 16 && f < 48) h += 24;

  screen.beginScreenDrawing();
  screen.setDrawMode(1);
  const int n = characterCount(c.name);
  const bool dead = c.lifeState == kDeadState;
  const int ox = dead ? 10 : 0;
  const int oy = dead ? 16 : 0;
  const int tx = c.x + game.cameraX + w - 2 * n - ox;
  const int ty = c.y + game.cameraY - h + oy + 38;
  screen.drawText(tx + 1, ty, c.name, rgb(0, 0, 0));
  screen.drawText(tx - 1, ty, c.name, rgb(0, 0, 0));
  screen.drawText(tx, ty, c.name, static_cast<std::uint32_t>(c.colour));

  if (c.lifeState < kDeadState) {
    const int bx = c.x + game.cameraX + w;
    const int by = c.y + game.cameraY - h;
    const int health = c.health;
    const int W = health + 2;
    screen.fillBox(bx - W / 2 + 1, by + 55, W, 5, rgb(0, 0, 0));
    screen.fillBox(bx - W / 2 + 2, by + 56, health, 3, rgb(255, 0, 0));
    if (current) {
      const int a = game.hudActionPoints;
      screen.fillBox(bx - a / 2, by + 59, a + 2, 5, rgb(0, 0, 0));
      screen.fillBox(bx - a / 2 + 1, by + 60, a, 3, rgb(0, 200, 60));
    }
  }
  screen.endScreenDrawing();
}

void drawStatusIcon(const Game& game, Platform& screen, const WorldObject& c) {
  if (c.emoteAlpha > 12) screen.drawQuad(c.emoteQuad, c.x + game.cameraX + 20, c.y + game.cameraY - 40, c.emoteAlpha);
}

}  // namespace

void drawUnit(const Game& game, Platform& screen, const WorldObject& c) {
  const bool current = c.owner == game.currentSide;
  // A dead current creature is not drawn: its step passes the turn on.
  if (current && c.lifeState == kDeadState) return;
  drawBodyImage(game, screen, c);

  screen.beginQuads();
  if (weaponRow(game.selectedWeapon).builds && current) drawBuildPreview(game, screen, c);
  const int f = c.animFrame;
  if (f < 16) {
    if (c.facing == 1)
      drawWalkingCreature(screen, c, 508 + f, c.x + game.cameraX + 5, c.y + game.cameraY);
    else
      drawWalkingCreature(screen, c, 500 + f, c.x + game.cameraX, c.y + game.cameraY);
  }
  drawPlateAndBars(game, screen, c, current);
  drawStatusIcon(game, screen, c);
  screen.endQuads();
}

}  // namespace dedaru
