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

// The probe every shot is tested with (the pointer image): its opaque part.
inline constexpr int kProbeWidth = 23;
inline constexpr int kProbeHeight = 32;
// The standing creature's figure inside its 96 x 96 picture, the box the
// model tests against where it has no images to ask.
inline constexpr int kFigureLeft = 26, kFigureRight = 75, kFigureTop = 16, kFigureBottom = 92;
inline constexpr int kCreatureBox = 96;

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

struct Weapon;
// The bot's view of one row of the weapon table.
WeaponTraits traitsOf(const Weapon& row);
// The traits of a weapon id; nullptr for ids that are no weapon.
const WeaponTraits* weaponTraits(int weapon);

// A firing position: the shooter's body resting at `spot`, facing right or left.
struct ShotGeometry {
  BodySpot spot;
  bool facingRight = true;
};

class ShotModel {
 public:
  // The images the game tests hits with (the probe, the creature's outline).
  void usePlatform(const Platform& platform) {
    platform_ = &platform;
    const int width = platform.spriteWidth(type::kCreature);
    creatureWidth_ = width > 0 ? width : kCreatureBox;
  }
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
  int creatureWidth_ = kCreatureBox;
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

// The most one command of the weapon takes from a creature without armour
// when every shot of it hits, for a shooter of `attack`.
int commandDamage(const WeaponTraits& traits, int attack);

// How far above the shot's position its probe is tested (the rays test at it).
int shotLift(int shotKind);
// Frames a shot of this kind spends touching a standing creature: each is one
// more chance through a dodge.
int touchFrames(int shotKind);

}  // namespace dedaru
