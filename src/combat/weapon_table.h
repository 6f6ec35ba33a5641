// The weapon table: one row per weapon with every number a step needs (its
// price, the body's frames, when and with which sound it releases, its
// ammunition rule, accuracy, command skip, volley and where its shot starts),
// and the numbers of each shot kind. Adding a weapon is a row here, its art in the
// asset catalogue, and its shot kind's flight and hit code.
#pragma once

#include <cstdint>

namespace dedaru {

// Shot kinds (Projectile::kind); 7, 9 and the rest never occur.
namespace shot {
inline constexpr int kLight = 1;
inline constexpr int kRocket = 2;
inline constexpr int kRapid = 3;
inline constexpr int kWave = 4;
inline constexpr int kMissile = 5;
inline constexpr int kBomb = 6;
inline constexpr int kClusterBomb = 8;
inline constexpr int kRay = 10;
inline constexpr int kHeavyRay = 11;
inline constexpr int kFlame = 20;
}  // namespace shot

struct ShotKind {
  int kind = 0;
  // Base damage, and with the victim's side holding artifact 982 (the wave
  // and ray kinds then do less).
  int damage = 1;
  int halvedDamage = 1;
  bool bigImpact = false;      // sound, 600 particles and a harder push on impact
  bool stopsAtBlocks = false;  // blocks and barrels stop it; the others fly through
};

// The row of a shot kind; kinds that never occur read as a light shot that
// blocks do not stop.
const ShotKind& shotKind(int kind);

inline constexpr int kWeaponLight = 900;
inline constexpr int kWeaponFlame = 901;
inline constexpr int kWeaponRocket = 902;
inline constexpr int kWeaponRapid = 903;
inline constexpr int kWeaponWave = 904;
inline constexpr int kWeaponMissile = 905;
inline constexpr int kWeaponBomb = 906;
inline constexpr int kWeaponMissileVolley = 907;
inline constexpr int kWeaponClusterVolley = 908;
inline constexpr int kWeaponRay = 909;
inline constexpr int kWeaponBuild = 910;
inline constexpr int kWeaponHeal = 912;
inline constexpr int kWeaponHeavyRay = 914;

// When a held command lets its shot go, by the creature's animation frame.
enum class ReleaseRule : std::uint8_t {
  kNever,       // build and heal shoot nothing
  kAtFrame,     // at `releaseFrame` exactly
  kAfterFrame,  // at every frame past `releaseFrame`
  kFromFrame,   // at `releaseFrame` and every frame after it
};

// Where the shot's far point (`awayX`) lies.
enum class AwayRule : std::uint8_t {
  kUnset,       // stays 0: the shot falls or climbs
  kFacingSide,  // 0 when facing right, 5000 when facing left
  kFlameReach,  // 100 px behind the shooter, so the flame fans forward
};

// The first speed of the shot.
enum class SpeedRule : std::uint8_t {
  kNone,
  kOne,        // 1.0, the rocket's start
  kWavePhase,  // 75 + randomInt(50): the wave's phase angle in whole radians
};

// The wobble drawn for a new shot: direction `dirFrom` + randomInt(dirRange)
// (no draw when the direction is fixed), period 1 + randomInt(periodRange),
// step `stepFrom` + randomInt(stepRange).
struct WobbleDraw {
  bool drawn = false;
  bool fixedDirection = false;
  int dirFrom = 0;
  int dirRange = 0;
  int periodRange = 0;
  int stepFrom = 0;
  int stepRange = 0;
};

struct Weapon {
  int id = 0;
  // Action ticks of the command, charged when it is given; build and heal
  // charge `usePrice` when a block is placed or a heal is given instead.
  int price = 0;
  int usePrice = 0;
  // The body's animation frame when the command is given and when it repeats
  // (the button still held at frame 25); -1 leaves the frame as it is.
  int commandFrame = 16;
  int repeatFrame = 20;
  ReleaseRule release = ReleaseRule::kNever;
  int releaseFrame = 0;
  int releaseSound = -1;          // -1: silent
  bool needsAmmo = false;         // fires nothing once the slot is empty
  bool endlessRounds = false;     // takes no round: the side's attack alone
  bool aimsWithAccuracy = false;  // the shooter's accuracy may take the wobble off
  int commandSkip = 0;            // right-button frames skipped after a release
  int volley = 1;                 // spawner calls of one release
  // The shot: its kind and where it starts from the shooter.
  int shotKind = 0;
  int dxRight = 0;
  int dxLeft = 0;
  int dy = 0;
  AwayRule away = AwayRule::kUnset;
  SpeedRule speed = SpeedRule::kNone;
  WobbleDraw wobble{};
  int life = 5000;  // frames the shot lives
};

// The row of weapon `id`. Any other id (911 is the pass-turn button, 913 the
// heart of a heal) reads a row that starts frame 16, costs nothing and
// releases nothing.
const Weapon& weaponRow(int id);
// The weapons that release projectiles.
inline bool shoots(const Weapon& weapon) { return weapon.shotKind != 0; }

}  // namespace dedaru
