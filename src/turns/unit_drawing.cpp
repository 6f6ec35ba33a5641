// The unit step at each creature of the world pass: a dead current creature
// gives up its turn, shots leave at their release frame, built blocks are
// previewed and placed, and the creature is drawn with its name, bars and
// status icon. The world list's cursor is on the creature when it starts and
// when it returns.
#include <cstdint>
#include <limits>
#include <string_view>

#include "combat/combat.h"
#include "platform/fonts/fonts.h"
#include "sides/sides.h"
#include "turns/turns.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

constexpr int kCell = 48;

// Whether the weapon lets its shot go at creature frame f.
bool releasesAt(const Weapon& weapon, int f) {
  switch (weapon.release) {
    case ReleaseRule::kNever:
      return false;
    case ReleaseRule::kAtFrame:
      return f == weapon.releaseFrame;
    case ReleaseRule::kAfterFrame:
      return f > weapon.releaseFrame;
    case ReleaseRule::kFromFrame:
      return f >= weapon.releaseFrame;
  }
  return false;
}

void release(Game& game, const WorldObject& creature) {
  const int f = creature.animFrame;
  if ((f >= 48 && f < 64) || f >= kDeadFrame) return;
  const Weapon& weapon = weaponRow(game.selectedWeapon);
  if (!releasesAt(weapon, f)) return;
  if (weapon.releaseSound >= 0) game.platform.playSound(weapon.releaseSound, 0);
  const int made = spawnShot(game, game.selectedWeapon);
  // The shots just made are the last ones of the list; they carry the
  // shooter's side for the kill's experience.
  int stamped = 0;
  for (auto it = game.projectiles.end(); stamped < made && it != game.projectiles.begin(); ++stamped) {
    --it;
    it->ownerSide = creature.owner;
  }
}

void drawBodyImage(Game& game, const WorldObject& c) {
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
  drawCreaturePicture(game, c, sprite, c.x + game.cameraX + dx, c.y + game.cameraY + dy);
}

// The cell under the pointer: red when a block cannot go there, the faint
// block when it can; an armed builder places the block and its floor marker.
void buildPreview(Game& game, const WorldObject& creature) {
  Platform& platform = game.platform;
  if (game.buildState == 1) game.buildState = 2;
  const int cx = (platform.mouseX() - game.cameraX) / kCell * kCell;
  const int cy = (platform.mouseY() - game.cameraY) / kCell * kCell;
  bool blocked = cx + 96 < creature.x || cx - 128 > creature.x || cy + 96 < creature.y || cy - 128 > creature.y;
  for (const WorldObject& o : game.world) {
    if (blocked) break;
    if (objectType(o.type).blocksBuilding && platform.spritesOverlap(type::kBrick, cx, cy, o.type, o.x, o.y))
      blocked = true;
  }
  if (blocked)
    platform.drawQuad(1012, cx + game.cameraX, cy + game.cameraY, 200);
  else
    platform.drawQuad(1011, cx + game.cameraX, cy + game.cameraY, 150);
  if (game.buildState != 2) return;
  if (!blocked) {
    game.pendingCost = weaponRow(kWeaponBuild).usePrice;
    game.world.remember();
    WorldObject& block = game.world.append();
    block.type = type::kBrick;
    block.x = low16(cx);
    block.y = low16(cy);
    WorldObject& marker = game.world.append();
    marker.type = type::kFloorMarker;
    marker.x = low16(cx);
    marker.y = low16(cy);
    game.world.restore();
    consumeAmmo(game);
  }
  game.buildState = 0;
}

void drawPlateAndBars(Game& game, const WorldObject& c, bool current) {
  Platform& platform = game.platform;
  const int f = c.animFrame;
  const int w = platform.spriteWidth(500 + f) / 2;
  int h = platform.spriteHeight(500 + f) / 2;
  if (f >= 16 && f < 48) h += 24;

  platform.beginScreenDrawing();
  platform.setDrawMode(1);
  const int n = characterCount(c.name);
  const bool dead = c.lifeState == kDeadState;
  const int ox = dead ? 10 : 0;
  const int oy = dead ? 16 : 0;
  const int tx = c.x + game.cameraX + w - 2 * n - ox;
  const int ty = c.y + game.cameraY - h + oy + 38;
  platform.drawText(tx + 1, ty, c.name, rgb(0, 0, 0));
  platform.drawText(tx - 1, ty, c.name, rgb(0, 0, 0));
  platform.drawText(tx, ty, c.name, static_cast<std::uint32_t>(c.colour));

  if (c.lifeState < kDeadState) {
    const int bx = c.x + game.cameraX + w;
    const int by = c.y + game.cameraY - h;
    const int health = c.health;
    const int W = health + 2;
    platform.fillBox(bx - W / 2 + 1, by + 55, W, 5, rgb(0, 0, 0));
    platform.fillBox(bx - W / 2 + 2, by + 56, health, 3, rgb(255, 0, 0));
    if (current) {
      const int a = game.hudActionPoints;
      platform.fillBox(bx - a / 2, by + 59, a + 2, 5, rgb(0, 0, 0));
      platform.fillBox(bx - a / 2 + 1, by + 60, a, 3, rgb(0, 200, 60));
    }
  }
  platform.endScreenDrawing();
}

void statusIcon(Game& game, WorldObject& c) {
  if (c.emoteAlpha > 12)
    game.platform.drawQuad(c.emoteQuad, c.x + game.cameraX + 20, c.y + game.cameraY - 40, c.emoteAlpha);
  if (c.emoteDelay > 0) --c.emoteDelay;
  // The opacity goes on falling after the icon has faded out; it only holds
  // at the bottom of its 32-bit range instead of overflowing.
  constexpr std::int32_t kLowestAlpha = std::numeric_limits<std::int32_t>::min() + 12;
  if (c.emoteDelay == 0 && c.emoteAlpha >= kLowestAlpha) c.emoteAlpha -= 12;
}

}  // namespace

void unitStep(Game& game) {
  if (!game.world.hasCurrent()) return;
  WorldObject& c = game.world.current();
  const bool current = c.owner == game.currentSide;
  if (current && c.lifeState == kDeadState) {
    endTurn(game);
    return;
  }
  release(game, c);
  if (game.selectedWeapon == kWeaponBuild && game.buildState == 1 && current) game.buildState = 2;
  drawBodyImage(game, c);

  Platform& platform = game.platform;
  platform.beginQuads();
  if (game.selectedWeapon == kWeaponBuild && current) buildPreview(game, c);
  const int f = c.animFrame;
  if (f < 16) {
    if (c.facing == 1)
      drawWalkingCreature(game, c, 508 + f, c.x + game.cameraX + 5, c.y + game.cameraY);
    else
      drawWalkingCreature(game, c, 500 + f, c.x + game.cameraX, c.y + game.cameraY);
  }
  if (current) {
    game.cameraTargetX = game.screenWidth / 2 - c.x - 48;
    game.cameraTargetY = game.screenHeight / 2 - c.y - 48;
  }
  drawPlateAndBars(game, c, current);
  statusIcon(game, c);
  platform.endQuads();
}

}  // namespace dedaru
