// The right mouse button as commands of the current side's unit: shots with
// their start frame and price, the heal, and arming the block builder. A
// command the side cannot pay for is refused.
#include <iterator>

#include "combat/weapon_table.h"
#include "effects/effects.h"
#include "sides/sides.h"
#include "turns/turns.h"

namespace dedaru {

namespace {

constexpr int kHealRounds = 20;
constexpr int kHealCooldownFrames = 20;
constexpr int kFullHealth = 64;

// What the side can still pay: one tick more than its points hold.
bool cannotPay(const Side* side, int price) {
  if (side == nullptr) return false;
  return price > side->actionPoints * side->ticksPerPoint + 1;
}

void refuse(Game& game, WorldIterator body) {
  body->animFrame = 0;
  game.pendingCost = 0;
  if (WorldObject* creature = creatureOf(game, body)) showEmote(*creature, kEmoteRefused);
}

void face(const Game& game, WorldObject& body) {
  if (game.aimCellX > body.x) body.facing = 0;
  if (game.aimCellX < body.x) body.facing = 1;
}

// Prices the command (the price is charged this frame, before the shot
// leaves) and arms the builder when the side can pay for a block.
void priceAndArm(Game& game, WorldIterator body) {
  const Weapon& weapon = weaponRow(game.selectedWeapon);
  if (weapon.price > 0) game.pendingCost = weapon.price;
  if (weapon.builds && game.buildState == 0) {
    if (cannotPay(game.findSide(body->owner), weapon.usePrice))
      refuse(game, body);
    else
      game.buildState = 1;
  }
}

// Twenty rounds of healing; each gives one health every armour + 1 rounds.
void heal(Game& game, WorldIterator body) {
  game.healCooldown = kHealCooldownFrames;
  WorldObject* creature = creatureOf(game, body);
  if (creature == nullptr || creature->lifeState == kDeadState) return;
  for (int round = 0; round < kHealRounds; ++round) {
    if (creature->armourCounter == creature->armour) {
      creature->health = low16(creature->health + 1);
      creature->armourCounter = -1;
    }
    creature->armourCounter = low16(creature->armourCounter + 1);
    if (creature->health >= kFullHealth) {
      showEmote(*creature, kEmoteRefused);
      return;
    }
  }
  consumeAmmo(game);
  burstAt(game, *creature, kHeartPicture);
  game.pendingCost = weaponRow(game.selectedWeapon).usePrice;
}

bool skipOrAirborne(Game& game, const WorldObject& body) {
  if (game.commandSkip > 0) {
    --game.commandSkip;
    return true;
  }
  return body.vertCounter != 0;
}

void fireCommand(Game& game, WorldIterator body) {
  if (skipOrAirborne(game, *body)) return;
  const Weapon& weapon = weaponRow(game.selectedWeapon);
  if (weapon.commandFrame >= 0) body->animFrame = low16(weapon.commandFrame);
  priceAndArm(game, body);
  if (weapon.heals && body->owner == game.currentSide && game.healCooldown == 0) {
    heal(game, body);
    return;
  }
  if (weapon.builds || weapon.heals) return;
  if (game.platform.randomInt(100) == 0)
    if (WorldObject* creature = creatureOf(game, body)) showEmote(*creature, kEmoteShotRemark);
  face(game, *body);
  if (cannotPay(game.findSide(body->owner), game.pendingCost)) refuse(game, body);
}

// The button still held at frame 25: the next shot follows five frames later.
void repeatCommand(Game& game, WorldIterator body) {
  if (game.platform.randomInt(200) == 0)
    if (WorldObject* creature = creatureOf(game, body)) showEmote(*creature, kEmoteShotRemark);
  if (skipOrAirborne(game, *body)) return;
  const Weapon& weapon = weaponRow(game.selectedWeapon);
  if (weapon.repeatFrame >= 0) body->animFrame = low16(weapon.repeatFrame);
  priceAndArm(game, body);
  face(game, *body);
  if (weapon.builds || weapon.heals) return;
  if (cannotPay(game.findSide(body->owner), game.pendingCost)) refuse(game, body);
}

}  // namespace

void unitCommandStep(Game& game) {
  if (!game.platform.mouseButton(kMouseRight)) return;
  if (game.turnStartLock != 0 || game.passDialogOpen != 0 || game.selectedAmmo <= 0 || game.skillChoiceOpen != 0)
    return;
  // Commands add and delete nothing in the world list, so plain iterators do.
  for (WorldIterator it = game.world.begin(); it != game.world.end(); ++it) {
    if (it->type != type::kBody || it->owner != game.currentSide) continue;
    if (it->animFrame == 25) repeatCommand(game, it);
    if (it->animFrame < 16) fireCommand(game, it);
  }
}

}  // namespace dedaru
