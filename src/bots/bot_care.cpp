// Healing and building where they pay: a heal when the unit is hurt (badly,
// or at all when it is out of everyone's reach), and a block of cover at head
// height toward the nearest enemy when the unit stands in an enemy's line and
// cannot cheaply walk out of it.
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
constexpr int kCheapEscape = 10;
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

// Cover: a block at head height toward the nearest enemy, when the unit
// stands in an enemy's line and walking out of it would cost more; one a turn.
bool BotBrain::buildCover(const Game& game, const Side& side, int safeNode) {
  const Thought& t = thought_;
  const int slot = slotOf(side, kWeaponBuild);
  const bool exposed = level_ == BotLevel::Strong && t.linesNow > 0;
  if (slot < 0 || t.ticksLeft < kBuildTicks || passQueued_ || !exposed || t.onSpring || t.enemies.empty()) return false;
  if (safeNode >= 0 && planner_.nodes()[static_cast<std::size_t>(safeNode)].ticks < kCheapEscape) return false;
  const BodySpot start = t.start;
  const WorldObject* threat = t.enemies.front();
  for (const WorldObject* e : t.enemies)
    if (std::abs(map_.bodyUnder(*e).x - start.x) < std::abs(map_.bodyUnder(*threat).x - start.x)) threat = e;
  const int dir = map_.bodyUnder(*threat).x > start.x ? 1 : -1;
  const int cellX = (start.x / kCell + dir) * kCell;
  const int cellY = (map_.creatureOver(start).y + 12) / kCell * kCell;
  const Platform& p = game.platform;
  for (const WorldObject& o : game.world)
    if (objectType(o.type).blocksBuilding && p.spritesOverlap(type::kBrick, cellX, cellY, o.type, o.x, o.y))
      return false;
  passQueued_ = true;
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
