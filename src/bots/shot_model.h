// What a weapon can do from a given resting place: whether its shot reaches a
// creature (the same row or one up for straight shots, the column above or
// below for missiles and bombs), how likely it hits through its wobble and
// the target's dodging, and how much health that takes through armour.
#pragma once

#include <unordered_map>
#include <vector>

#include "bots/level_map.h"

namespace dedaru {

enum class ShotLane { None, Horizontal, Up, Down };

// How the bot sees a weapon: its price, the shots one command makes, the way
// they fly and what stops them.
struct WeaponTraits {
  int weapon = 0;
  int price = 0;     // action ticks per command
  int shotKind = 0;  // the kind of projectile it makes
  int shotsPerCommand = 1;
  ShotLane lane = ShotLane::None;
  bool stoppedByBlocks = false;
  bool usesAccuracy = false;  // the shooter's accuracy may straighten its wobble
  bool spendsAmmo = true;
  int life = 5000;  // frames its shot lives
};

// The traits of a weapon id; nullptr for ids that are no weapon.
const WeaponTraits* weaponTraits(int weapon);

inline constexpr int kHealWeapon = 912;  // kWeaponHeal and kWeaponBuild of the weapon table
inline constexpr int kBuildWeapon = 910;

// A firing position: the shooter's body resting at `spot`, facing right or left.
struct ShotGeometry {
  BodySpot spot;
  bool facingRight = true;
};

class ShotModel {
 public:
  // The images the game tests hits with (the probe, the creature's outline).
  void usePlatform(const Platform& platform) { platform_ = &platform; }
  // The work of first looks so far, in probe tests against the images (a
  // chance worked out for the first time counts as a few): what the bot
  // spreads over frames.
  long long freshTouches() const { return freshTouches_; }

  // The chance that one shot of `traits` fired from `from` touches a creature
  // at (tx, ty), ignoring everything between them.
  double hitChance(const WeaponTraits& traits, const ShotGeometry& from, int tx, int ty, int accuracy);

 private:
  double computeChance(const WeaponTraits& traits, bool facingRight, int dx, int dy, int accuracy);
  bool probeTouches(int ox, int oy);
  std::unordered_map<long long, double> cache_;
  const Platform* platform_ = nullptr;
  // Whether the probe at (ox, oy) from a creature's corner touches its
  // outline: -1 not known yet. Every shot is tested with the same two images.
  std::vector<signed char> touchTable_;
  long long freshTouches_ = 0;
};

// Where shots start relative to the shooting creature, by weapon and facing.
struct SpawnOffset {
  int x, y;
};
SpawnOffset spawnOffset(int weapon, bool facingRight);

// The shooting creature's position for a body resting at `spot`.
inline int creatureXAt(BodySpot spot) { return spot.x - 24; }
inline int creatureYAt(BodySpot spot) { return spot.y - 44; }

}  // namespace dedaru
