// The weapon table: where each weapon's shot starts, how it is aimed, spread
// and armed, and what one release costs in ammunition.
#include "combat/combat.h"
#include "effects/effects.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kShotLife = 5000;
constexpr int kFlameLife = 18;
constexpr int kFarAway = 5000;  // awayX of a shot flying left

// Weapons whose spawner reads the shooter's accuracy and may lose the wobble.
bool aimsWithAccuracy(int weapon) {
  return weapon == 900 || weapon == 902 || weapon == 903 || weapon == 909 || weapon == 914;
}

// Weapons that fire nothing once the slot is empty (the others spawn anyway).
bool needsAmmo(int weapon) { return weapon == 903 || weapon == 905 || weapon == 907 || weapon == 908; }

int commandSkipOf(int weapon) {
  switch (weapon) {
    case 902:
      return 2;
    case 903:
    case 904:
    case 905:
    case 906:
    case 907:
    case 908:
      return 1;
    default:
      return 0;
  }
}

// Draws 1 + r(dirRange) (or r(dirRange) when `dirFrom` is 0), then the period
// and the step, in that order.
void drawWobble(Platform& p, Projectile& s, int dirFrom, int dirRange, int periodRange, int stepFrom, int stepRange) {
  s.wobbleDir = low16(dirFrom + p.randomInt(dirRange));
  s.wobblePeriod = low16(1 + p.randomInt(periodRange));
  s.wobbleStep = low16(stepFrom + p.randomInt(stepRange));
  s.wobbleCount = s.wobblePeriod;
}

// The kind, place, direction and wobble of `weapon`'s shot from `shooter`.
void placeShot(Platform& p, const WorldObject& shooter, int weapon, Projectile& s) {
  const bool right = shooter.facing == 0;
  const int x = shooter.x;
  const int y = shooter.y;
  auto horizontal = [&](int kind, int dxRight, int dxLeft, int dy) {
    s.kind = low16(kind);
    s.x = low16(x + (right ? dxRight : dxLeft));
    s.y = low16(y + dy);
    s.awayX = low16(right ? 0 : kFarAway);
  };
  switch (weapon) {
    case 900:
      horizontal(shot::kLight, 74, 0, 11);
      drawWobble(p, s, 1, 1, 3, 0, 10);
      break;
    case 901:
      horizontal(shot::kFlame, 74, 0, 11);
      s.awayX = low16(right ? x - 100 : x + 100);
      drawWobble(p, s, 0, 2, 3, 0, 8);
      break;
    case 902:
      horizontal(shot::kRocket, 74, -20, 11);
      drawWobble(p, s, 1, 1, 10, 1, 2);
      s.speed = 1.0f;
      break;
    case 903:
      horizontal(shot::kRapid, 76, 0, 11);
      drawWobble(p, s, 1, 1, 2, 0, 16);
      break;
    case 904:
      horizontal(shot::kWave, 76, -10, 11);
      // The wave's phase angle, a whole number of radians.
      s.speed = static_cast<float>(75 + p.randomInt(50));
      break;
    case 905:
    case 907:
      s.kind = shot::kMissile;
      s.x = low16(x + (right ? 65 : 15));
      s.y = low16(y - 50);
      drawWobble(p, s, 1, 1, 1, 0, 3);
      break;
    case 906:
      s.kind = shot::kBomb;
      s.x = low16(x + 35);
      s.y = low16(y + 62);
      s.wobbleDir = 0;
      s.wobblePeriod = low16(1 + p.randomInt(1));
      s.wobbleStep = low16(p.randomInt(3));
      s.wobbleCount = s.wobblePeriod;
      break;
    case 908:
      s.kind = shot::kClusterBomb;
      s.x = low16(x + 35);
      s.y = low16(y + 72);
      drawWobble(p, s, 1, 1, 2, 0, 3);
      break;
    case 909:
      horizontal(shot::kRay, 64, -64, -12);
      drawWobble(p, s, 1, 1, 2, 0, 2);
      break;
    case 914:
      horizontal(shot::kHeavyRay, 64, -64, -12);
      drawWobble(p, s, 1, 1, 3, 0, 4);
      break;
    default:
      break;
  }
}

// The flame's sound: on the first call and on every tenth call after it.
void flameSound(Game& game) {
  if (game.flameSoundCounter == 0) game.flameSoundCounter = 10;
  --game.flameSoundCounter;
  if (game.flameSoundCounter == 9) game.platform.playSound(0, 0);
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
bool spawnOne(Game& game, const WorldObject& shooter, int weapon) {
  Platform& p = game.platform;
  if (weapon == 901) flameSound(game);
  int accuracy = 0;
  if (aimsWithAccuracy(weapon))
    if (const Side* side = game.findSide(shooter.owner)) accuracy = side->accuracy;
  if (needsAmmo(weapon) && game.selectedAmmo <= 0) return false;
  int attack = 0;
  if (weapon == 900) {
    if (const Side* side = game.findSide(game.currentSide)) attack = side->attack;
  } else {
    attack = consumeAmmo(game);
  }
  game.commandSkip = commandSkipOf(weapon);
  Projectile& s = game.projectiles.append();
  s.life = weapon == 901 ? kFlameLife : kShotLife;
  s.attack = low16(attack);
  placeShot(p, shooter, weapon, s);
  if (aimsWithAccuracy(weapon)) shooterAccuracyTest(game, s, accuracy);
  if (weapon == 901) flameCone(game, shooter);
  return true;
}

}  // namespace

bool isWeaponThatShoots(int weapon) { return (weapon >= 900 && weapon <= 909) || weapon == 914; }

void shooterAccuracyTest(Game& game, Projectile& shot, int accuracy) {
  Platform& p = game.platform;
  if (p.randomInt(accuracy) == 0) return;
  if (p.randomInt(accuracy) == 0) return;
  shot.wobbleStep = 0;
}

int spawnShot(Game& game, int weapon) {
  if (!isWeaponThatShoots(weapon) || !game.world.hasCurrent()) return 0;
  const WorldObject& shooter = game.world.current();
  const int calls = (weapon == 907 || weapon == 908) ? 4 : 1;
  int made = 0;
  for (int i = 0; i < calls; ++i)
    if (spawnOne(game, shooter, weapon)) ++made;
  return made;
}

}  // namespace dedaru
