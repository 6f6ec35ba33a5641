/*
 * Supplies the constant numbers that turn a weapon id into shots. spawnShot in weapons.cpp fetches
 * a row with weaponRow, spawnOne and placeShot copy its values into a new projectile, and the
 * row's shot kind is the key that leads through shotKind to the damage and impact numbers. Both
 * tables are compile-time constants, so the lookups share no changing state and may be called in
 * any order. A number without a row yields a default row, which spares callers a null check.
 */
#include "combat/weapon_table.h"

#include <array>

namespace dedaru {

namespace {

// Replaces the row default of 5000 frames; spawnOne copies it into the projectile.
constexpr int kFlameLife = 18;

// Packs the ranges that drawWobble passes to randomInt, whose upper end is included: spawnFire
// counts two chances in eleven from randomInt(10). So the rocket's wobble(1, 1, 10, 1, 2) gives a
// direction of 1 or 2, a period of 1 to 11 and a step of 1 to 3.
constexpr WobbleDraw wobble(int dirFrom, int dirRange, int periodRange, int stepFrom, int stepRange) {
  // placeShot skips drawWobble unless `drawn` is set, so a row without a wobble, such as the wave,
  // spends no random draws on one. fixedDirection stays false here, so the direction takes a draw
  // too; the bomb needs that flag set and fills the struct by hand.
  return {.drawn = true,
          .dirFrom = dirFrom,
          .dirRange = dirRange,
          .periodRange = periodRange,
          .stepFrom = stepFrom,
          .stepRange = stepRange};
}

// Rows are found by id, so their order is free, but ids must be unique because the first match
// wins. Inside a row the fields must keep their order of declaration in Weapon, and one left out
// takes its default: volley 1, life 5000, dxLeft 0. A rocket from a shooter at x 300, y 200 facing
// left starts at x 280, y 211, with awayX 5000; a light shot there starts at x 300.
constexpr std::array kWeapons{
    Weapon{.id = kWeaponLight,
           .price = 8,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 25,
           .releaseSound = 1,
           .endlessRounds = true,
           .aimsWithAccuracy = true,
           .shotKind = shot::kLight,
           .dxRight = 74,
           .dy = 11,
           .away = AwayRule::kFacingSide,
           .wobble = wobble(1, 1, 3, 0, 10)},
    Weapon{.id = kWeaponFlame,
           .price = 4,
           .release = ReleaseRule::kAfterFrame,
           .releaseFrame = 20,
           .shotKind = shot::kFlame,
           .dxRight = 74,
           .dy = 11,
           .away = AwayRule::kFlameReach,
           .wobble = wobble(0, 2, 3, 0, 8),
           .life = kFlameLife},
    Weapon{.id = kWeaponRocket,
           .price = 16,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 25,
           .releaseSound = 3,
           .aimsWithAccuracy = true,
           .commandSkip = 2,
           .shotKind = shot::kRocket,
           .dxRight = 74,
           .dxLeft = -20,
           .dy = 11,
           .away = AwayRule::kFacingSide,
           .speed = SpeedRule::kOne,
           .wobble = wobble(1, 1, 10, 1, 2)},
    Weapon{.id = kWeaponRapid,
           .price = 10,
           .release = ReleaseRule::kFromFrame,
           .releaseFrame = 22,
           .releaseSound = 1,
           .needsAmmo = true,
           .aimsWithAccuracy = true,
           .commandSkip = 1,
           .shotKind = shot::kRapid,
           .dxRight = 76,
           .dy = 11,
           .away = AwayRule::kFacingSide,
           .wobble = wobble(1, 1, 2, 0, 16)},
    Weapon{.id = kWeaponWave,
           .price = 10,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 25,
           .releaseSound = 4,
           .commandSkip = 1,
           .shotKind = shot::kWave,
           .dxRight = 76,
           .dxLeft = -10,
           .dy = 11,
           .away = AwayRule::kFacingSide,
           .speed = SpeedRule::kWavePhase},
    Weapon{.id = kWeaponMissile,
           .price = 12,
           .commandFrame = 64,
           .repeatFrame = 64,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 71,
           .releaseSound = 3,
           .needsAmmo = true,
           .commandSkip = 1,
           .shotKind = shot::kMissile,
           .dxRight = 65,
           .dxLeft = 15,
           .dy = -50,
           .wobble = wobble(1, 1, 1, 0, 3)},
    Weapon{.id = kWeaponBomb,
           .price = 12,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 25,
           .releaseSound = 3,
           .commandSkip = 1,
           .shotKind = shot::kBomb,
           .dxRight = 35,
           .dxLeft = 35,
           .dy = 62,
           .wobble = {.drawn = true, .fixedDirection = true, .periodRange = 1, .stepRange = 3}},
    // The volley launches four missiles; a held button repeats it from frame 20.
    Weapon{.id = kWeaponMissileVolley,
           .price = 12,
           .commandFrame = 64,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 71,
           .releaseSound = 3,
           .needsAmmo = true,
           .commandSkip = 1,
           .volley = 4,
           .shotKind = shot::kMissile,
           .dxRight = 65,
           .dxLeft = 15,
           .dy = -50,
           .wobble = wobble(1, 1, 1, 0, 3)},
    Weapon{.id = kWeaponClusterVolley,
           .price = 12,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 25,
           .releaseSound = 3,
           .needsAmmo = true,
           .commandSkip = 1,
           .volley = 4,
           .shotKind = shot::kClusterBomb,
           .dxRight = 35,
           .dxLeft = 35,
           .dy = 72,
           .wobble = wobble(1, 1, 2, 0, 3)},
    Weapon{.id = kWeaponRay,
           .price = 10,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 25,
           .releaseSound = 4,
           .aimsWithAccuracy = true,
           .shotKind = shot::kRay,
           .dxRight = 64,
           .dxLeft = -64,
           .dy = -12,
           .away = AwayRule::kFacingSide,
           .wobble = wobble(1, 1, 2, 0, 2)},
    // The builder leaves the body's frame alone; the block is paid when placed.
    Weapon{.id = kWeaponBuild, .usePrice = 10, .commandFrame = -1, .repeatFrame = -1},
    // The heal stops the body's animation; it is paid when it works.
    Weapon{.id = kWeaponHeal, .usePrice = 10, .commandFrame = 0},
    Weapon{.id = kWeaponHeavyRay,
           .price = 16,
           .release = ReleaseRule::kAtFrame,
           .releaseFrame = 25,
           .releaseSound = 4,
           .aimsWithAccuracy = true,
           .shotKind = shot::kHeavyRay,
           .dxRight = 64,
           .dxLeft = -64,
           .dy = -12,
           .away = AwayRule::kFacingSide,
           .wobble = wobble(1, 1, 3, 0, 4)},
};

// Its shotKind of 0 makes shoots() false, so spawnShot returns 0 for it before it appends a
// projectile or takes a round.
constexpr Weapon kNoWeapon{};

// A damage left out is 1, so light and flame shots have 1 in both columns. Where the two columns
// are equal, as for the rocket's 64, the artifact changes nothing.
constexpr std::array kShotKinds{
    ShotKind{.kind = shot::kLight, .stopsAtBlocks = true},
    ShotKind{.kind = shot::kRocket, .damage = 64, .halvedDamage = 64, .bigImpact = true, .stopsAtBlocks = true},
    ShotKind{.kind = shot::kRapid, .damage = 4, .halvedDamage = 4, .stopsAtBlocks = true},
    ShotKind{.kind = shot::kWave, .damage = 16, .halvedDamage = 8},
    ShotKind{.kind = shot::kMissile, .damage = 32, .halvedDamage = 32, .bigImpact = true},
    ShotKind{.kind = shot::kBomb, .damage = 32, .halvedDamage = 32, .bigImpact = true},
    ShotKind{.kind = shot::kClusterBomb, .damage = 32, .halvedDamage = 32, .bigImpact = true},
    ShotKind{.kind = shot::kRay, .damage = 8, .halvedDamage = 4},
    ShotKind{.kind = shot::kHeavyRay, .damage = 10, .halvedDamage = 5},
    ShotKind{.kind = shot::kFlame, .stopsAtBlocks = true},
};

// Its kind reads 0, not the number that was asked for.
constexpr ShotKind kUnknownShot{};

}  // namespace

// The reference points into static data, so it stays valid for the whole run and callers may keep
// it.
const Weapon& weaponRow(int id) {
  for (const Weapon& weapon : kWeapons)
    if (weapon.id == id) return weapon;
  return kNoWeapon;
}

// Takes a shot kind such as 2, not a weapon id such as 902; a weapon id matches no row and would
// quietly read as the unknown shot.
const ShotKind& shotKind(int kind) {
  for (const ShotKind& row : kShotKinds)
    if (row.kind == kind) return row;
  return kUnknownShot;
}

}  // namespace dedaru
