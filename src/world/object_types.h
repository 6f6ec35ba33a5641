// The object-type table: what every type code of a world object is, in one
// row per code 0..1100. The game's steps, the level compiler and the level
// editor read their rules here, so a new type is one row plus its art and
// whatever behaviour of its own it has (springs, portals and water keep theirs
// beside the step that runs them).
#pragma once

#include <array>
#include <cstdint>

#include "platform/translation.h"

namespace dedaru {

// The highest type code with a row of its own; every code above it is read
// through this row, every code below 0 through row 0.
inline constexpr int kLastTypeCode = 1100;

// What the world pass draws for an object.
enum class WorldDraw : std::uint8_t {
  kNothing,       // floor markers, bodies, water, the layers, 101..119 and 121
  kOwnSprite,     // the sprite of the type code itself
  kBarrelFrames,  // the burning barrel: 92 + the barrel frame
  kGemFrames,     // the crystal: 67 + the gem frame
  kLampFrames,    // the lamp: 58 + the lamp frame
  kUnitStep,      // the creature: the unit step draws it and its plate
};

// The passes besides the world pass that draw an object.
enum class ExtraPass : std::uint8_t {
  kNone,
  kFarLayer,    // background pass, a quarter of the camera's travel
  kNearLayer,   // background pass, half of the camera's travel
  kWater,       // foreground pass: 77 + the water frame
  kForeground,  // foreground pass: its own sprite, 12 px lower (fences)
};

// The floor markers preparation puts behind an object of the level.
enum class FloorMarkers : std::uint8_t {
  kNone,
  kOne,            // one at the object's position, `markerDy` lower
  kLargePlatform,  // two columns `kLargePlatformMarkerStep` apart, three rows deep
};

// What a collecting body gets for touching it.
enum class PickUp : std::uint8_t { kNone, kCrystal, kArtifact };

struct ObjectType {
  const char* kind = "decoration";  // what it is, for tools and messages
  // What a player calls it, in Russian; objectTypeName() gives it in the
  // player's language.
  const char* name = translatable("Украшение");
  // Codes from this one on that hold its pictures (the animation's frames, a
  // spring's release stages); the editor offers only the first.
  std::int8_t pictures = 1;
  // Frames the world animation clock steps it through (the lamp, the crystal,
  // the water and the burning barrel); 1 when it does not animate.
  std::int8_t frames = 1;
  bool solid = false;           // stops a walking or pushed body
  bool stopsShots = false;      // stops the light, rapid, rocket and flame shots
  bool explodes = false;        // blows up when a shot or a fire reaches it
  std::int16_t cracksInto = 0;  // the type a hit or a fire turns it into; 0 when it does not crack
  bool breaks = false;          // a hit removes it with its floor marker, a fire burns it alone
  bool blocksBuilding = false;  // no block can be built over it
  FloorMarkers floorMarkers = FloorMarkers::kNone;
  std::int8_t markerDy = 0;
  WorldDraw worldDraw = WorldDraw::kNothing;
  ExtraPass extraPass = ExtraPass::kNone;
  std::int8_t drawDx = 0;  // where the world pass draws the sprite, from the object's position
  std::int8_t drawDy = 0;
  bool bobs = false;  // a dropped item that bobs in the air
  PickUp pickUp = PickUp::kNone;
};

// The foreground pass draws fences this much lower than their position.
inline constexpr int kForegroundDrop = 12;

// The two marker columns of a large platform: at x and x + 43.
inline constexpr int kLargePlatformMarkerStep = 43;
inline constexpr int kLargePlatformMarkerRows = 3;

using ObjectTypeTable = std::array<ObjectType, kLastTypeCode + 1>;
extern const ObjectTypeTable kObjectTypes;

// The display name of any 16-bit type code, translated.
const char* objectTypeName(int code);

// The row of any 16-bit type code.
inline const ObjectType& objectType(int code) {
  // One unsigned compare on the common path: codes below 0 wrap above the table.
  if (static_cast<unsigned>(code) <= static_cast<unsigned>(kLastTypeCode)) [[likely]]
    return kObjectTypes[static_cast<std::size_t>(code)];
  return kObjectTypes[code < 0 ? 0 : kLastTypeCode];
}

}  // namespace dedaru
