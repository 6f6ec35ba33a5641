// The records of the eight object lists. Each record's fields are listed once
// in an X-macro, so the struct, the state dump and every field-wise test see
// the same fields in the same order, at their widths.
#pragma once

#include <cstdint>
#include <string>

namespace dedaru {

using i16 = std::int16_t;
using i32 = std::int32_t;

// Stores into a 16-bit field keep the low 16 bits, read back as signed.
constexpr i16 low16(long long value) { return static_cast<i16>(static_cast<std::uint16_t>(value & 0xFFFF)); }

// Object type codes the steps name in their own behaviour.
namespace type {
inline constexpr int kSpawnBlock = 9;
inline constexpr int kWall = 10;
inline constexpr int kMossyCobbles = 11;
inline constexpr int kSteelPlate = 12;
inline constexpr int kSandstone = 13;
inline constexpr int kVine = 14;
inline constexpr int kBackWall = 15;
inline constexpr int kSteelCrate = 16;
inline constexpr int kGrassEarth = 17;
inline constexpr int kEarth = 18;
inline constexpr int kSnowyGranite = 19;
inline constexpr int kTreeStump = 20;
inline constexpr int kBrick = 21;
inline constexpr int kWood = 22;
inline constexpr int kCrackedBrick = 23;
inline constexpr int kCrackedWood = 24;
inline constexpr int kBarrel = 25;
inline constexpr int kSkullAndBones = 26;
inline constexpr int kChest = 27;
inline constexpr int kChest2 = 28;
inline constexpr int kHollowLog = 29;
inline constexpr int kPortal = 30;
inline constexpr int kLargeBlock = 34;
inline constexpr int kLargeBlock2 = 37;
inline constexpr int kMarkedBlock = 42;
inline constexpr int kStreetLamp = 52;
inline constexpr int kStump = 53;
inline constexpr int kLogPile = 54;
inline constexpr int kLamp = 58;
inline constexpr int kCrystal = 67;
inline constexpr int kWater = 77;
inline constexpr int kFirstBackFence = 84;  // fences 84..91 stand behind the units
inline constexpr int kLastBackFence = 91;
inline constexpr int kAnimatedBarrel = 92;
inline constexpr int kFloorMarker = 96;
inline constexpr int kBody = 97;
inline constexpr int kFirstFence = 100;  // fences 100..107 stand in front of the units
inline constexpr int kLastFence = 107;
inline constexpr int kFirstFarLayer = 110;  // far background layers 110..119
inline constexpr int kLastFarLayer = 119;
inline constexpr int kPebbles = 120;
inline constexpr int kBucket = 122;
inline constexpr int kSpringAtRest = 250;
inline constexpr int kLastSpringStage = 255;  // the release stages follow the spring at rest
inline constexpr int kFirstNearLayer = 280;   // near background layers 280..299
inline constexpr int kLastNearLayer = 299;
inline constexpr int kCreature = 500;
inline constexpr int kFirstArtifact = 970;
inline constexpr int kLastBobbingArtifact = 989;  // dropped artifacts of the catalogue bob in the air
}  // namespace type

// What each type code does is in the object-type table (world/object_types.h).

inline constexpr int kDeadState = 333;  // lifeState of a creature that has died

// X(type, name) for every field, in the record's order.
#define DEDARU_WORLD_OBJECT_FIELDS(X) \
  X(i16, x)                           \
  X(i16, y)                           \
  X(i16, targetX)                     \
  X(i16, bobFrames)                   \
  X(i16, type)                        \
  X(i16, owner)                       \
  X(i16, lifeState)                   \
  X(i16, walkStep)                    \
  X(i16, pushRight)                   \
  X(i16, pushLeft)                    \
  X(i16, rising)                      \
  X(i16, vertCounter)                 \
  X(i16, animFrame)                   \
  X(i16, facing)                      \
  X(std::string, name)                \
  X(i16, health)                      \
  X(i16, armourCounter)               \
  X(i16, armour)                      \
  X(i32, colour)                      \
  X(i32, emoteQuad)                   \
  X(i32, emoteAlpha)                  \
  X(i32, emoteDelay)                  \
  X(float, bobPhase)

// X(type, name) for scalar fields, XA(type, name, count) for arrays.
#define DEDARU_SIDE_FIELDS(X, XA) \
  X(i32, id)                      \
  X(i32, experience)              \
  X(i32, crystals)                \
  X(i16, actionPoints)            \
  X(i16, actionPointsPerTurn)     \
  X(i16, actionTicks)             \
  X(i16, ticksPerPoint)           \
  X(i16, extraTicks)              \
  X(std::string, name)            \
  X(i16, startHealth)             \
  X(i16, startArmourCounter)      \
  X(i16, armour)                  \
  X(i16, attack)                  \
  X(i16, regeneration)            \
  X(i16, jumpStat)                \
  X(i32, colour)                  \
  X(i16, accuracy)                \
  XA(i16, weaponSlots, 8)         \
  XA(i16, artifactSlots, 4)       \
  XA(i16, ammo, 8)                \
  XA(i16, skillSlots, 4)          \
  XA(i16, skillLevels, 4)         \
  X(i16, selectedSlotOffset)

#define DEDARU_PROJECTILE_FIELDS(X) \
  X(i16, x)                         \
  X(i16, y)                         \
  X(i16, awayX)                     \
  X(i16, kind)                      \
  X(i16, wobbleDir)                 \
  X(i16, wobbleCount)               \
  X(i16, wobblePeriod)              \
  X(i16, wobbleStep)                \
  X(float, speed)                   \
  X(i16, attack)                    \
  X(i16, life)                      \
  X(i16, ownerSide)

#define DEDARU_AMBIENT_PARTICLE_FIELDS(X) \
  X(i16, x)                               \
  X(i16, y)                               \
  X(i16, originX)                         \
  X(i16, originY)                         \
  X(i16, frame)                           \
  X(i16, life)                            \
  X(i16, frameDelay)                      \
  X(i16, framePeriod)                     \
  X(i16, drift)

#define DEDARU_RING_SPARK_FIELDS(X) \
  X(i16, x)                         \
  X(i16, y)                         \
  X(i16, quad)                      \
  X(i16, direction)                 \
  X(i16, life)

#define DEDARU_BURST_PARTICLE_FIELDS(X) \
  X(i16, x)                             \
  X(i16, y)                             \
  X(i16, vx)                            \
  X(i16, vy)                            \
  X(i16, active)                        \
  X(i16, size)                          \
  X(i16, life)                          \
  X(i16, fade)                          \
  X(i16, spread)                        \
  X(i16, frame)                         \
  X(i16, imageBase)

#define DEDARU_SMOKE_FIRE_FIELDS(X) \
  X(i16, x)                         \
  X(i16, y)                         \
  X(i16, sprite)                    \
  X(i16, driftOrLife)               \
  X(i16, frameDelay)                \
  X(i16, framePeriod)

#define DEDARU_FLOATING_NUMBER_FIELDS(X) \
  X(i16, x)                              \
  X(i16, y)                              \
  X(i16, value)                          \
  X(i16, age)                            \
  X(i16, sign)                           \
  X(i16, direction)

#define DEDARU_DECLARE_FIELD(T, name) T name{};
#define DEDARU_DECLARE_ARRAY(T, name, n) T name[n]{};

// One placed object: block, decoration, layer, crystal, item, spring, portal,
// floor marker, or one half of a unit (creature 500 followed by its body 97).
struct WorldObject {
  DEDARU_WORLD_OBJECT_FIELDS(DEDARU_DECLARE_FIELD)
};

// One player side: who it is, what it has earned, its turn budget, statistics,
// weapons with ammunition, artifacts and skills.
struct Side {
  DEDARU_SIDE_FIELDS(DEDARU_DECLARE_FIELD, DEDARU_DECLARE_ARRAY)
};

// A shot in flight.
struct Projectile {
  DEDARU_PROJECTILE_FIELDS(DEDARU_DECLARE_FIELD)
};

// A sparkle rising over a portal.
struct AmbientParticle {
  DEDARU_AMBIENT_PARTICLE_FIELDS(DEDARU_DECLARE_FIELD)
};

// One spark of a teleport ring.
struct RingSpark {
  DEDARU_RING_SPARK_FIELDS(DEDARU_DECLARE_FIELD)
};

// One particle of an explosion, flame, pick-up sparkle or heal cloud.
struct BurstParticle {
  DEDARU_BURST_PARTICLE_FIELDS(DEDARU_DECLARE_FIELD)
};

// A smoke puff (sprite 950..954) or a ground fire (any other sprite).
struct SmokeFire {
  DEDARU_SMOKE_FIRE_FIELDS(DEDARU_DECLARE_FIELD)
};

// A damage or crystal number rising where it happened.
struct FloatingNumber {
  DEDARU_FLOATING_NUMBER_FIELDS(DEDARU_DECLARE_FIELD)
};

}  // namespace dedaru
