// The spawners: one release of a weapon makes its shots as its row in the
// weapon table says, takes its ammunition and, for a weapon that fans
// flames, its sound, particle cone and ground fire.
#include "combat/combat.h"
#include "effects/effects.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kFarAway = 5000;  // awayX of a shot flying left
constexpr int kFlameReach = 100;

void drawWobble(Platform& p, Projectile& s, const WobbleDraw& w) {
  s.wobbleDir = low16(w.fixedDirection ? w.dirFrom : w.dirFrom + p.randomInt(w.dirRange));
  s.wobblePeriod = low16(1 + p.randomInt(w.periodRange));
  s.wobbleStep = low16(w.stepFrom + p.randomInt(w.stepRange));
  s.wobbleCount = s.wobblePeriod;
}

// The kind, place, direction, wobble and first speed of `weapon`'s shot from
// `shooter`, with the random draws in that order.
void placeShot(Platform& p, const WorldObject& shooter, const Weapon& weapon, Projectile& s) {
  const bool right = shooter.facing == 0;
  s.kind = low16(weapon.shotKind);
  s.x = low16(shooter.x + (right ? weapon.dxRight : weapon.dxLeft));
  s.y = low16(shooter.y + weapon.dy);
  switch (weapon.away) {
    case AwayRule::kUnset:
      break;
    case AwayRule::kFacingSide:
      s.awayX = low16(right ? 0 : kFarAway);
      break;
    case AwayRule::kFlameReach:
      s.awayX = low16(right ? shooter.x - kFlameReach : shooter.x + kFlameReach);
      break;
  }
  if (weapon.wobble.drawn) drawWobble(p, s, weapon.wobble);
  switch (weapon.speed) {
    case SpeedRule::kNone:
      break;
    case SpeedRule::kOne:
      s.speed = 1.0f;
      break;
    case SpeedRule::kWavePhase:
      s.speed = static_cast<float>(75 + p.randomInt(50));
      break;
  }
}

// The flame's sound: on the first call and on every tenth call after it.
void flameSound(Game& game) {
  if (game.flameSoundCounter == 0) game.flameSoundCounter = 10;
  --game.flameSoundCounter;
  if (game.flameSoundCounter == 9) game.platform.playSound(kFlameSound, 0);
}

// The flame's particle cone, tilted toward the pointer when it is well above
// or below the shooter, and the chance of a ground fire ahead.
void flameCone(Game& game, const WorldObject& shooter) {
  int ox = 0;
  float angle = 0.0f;
  if (shooter.facing == 0) {
    ox = shooter.x + 90;
    angle = 0.79f;
    if (game.aimCellY > shooter.y + 40) angle = 1.0f;
    if (game.aimCellY < shooter.y - 40) angle = 0.6f;
  } else {
    ox = shooter.x - 10;
    angle = 3.99f;
    if (game.aimCellY < shooter.y - 40) angle = 4.2f;
    if (game.aimCellY > shooter.y + 40) angle = 3.8f;
  }
  spawnCone(game, 1, 50, 25, ox, shooter.y, angle);
  spawnFire(game, shooter);
}

// One spawner call; true when a projectile was appended.
bool spawnOne(Game& game, const WorldObject& shooter, const Weapon& weapon) {
  Platform& p = game.platform;
  if (weapon.fansFlames) flameSound(game);
  int accuracy = 0;
  if (weapon.aimsWithAccuracy)
    if (const Side* side = game.findSide(shooter.owner)) accuracy = side->accuracy;
  if (weapon.needsAmmo && game.selectedAmmo <= 0) return false;
  int attack = 0;
  if (weapon.endlessRounds) {
    if (const Side* side = game.findSide(game.currentSide)) attack = side->attack;
  } else {
    attack = consumeAmmo(game);
  }
  game.commandSkip = weapon.commandSkip;
  Projectile& s = game.projectiles.append();
  s.life = low16(weapon.life);
  s.attack = low16(attack);
  placeShot(p, shooter, weapon, s);
  if (weapon.aimsWithAccuracy) shooterAccuracyTest(game, s, accuracy);
  if (weapon.fansFlames) flameCone(game, shooter);
  return true;
}

}  // namespace

void shooterAccuracyTest(Game& game, Projectile& shot, int accuracy) {
  Platform& p = game.platform;
  if (p.randomInt(accuracy) == 0) return;
  if (p.randomInt(accuracy) == 0) return;
  shot.wobbleStep = 0;
}

int spawnShot(Game& game, const WorldObject& shooter, int weaponId) {
  const Weapon& weapon = weaponRow(weaponId);
  if (!shoots(weapon)) return 0;
  int made = 0;
  for (int i = 0; i < weapon.volley; ++i)
    if (spawnOne(game, shooter, weapon)) ++made;
  return made;
}

}  // namespace dedaru
