// Aiming: how exposed a place is to the enemies' shots, every shot from a
// place against every enemy with what it is likely to take, the input that
// selects, aims and fires, and the misses remembered from turn to turn.
#include <algorithm>
#include <cmath>

#include "bots/bot_brain.h"
#include "bots/brain_shared.h"
#include "combat/combat.h"
#include "combat/weapon_table.h"
#include "sides/sides.h"

namespace dedaru {

using namespace brain;

namespace {

// A barrel's blast takes 64 health and more (a unit's whole health), from a
// barrel at most this far along the row.
constexpr int kBlastDamage = 64;
constexpr int kBarrelShotReach = 700;
// How far beside a missile's or bomb's column a unit counts as in its line.
constexpr int kColumnSlack = 110;
// How far beside the shooter, and how far up or down, a wobbling straight
// shot is taken to drift into the unit's own cover.
constexpr int kCoverReach = 3 * kCell;
constexpr int kCoverDrift = 32;  // missiles and bombs drift about a cell and a half

// The part of a shot's damage that reaches health through the armour: one
// point of health for every a + b points of damage, a = armour / 4,
// b = 1 .. armour + 1.
double armourFactor(int armour) {
  if (armour <= 0) return 1.0;
  return 1.0 / (armour / 4 + armour / 2.0 + 1.0);
}

// The chance that a touching shot is let through by the side's dodging skills
// in one frame.
double dodgeChance(const Side* side) {
  if (side == nullptr) return 0.0;
  double through = 1.0;
  for (int k = 0; k < 4; ++k) {
    const int skill = side->skillSlots[k], level = side->skillLevels[k];
    if (skill == kSkillJump && level == 2) through *= 0.75;
    if (skill == kSkillJump && level == 3) through *= 2.0 / 3.0;
    if (skill == kSkillAccuracy && level == 3) through *= 0.75;
  }
  return 1.0 - through;
}

// The rectangle a shot sweeps from the shooter to the target, or false when
// the target is behind the shooter's back (or on the wrong side of a missile
// or bomb).
struct Sweep {
  int x, y, w, h;
};
bool sweptBox(const LevelMap& map, const WorldObject& target, const WeaponTraits& traits, const ShotGeometry& from,
              Sweep& s) {
  const CreatureSpot shooter = map.creatureOver(from.spot);
  const SpawnOffset at = spawnOffset(traits.weapon, from.facingRight);
  if (traits.lane == ShotLane::Horizontal) {
    s.y = shooter.y + at.y - shotLift(traits.shotKind);
    s.h = kProbeHeight;
    const int x0 = shooter.x + at.x;
    if (from.facingRight) {
      if (target.x + kFigureLeft <= shooter.x) return false;
      s.x = x0;
      s.w = std::max(1, target.x + kFigureLeft - x0);
    } else {
      if (target.x + kFigureRight >= shooter.x + kCreatureBox) return false;
      s.x = target.x + kFigureRight;
      s.w = std::max(1, x0 + kProbeWidth - s.x);
    }
    return true;
  }
  s.x = shooter.x + at.x - 8;
  s.w = 39;
  if (traits.lane == ShotLane::Up) {
    if (target.y + kFigureBottom >= shooter.y + at.y) return false;
    s.y = target.y + kFigureBottom;
    s.h = shooter.y + at.y - s.y;
  } else {
    if (target.y + kFigureTop <= shooter.y + at.y) return false;
    s.y = shooter.y + at.y;
    s.h = target.y + kFigureTop - s.y;
  }
  return true;
}

// Whether anything between the shooter and the target takes the shot first:
// blocks and barrels for the shots they stop, any other creature (dead ones
// too) for every shot; `moved`: a creature weighed somewhere else than where
// it stands (the target itself, at a place it could walk to), which shields
// nothing.
bool laneClear(const LevelMap& map, const std::vector<const WorldObject*>& creatures, const WorldObject* self,
               const WorldObject& target, const WeaponTraits& traits, const ShotGeometry& from,
               const WorldObject* gone = nullptr, const WorldObject* moved = nullptr) {
  Sweep s{};
  if (!sweptBox(map, target, traits, from, s)) return false;
  if (traits.lane == ShotLane::Horizontal && traits.stoppedByBlocks) {
    if (map.solidOverlaps(s.x, s.y, s.w, s.h)) return false;
    // A barrel that a wobbling shot or the flame's fires can reach within
    // blast reach of the shooter: the blast would take the shooter too.
    const CreatureSpot shooter = map.creatureOver(from.spot);
    const int reach = 300;
    const int nearX = from.facingRight ? shooter.x : shooter.x - reach;
    for (const LevelMap::Box& b : map.barrels())
      if (boxesMeet(s.x, s.y, s.w, s.h, b.x, b.y, b.w, b.h) ||
          boxesMeet(nearX, shooter.y - 100, reach + kCreatureBox, 250, b.x, b.y, b.w, b.h))
        return false;
  }
  for (const WorldObject* c : creatures) {
    if (c == self || c == &target || c == gone || c == moved) continue;
    if (boxesMeet(s.x, s.y, s.w, s.h, c->x + kFigureLeft, c->y + kFigureTop, kFigureRight - kFigureLeft + 1,
                  kFigureBottom - kFigureTop))
      return false;
  }
  return true;
}

}  // namespace

// How exposed the unit resting at `spot` is: each enemy that could hit it
// from where it stands now, with a weapon it still has, counts one, and
// kDeadlyLine when one command of it could take all the unit's health; an enemy
// that could only after a walk in its next turn counts one, or kDeadlyWalk.
// `linesNow`: the part from where the enemies stand, and `worstNow` the most
// one command along those lines could take. `gone`: an enemy the
// plan kills, whose lines and body no longer count (a killed unit is thrown
// out of the way).
int BotBrain::exposureAt(const Game& game, const WorldObject& creature, BodySpot spot, const WorldObject* gone,
                         int* linesNow, int* worstNow) {
  Thought& t = thought_;
  WorldObject self = creature;
  const CreatureSpot at = map_.creatureOver(spot);
  self.x = static_cast<i16>(at.x);
  self.y = static_cast<i16>(at.y);
  int count = 0, now = 0, worst = 0;
  for (const WorldObject* e : t.enemies) {
    const Side* enemySide = game.findSide(e->owner);
    if (enemySide == nullptr || e == gone) continue;
    const BodySpot from = map_.bodyUnder(*e);
    int threat = 0;
    for (int slot = 0; slot < 8 && (threat < kDeadlyLine || worstNow != nullptr); ++slot) {
      const WeaponTraits* w = weaponTraits(enemySide->weaponSlots[slot]);
      if (w == nullptr || w->lane == ShotLane::None || (w->spendsAmmo && enemySide->ammo[slot] <= 0)) continue;
      const int damage = commandDamage(*w, enemySide->attack);
      const bool deadly = damage >= creature.health;
      for (int facing = 0; facing < 2; ++facing) {
        const ShotGeometry g{from, facing == 0};
        if (w->lane == ShotLane::Horizontal && g.facingRight != (self.x > e->x)) continue;
        // Near the lines a shot of this kind flies (about the same row or one
        // up for straight shots, bodies rest a pixel or two off the grid; the
        // columns beside for missiles and bombs), with nothing in between
        // (the unit's own body shields none of the places it could go to).
        const int ddx = self.x - e->x, ddy = self.y - e->y;
        const bool nearLine = w->lane == ShotLane::Horizontal
                                  ? ddy >= -kCell - kRowSlack && ddy <= kRowSlack && std::abs(ddx) > 16
                                  : std::abs(ddx) <= kColumnSlack && (w->lane == ShotLane::Up) == (ddy < 0);
        if (nearLine && laneClear(map_, t.creatures, e, self, *w, g, gone, &creature)) {
          threat = std::max(threat, deadly ? kDeadlyLine : 1);
          worst = std::max(worst, damage);
          break;
        }
      }
    }
    now += threat;
    count += std::max(threat, reachThreat(creature, at, e->owner));
  }
  if (linesNow != nullptr) *linesNow = now;
  if (worstNow != nullptr) *worstNow = worst;
  return count;
}

// Whether a straight shot from `from` would fly into the block of cover the
// unit built this turn: a wobbling shot drifts up or down a little in the
// cells beside the shooter, so a block there near its row takes it.
bool BotBrain::throughCover(const WeaponTraits& traits, const ShotGeometry& from) const {
  if (cover_.x < 0 || traits.lane != ShotLane::Horizontal || !traits.stoppedByBlocks) return false;
  const CreatureSpot shooter = map_.creatureOver(from.spot);
  const SpawnOffset at = spawnOffset(traits.weapon, from.facingRight);
  const int y = shooter.y + at.y - shotLift(traits.shotKind);
  const int x = from.facingRight ? shooter.x + at.x : shooter.x + at.x - kCoverReach;
  return boxesMeet(x, y - kCoverDrift, kCoverReach + kProbeWidth, kProbeHeight + 2 * kCoverDrift, cover_.x, cover_.y,
                   cover_.w, cover_.h);
}

// Every shot from one reachable place: each weapon against each enemy; the
// best is kept (the easy bot keeps all that work).
void BotBrain::evaluatePlace(const Game& game, const WorldObject& creature, const Side& shooter, int n) {
  const int remaining = thought_.ticksLeft - planner_.nodes()[static_cast<std::size_t>(n)].ticks;
  for (int slot = 0; slot < 8; ++slot) {
    const int weapon = shooter.weaponSlots[slot];
    const WeaponTraits* traits = weaponTraits(weapon);
    if (traits == nullptr || traits->lane == ShotLane::None || refused(weapon)) continue;
    const int ammo = shooter.ammo[slot];
    if (traits->spendsAmmo && ammo <= 0) continue;
    if (!traits->spendsAmmo && ammo <= 0 && slot != 0) continue;
    if (traits->price > remaining + 1) continue;
    for (const WorldObject* target : thought_.enemies) weighShot(game, creature, shooter, n, slot, *target);
    weighBarrelShot(game, creature, shooter, n, slot);
  }
}

void BotBrain::keepOption(const Option& o) {
  if (level_ == BotLevel::Easy)
    thought_.feasible.push_back(o);
  else if (o.score > thought_.best.score)
    thought_.best = o;
}

// A shot at a barrel: the first thing a straight shot meets in its row, no
// block or creature before it, its blast reaching an enemy and not the
// shooter. Out of every line of fire (behind a crate, in a pit) an enemy
// beside a barrel is still in reach of its blast.
void BotBrain::weighBarrelShot(const Game& game, const WorldObject& creature, const Side& shooter, int n, int slot) {
  Thought& t = thought_;
  const WeaponTraits& traits = *weaponTraits(shooter.weaponSlots[slot]);
  if (traits.lane != ShotLane::Horizontal || !traits.stoppedByBlocks || map_.barrels().empty()) return;
  const PlanNode& node = planner_.nodes()[static_cast<std::size_t>(n)];
  WorldObject self = creature;
  const CreatureSpot at = map_.creatureOver(node.spot);
  self.x = static_cast<i16>(at.x);
  self.y = static_cast<i16>(at.y);
  for (int facing = 0; facing < 2; ++facing) {
    const bool right = facing == 0;
    const SpawnOffset spawn = spawnOffset(traits.weapon, right);
    const int rowY = at.y + spawn.y - shotLift(traits.shotKind), x0 = at.x + spawn.x;
    const LevelMap::Box* barrel = nullptr;
    for (const LevelMap::Box& b : map_.barrels()) {
      if (!boxesMeet(b.x, b.y, b.w, b.h, b.x, rowY, b.w, kProbeHeight)) continue;
      const bool ahead = right ? b.x >= x0 : b.x + b.w <= x0 + kProbeWidth;
      if (ahead && (barrel == nullptr || std::abs(b.x - x0) < std::abs(barrel->x - x0))) barrel = &b;
    }
    if (barrel == nullptr || std::abs(barrel->x - x0) > kBarrelShotReach) continue;
    const int sx = right ? x0 : barrel->x + barrel->w, sw = std::max(1, right ? barrel->x - x0 : x0 + kProbeWidth - sx);
    if (map_.solidOverlaps(sx, rowY, sw, kProbeHeight)) continue;
    bool blocked = blastReaches(game.platform, barrel->x, barrel->y, self);
    for (const WorldObject* c : t.creatures)
      blocked =
          blocked || (c != &creature && boxesMeet(sx, rowY, sw, kProbeHeight, c->x + kFigureLeft, c->y + kFigureTop,
                                                  kFigureRight - kFigureLeft + 1, kFigureBottom - kFigureTop));
    if (blocked) continue;
    Option o;
    for (const WorldObject* e : t.enemies)
      if (blastReaches(game.platform, barrel->x, barrel->y, *e)) {
        o.score += std::min<int>(e->health, kBlastDamage) + (e->health <= kBlastDamage ? 25.0 : 0.0);
        o.target = e;
      }
    if (o.target == nullptr) continue;
    o.score -= node.ticks * 0.15;
    if (level_ == BotLevel::Strong) o.score -= 10.0 * t.exposures[static_cast<std::size_t>(n)];
    o.kills = o.target->health <= kBlastDamage;
    o.perCommand = std::min<int>(o.target->health, kBlastDamage);
    o.node = n;
    o.slot = slot;
    o.weapon = traits.weapon;
    o.facingRight = right;
    o.atBarrel = true;
    o.aimX = barrel->x + barrel->w / 2;
    o.aimY = barrel->y + barrel->h / 2;
    keepOption(o);
  }
}

// The shots of one weapon against one enemy from one place, facing either
// way: how much health they are likely to take this turn, and the option's
// score (a kill, cheap places, spare ammunition, and for the strong side
// little exposure count).
void BotBrain::weighShot(const Game& game, const WorldObject& creature, const Side& shooter, int n, int slot,
                         const WorldObject& target) {
  Thought& t = thought_;
  const PlanNode& node = planner_.nodes()[static_cast<std::size_t>(n)];
  const int weapon = shooter.weaponSlots[slot];
  const WeaponTraits& traits = *weaponTraits(weapon);
  const int ammo = shooter.ammo[slot];
  const int remaining = t.ticksLeft - node.ticks;
  const int commands = std::max(1, (remaining + 1) / traits.price);
  const int shots = traits.spendsAmmo ? std::min(traits.shotsPerCommand, ammo) : traits.shotsPerCommand;
  const Side* targetSide = game.findSide(target.owner);
  const bool halved = targetSide != nullptr && holdsArtifact(*targetSide, kRayShield);
  const ShotKind& kind = shotKind(traits.shotKind);
  const double perHit = ((halved ? kind.halvedDamage : kind.damage) + shooter.attack / 2.0) *
                        armourFactor(targetSide ? targetSide->armour : 0);
  const double through = 1.0 - std::pow(dodgeChance(targetSide), touchFrames(traits.shotKind));
  for (int facing = 0; facing < 2; ++facing) {
    const ShotGeometry from{node.spot, facing == 0};
    if (traits.lane == ShotLane::Horizontal && from.facingRight != (target.x > map_.creatureOver(node.spot).x))
      continue;
    if (!laneClear(map_, t.creatures, &creature, target, traits, from) || throughCover(traits, from)) continue;
    const double chance = shots_.hitChance(traits, from, target.x, target.y, shooter.accuracy) * through *
                          std::pow(0.35, missesOf(weapon, node.spot, target));
    const double perCommand = shots * chance * perHit;
    if (chance < 0.2 || perCommand < 0.8) continue;
    const double total = std::min(commands * perCommand, static_cast<double>(target.health));
    Option o;
    o.kills = commands * perCommand >= target.health;
    o.score = total + (o.kills ? 25.0 : 0.0) + perCommand * 0.1 - node.ticks * 0.15 -
              (traits.spendsAmmo && ammo < 5 ? 2.0 : 0.0);
    // A kill takes the target's line away, and its body out of the others' lines.
    if (level_ == BotLevel::Strong)
      o.score -=
          10.0 * (o.kills ? exposureAt(game, creature, node.spot, &target) : t.exposures[static_cast<std::size_t>(n)]);
    o.perCommand = perCommand;
    o.node = n;
    o.slot = slot;
    o.weapon = weapon;
    o.target = &target;
    o.facingRight = from.facingRight;
    keepOption(o);
  }
}

// Picks the weapon in `slot` on the board; the task ends once `weapon` is selected.
void BotBrain::queueSelect(int slot, int weapon) {
  Task select;
  select.kind = Task::Kind::Select;
  select.slot = slot;
  select.key = weapon;
  tasks_.push_back(select);
}

void BotBrain::queueFire(int slot, int weapon, int aimX, int aimY, const WorldObject* target, BodySpot from) {
  queueSelect(slot, weapon);
  Task aim;
  aim.kind = Task::Kind::Glide;
  aim.world = true;
  aim.x = aimX;
  aim.y = aimY;
  tasks_.push_back(aim);
  Task pause;
  pause.kind = Task::Kind::Wait;
  pause.frames = level_ == BotLevel::Easy ? 32 : 17;
  tasks_.push_back(pause);
  Task press;
  press.kind = Task::Kind::PressRight;
  press.key = weapon;
  press.targetSide = target ? target->owner : 0;
  press.targetHealth = target ? target->health : 0;
  press.targetX = target ? target->x : 0;
  press.targetY = target ? target->y : 0;
  press.from = from;
  tasks_.push_back(press);
}

int BotBrain::missesOf(int weapon, BodySpot from, const WorldObject& target) const {
  for (const Miss& m : misses_)
    if (m.weapon == weapon && m.from == from && m.targetX == target.x && m.targetY == target.y) return m.count;
  return 0;
}

// After a shot has played out: a miss counts against that weapon from that
// place at a target standing there; a hit forgives the earlier misses.
void BotBrain::noteMiss(const Game& game, const Task& press) {
  if (press.targetSide == 0) return;
  int health = 0;
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner == press.targetSide) health = o.health;
  const bool missed = health >= press.targetHealth;
  for (Miss& m : misses_)
    if (m.weapon == press.key && m.from == press.from && m.targetX == press.targetX && m.targetY == press.targetY) {
      m.count = missed ? m.count + 1 : 0;
      return;
    }
  if (missed) misses_.push_back({press.key, press.from, press.targetX, press.targetY, 1});
}

}  // namespace dedaru
