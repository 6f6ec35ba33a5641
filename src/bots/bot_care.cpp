// Healing and building where they pay: a heal when the unit is hurt (badly,
// or at all when it is out of everyone's reach), and a block of cover beside
// the unit when it stands in enemy lines that the block cuts and no place it
// could walk to is safer.
#include <algorithm>

#include "bots/bot_brain.h"
#include "bots/brain_shared.h"
#include "combat/weapon_table.h"
#include "world/object_types.h"

namespace dedaru {

using namespace brain;

namespace {
constexpr int kHealTicks = 10;   // what a heal costs, and a little to spare
constexpr int kBuildTicks = 11;  // the same for a block
}  // namespace

// The board slot holding `weapon` with a round left, or -1.
int BotBrain::slotOf(const Side& side, int weapon) const {
  int found = -1;
  for (int slot = 0; slot < 8; ++slot)
    if (side.weaponSlots[slot] == weapon && side.ammo[slot] > 0) found = slot;
  return found;
}

bool BotBrain::refused(int weapon) const {
  return std::find(refusedWeapons_.begin(), refusedWeapons_.end(), weapon) != refusedWeapons_.end();
}

// Selects the heart and uses it when the unit's health is at most
// `atMost` and a heal can be given now.
bool BotBrain::healWhenHurt(const Game& game, const WorldObject& creature, const Side& side, int atMost) {
  const int slot = slotOf(side, kWeaponHeal);
  if (slot < 0 || refused(kWeaponHeal) || creature.health > atMost || thought_.ticksLeft < kHealTicks ||
      game.healCooldown != 0 || thought_.onSpring)
    return false;
  queueSelect(slot, kWeaponHeal);
  Task press;
  press.kind = Task::Kind::PressRight;
  press.key = kWeaponHeal;
  tasks_.push_back(press);
  return true;
}

// Cover: a block beside the unit that cuts enemy lines through it (from where
// the enemies stand, or could walk to in their next turn), when that leaves
// the unit less exposed than it is and than the best place it could walk to,
// or as exposed but with the worst line from where they stand taken away (a
// rocket's, when a ray still passes). The cells tried are the two columns
// beside the figure toward each enemy, from a row above the head to the
// chest, within the builder's reach; one block a turn.
bool BotBrain::buildCover(const Game& game, const Side& side, int safeNode) {
  const Thought& t = thought_;
  const int slot = slotOf(side, kWeaponBuild);
  if (slot < 0 || level_ != BotLevel::Strong || t.exposures.empty() || t.exposures[0] == 0 ||
      t.ticksLeft < kBuildTicks || cover_.x >= 0 || t.onSpring || t.enemies.empty() || refused(kWeaponBuild))
    return false;
  const WorldObject* creature = myCreature(game);
  if (creature == nullptr) return false;
  const int escape = safeNode >= 0 ? t.exposures[static_cast<std::size_t>(safeNode)] : t.exposures[0];
  const CreatureSpot at = map_.creatureOver(t.start);
  const Platform& p = game.platform;
  int bestExposure = t.exposures[0], bestWorst = t.worstNow, cellX = -1, cellY = -1;
  for (const WorldObject* e : t.enemies) {
    // The first whole cell beside the unit's figure toward the enemy.
    const int dir = e->x > at.x ? 1 : -1;
    const int edge = dir > 0 ? (at.x + kFigureRight + kCell) / kCell : (at.x + kFigureLeft) / kCell - 1;
    for (int k = 0; k < 6; ++k) {
      const int x = (edge + dir * (k / 3)) * kCell, y = ((at.y + 12) / kCell + k % 3 - 1) * kCell;
      // Within the builder's reach of the creature (the game's cells are
      // counted from the world's origin), short of the enemy's figure, on no
      // blocking object and in no creature.
      if (x < 0 || y < 0 || x + 96 < creature->x || x - 128 > creature->x || y + 96 < creature->y ||
          y - 128 > creature->y)
        continue;
      if (dir > 0 ? x + kCell > e->x + kFigureLeft : x < e->x + kFigureRight) continue;
      if (map_.solidOverlaps(x, y, kCell, kCell)) continue;
      bool free = true;
      for (const WorldObject& o : game.world) {
        free = free && !(objectType(o.type).blocksBuilding && p.spritesOverlap(type::kBrick, x, y, o.type, o.x, o.y));
        free = free &&
               !(o.type == type::kCreature && boxesMeet(x, y, kCell, kCell, o.x + kFigureLeft, o.y + kFigureTop,
                                                        kFigureRight - kFigureLeft + 1, kFigureBottom - kFigureTop));
      }
      if (!free) continue;
      map_.tryBlock(x, y);
      triedBlock_ = {x, y, kCell, kCell};
      int worst = 0;
      const int exposure = exposureAt(game, *creature, t.start, nullptr, nullptr, &worst);
      map_.dropTriedBlock();
      triedBlock_ = {-1, -1, 0, 0};
      // A deadly line from where an enemy stands is worth a block even where
      // a walk would leave the unit a little less exposed: the walk's lines
      // are those the enemies could fire along only after a walk of their own.
      const bool takesDeadly = t.worstNow >= creature->health && worst < creature->health;
      const bool better = (exposure < bestExposure && (exposure < escape || (takesDeadly && exposure <= escape + 1))) ||
                          (exposure == bestExposure && exposure <= escape && worst < bestWorst);
      if (better) {
        bestExposure = exposure;
        bestWorst = worst;
        cellX = x;
        cellY = y;
      }
    }
  }
  if (cellX < 0) return false;
  cover_ = {cellX, cellY, kCell, kCell};
  queueSelect(slot, kWeaponBuild);
  Task aim;
  aim.kind = Task::Kind::Glide;
  aim.world = true;
  aim.x = cellX + kCell / 2;
  aim.y = cellY + kCell / 2;
  tasks_.push_back(aim);
  Task pause;
  pause.kind = Task::Kind::Wait;
  pause.frames = 6;
  tasks_.push_back(pause);
  Task press;
  press.kind = Task::Kind::PressRight;
  press.key = kWeaponBuild;
  tasks_.push_back(press);
  return true;
}

// Out of everyone's reach with nothing better to do: the strong side heals
// while there is health to win back (the easy one only when badly hurt),
// else the turn ends.
void BotBrain::healOrPass(const Game& game, const WorldObject& creature, const Side& side) {
  const Thought& t = thought_;
  const bool exposed = level_ == BotLevel::Strong && t.linesNow > 0;
  const int atMost = level_ == BotLevel::Strong ? kFullHealth - 1 : kEasyHurtHealth;
  if (!exposed && healWhenHurt(game, creature, side, atMost)) return;
  queuePass();
}

}  // namespace dedaru
