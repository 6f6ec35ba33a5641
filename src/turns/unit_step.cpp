// The step half of the unit step at each creature of the world pass: a dead
// current creature gives up its turn, shots leave at their release frame, an
// armed builder places its block, the camera's target follows the current
// side's creature and the status icon fades. The world pass hands it each
// creature in turn and finds its cursor where it left it. The picture of the
// creature is drawUnit's (unit_drawing.cpp), drawn before this step.
#include <cstdint>
#include <limits>

#include "combat/combat.h"
#include "sides/sides.h"
#include "turns/turns.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

constexpr int kCell = 48;

void release(Game& game, const WorldObject& creature) {
  const Weapon& weapon = weaponRow(game.selectedWeapon);
  if (!releasesAt(weapon, creature.animFrame)) return;
  if (weapon.releaseSound >= 0) game.platform.playSound(weapon.releaseSound, 0);
  const int made = spawnShot(game, creature, game.selectedWeapon);
  // The shots just made are the last ones of the list; they carry the
  // shooter's side for the kill's experience.
  int stamped = 0;
  for (auto it = game.projectiles.end(); stamped < made && it != game.projectiles.begin(); ++stamped) {
    --it;
    it->ownerSide = creature.owner;
  }
}

// An armed builder places the block and its floor marker on the cell under
// the pointer, unless the cell is refused; either way the builder disarms.
void placeBlock(Game& game, const WorldObject& creature) {
  if (game.buildState == 1) game.buildState = 2;
  if (game.buildState != 2) return;
  const BuildCell cell = buildCell(game, creature);
  if (!cell.blocked) {
    game.pendingCost = weaponRow(game.selectedWeapon).usePrice;
    game.world.remember();
    WorldObject& block = game.world.append();
    block.type = type::kBrick;
    block.x = low16(cell.x);
    block.y = low16(cell.y);
    WorldObject& marker = game.world.append();
    marker.type = type::kFloorMarker;
    marker.x = low16(cell.x);
    marker.y = low16(cell.y);
    game.world.restore();
    consumeAmmo(game);
  }
  game.buildState = 0;
}

void fadeStatusIcon(WorldObject& c) {
  if (c.emoteDelay > 0) --c.emoteDelay;
  // The opacity goes on falling after the icon has faded out; it only holds
  // at the bottom of its 32-bit range instead of overflowing.
  constexpr std::int32_t kLowestAlpha = std::numeric_limits<std::int32_t>::min() + 12;
  if (c.emoteDelay == 0 && c.emoteAlpha >= kLowestAlpha) c.emoteAlpha -= 12;
}

}  // namespace

BuildCell buildCell(const Game& game, const WorldObject& creature) {
  const Platform& platform = game.platform;
  BuildCell cell;
  cell.x = (platform.mouseX() - game.cameraX) / kCell * kCell;
  cell.y = (platform.mouseY() - game.cameraY) / kCell * kCell;
  cell.blocked =
      cell.x + 96 < creature.x || cell.x - 128 > creature.x || cell.y + 96 < creature.y || cell.y - 128 > creature.y;
  for (const WorldObject& o : game.world) {
    if (cell.blocked) break;
    if (objectType(o.type).blocksBuilding && platform.spritesOverlap(type::kBrick, cell.x, cell.y, o.type, o.x, o.y))
      cell.blocked = true;
  }
  return cell;
}

void unitStep(Game& game, WorldObject& c) {
  const bool current = c.owner == game.currentSide;
  if (current && c.lifeState == kDeadState) {
    endTurn(game);
    return;
  }
  release(game, c);
  const bool building = weaponRow(game.selectedWeapon).builds && current;
  if (building && game.buildState == 1) game.buildState = 2;
  if (building) placeBlock(game, c);
  if (current) {
    game.cameraTargetX = game.screenWidth / 2 - c.x - 48;
    game.cameraTargetY = game.screenHeight / 2 - c.y - 48;
  }
  fadeStatusIcon(c);
}

}  // namespace dedaru
