// The weapon table: one row per weapon with every number a step needs (its
// price, the body's frames, when and with which sound it releases, its
// ammunition rule, accuracy, command skip, volley and where its shot starts),
// and one row per shot kind (damage, picture, flight, wobble, trail, hit
// probes, throw and knock-back). Adding a weapon is a row here and its art in
// the asset catalogue; a shot that flies in a new way also gets its flight
// in projectiles.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "core/units.h"
#include "core/weapon_ids.h"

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

// A number drawn from the game's generator: `from` + randomInt(`range`), or
// `from` alone when nothing is drawn (the draw itself counts in the rules'
// sequence of random numbers, so "no draw" is not a range of 0).
struct RandomRange {
  bool drawn = false;
  int from = 0;
  int range = 0;
};
constexpr RandomRange fixedValue(int value) { return {.from = value}; }
constexpr RandomRange drawnValue(int from, int range) { return {.drawn = true, .from = from, .range = range}; }

// How a shot moves each frame.
enum class Flight : std::uint8_t {
  kNone,          // never moves (kinds that never occur)
  kStraight,      // `step` px a frame along its line
  kAccelerating,  // its speed along its line (the speed grows each frame, see kTopShotSpeed)
  kRising,        // its speed upward
  kFalling,       // its speed downward
  kWave,          // `step` px a frame along its line, swinging up and down with its phase
};

// The line a shot flies along, for those who aim it.
enum class ShotLine : std::uint8_t { kNone, kAlong, kUp, kDown };

// Every shot's speed grows by 1 a frame while it is below this.
inline constexpr float kTopShotSpeed = 20.0f;

// Which of the shot's coordinates its wobble shakes, in this order.
enum class WobbleAxes : std::uint8_t { kVertical, kHorizontal, kVerticalThenHorizontal };

// Where the smoke puffs behind a moving shot appear.
enum class TrailRule : std::uint8_t {
  kNone,    // no puffs (a puff asked for anyway lands within 8 px of the line)
  kBehind,  // behind its tail: `trailRight` px back flying right, `trailLeft` flying left
  kBelow,   // under the shot, `trailBelow` px down
};

// The picture of a shot in flight: a quad and/or a sprite at its place.
struct ShotPicture {
  int quad = 0;          // 0: none
  bool glowing = false;  // the quad is drawn with the additive blend (10, 12)
  int sprite = 0;        // 0: none
  bool facing = false;   // only drawn while flying right or left; `leftward` picks the left picture
  int leftward = 0;      // added to the picture's id while flying left
  int frames = 1;        // 2: flickers between two pictures, drawn at random each frame
  int dy = 0;            // drawn this far below the shot's place
};

struct ShotKind {
  int kind = 0;
  // Base damage, and with the victim's side holding artifact 982 (the wave
  // and ray kinds then do less).
  int damage = 1;
  int halvedDamage = 1;
  bool bigImpact = false;      // sound, 600 particles on impact
  bool stopsAtBlocks = false;  // blocks and barrels stop it; the others fly through
  bool passesOwnUnit = false;  // starts inside its shooter and flies through the shooter's unit
  ShotPicture picture{};
  Flight flight = Flight::kNone;
  int step = 0;  // px a frame of a straight or wave flight
  WobbleAxes wobble = WobbleAxes::kVertical;
  TrailRule trail = TrailRule::kNone;
  int trailRight = 0;
  int trailLeft = 0;
  int trailBelow = 0;
  // The hit test: the probe image this far above the shot; rays (lift 0) also
  // hit where the boxes overlap; a rising shot first probes `lowerProbe` px
  // below itself. A creature hit by a probe has its body thrown up by
  // `upperThrow` (the upper probe) or `lowerThrow` (the lower one).
  int probeLift = 15;
  bool boxProbe = false;
  int lowerProbe = 0;  // 0: none
  RandomRange upperThrow = drawnValue(5, 10);
  RandomRange lowerThrow = drawnValue(20, 130);
  // The knock-back of the hit creature's body, the way the shot went, and its throw.
  RandomRange push = fixedValue(4);
  RandomRange lift{};  // not drawn: the body's vertical counter stays
  bool lifts = false;
};

// The row of a shot kind; kinds that never occur read as a light shot that
// blocks do not stop.
const ShotKind& shotKind(int kind);
// Every row of the shot kinds, in the table's order.
std::span<const ShotKind> shotKinds();
// The line (lane) a shot of this kind flies along.
constexpr ShotLine lineOf(const ShotKind& row) {
  switch (row.flight) {
    case Flight::kStraight:
    case Flight::kAccelerating:
    case Flight::kWave:
      return ShotLine::kAlong;
    case Flight::kRising:
      return ShotLine::kUp;
    case Flight::kFalling:
      return ShotLine::kDown;
    case Flight::kNone:
      break;
  }
  return ShotLine::kNone;
}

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
  // What the help and the board's hover say: its name and how its shot flies
  // (or what the tool does); Russian, through tr() where shown.
  const char* name = "";
  const char* flight = "";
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
  bool fansFlames = false;        // each call also sounds now and then, throws a flame cone and may start a fire
  bool builds = false;            // the command arms the block builder instead of shooting
  bool heals = false;             // the command heals the shooter's creature instead of shooting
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
// Every weapon's row, in the table's order (by id).
std::span<const Weapon> weapons();
// The weapons that release projectiles.
inline bool shoots(const Weapon& weapon) { return weapon.shotKind != 0; }

// Whether a creature at animation frame `frame` lets the weapon's shot go:
// as its release rule says, and never while it is hurt (frames 48..63) or dead.
inline bool releasesAt(const Weapon& weapon, int frame) {
  if ((frame >= 48 && frame < 64) || frame >= kDeadFrame) return false;
  switch (weapon.release) {
    case ReleaseRule::kNever:
      return false;
    case ReleaseRule::kAtFrame:
      return frame == weapon.releaseFrame;
    case ReleaseRule::kAfterFrame:
      return frame > weapon.releaseFrame;
    case ReleaseRule::kFromFrame:
      return frame >= weapon.releaseFrame;
  }
  return false;
}

}  // namespace dedaru
