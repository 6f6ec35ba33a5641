#include "world/object_types.h"

#include "core/records.h"

namespace dedaru {

namespace {

// The rows are written by groups of codes, top to bottom; a later group
// refines what an earlier one said about the same codes.
constexpr ObjectTypeTable buildObjectTypes() {
  ObjectTypeTable rows{};
  auto each = [&rows](int first, int last, auto set) {
    for (int code = first; code <= last; ++code) set(rows[static_cast<std::size_t>(code)]);
  };
  auto one = [&each](int code, auto set) { each(code, code, set); };

  // Decoration: every code up to 100 and from 123 on is drawn as its own sprite.
  each(0, 100, [](ObjectType& r) { r.worldDraw = WorldDraw::kOwnSprite; });
  each(123, kLastTypeCode, [](ObjectType& r) { r.worldDraw = WorldDraw::kOwnSprite; });
  // Nothing can be built over the blocks, barrels, portals, lamps and gems of 9..77.
  each(9, 77, [](ObjectType& r) { r.blocksBuilding = true; });

  // The spawn block and the marked block carry bodies but stop nothing.
  one(type::kSpawnBlock, [](ObjectType& r) {
    r.kind = "spawn block";
    r.floorMarkers = FloorMarkers::kOne;
  });
  one(type::kMarkedBlock, [](ObjectType& r) {
    r.kind = "marked block";
    r.floorMarkers = FloorMarkers::kOne;
  });
  // Walls and breakable blocks, whole or cracked: they stop bodies and shots
  // and carry bodies on one floor marker each.
  auto solidBlock = [](ObjectType& r) {
    r.solid = true;
    r.stopsShots = true;
    r.floorMarkers = FloorMarkers::kOne;
  };
  each(10, 13, solidBlock);
  each(16, 19, solidBlock);
  each(21, 24, solidBlock);
  each(10, 13, [](ObjectType& r) { r.kind = "wall block"; });
  each(16, 19, [](ObjectType& r) { r.kind = "wall block"; });
  each(21, 22, [](ObjectType& r) { r.kind = "breakable block"; });
  each(23, 24, [](ObjectType& r) { r.kind = "cracked block"; });
  one(19, [](ObjectType& r) { r.drawDy = 16; });
  each(21, 24, [](ObjectType& r) { r.drawDy = 1; });
  one(type::kBrick, [](ObjectType& r) { r.cracksInto = type::kCrackedBrick; });
  one(type::kWood, [](ObjectType& r) { r.cracksInto = type::kCrackedWood; });
  one(type::kCrackedBrick, [](ObjectType& r) { r.breaks = true; });
  one(type::kCrackedWood, [](ObjectType& r) { r.breaks = true; });

  // The barrel stops shots and blows up; bodies stand on it 8 px lower.
  one(type::kBarrel, [](ObjectType& r) {
    r.kind = "explosive barrel";
    r.stopsShots = true;
    r.explodes = true;
    r.floorMarkers = FloorMarkers::kOne;
    r.markerDy = 8;
    r.drawDy = 8;
  });
  // Grass tufts and ledges sit low in their cell.
  one(26, [](ObjectType& r) { r.drawDy = 28; });
  one(29, [](ObjectType& r) { r.drawDy = 28; });
  each(27, 28, [](ObjectType& r) { r.drawDy = 4; });
  // The large platforms: 91 px wide, six floor markers.
  auto largeBlock = [](ObjectType& r) {
    r.kind = "large block";
    r.floorMarkers = FloorMarkers::kLargePlatform;
  };
  one(type::kLargeBlock, largeBlock);
  one(type::kLargeBlock2, largeBlock);
  one(type::kPortal, [](ObjectType& r) { r.kind = "portal"; });
  each(27, 28, [](ObjectType& r) { r.kind = "chest"; });

  // Plants and props drawn off their cell.
  one(14, [](ObjectType& r) { r.drawDx = 25; });
  one(52, [](ObjectType& r) { r.drawDy = -30; });
  each(53, 54, [](ObjectType& r) { r.drawDy = 3; });
  one(120, [](ObjectType& r) {
    r.worldDraw = WorldDraw::kOwnSprite;
    r.drawDy = 30;
  });
  one(122, [](ObjectType& r) {
    r.worldDraw = WorldDraw::kOwnSprite;
    r.drawDy = 2;
  });

  // Animated objects: their frame comes from the world animation clock.
  one(type::kLamp, [](ObjectType& r) {
    r.kind = "lamp";
    r.worldDraw = WorldDraw::kLampFrames;
  });
  one(type::kCrystal, [](ObjectType& r) {
    r.kind = "crystal";
    r.worldDraw = WorldDraw::kGemFrames;
    r.pickUp = PickUp::kCrystal;
  });
  one(type::kAnimatedBarrel, [](ObjectType& r) {
    r.kind = "animated barrel";
    r.worldDraw = WorldDraw::kBarrelFrames;
  });
  one(type::kWater, [](ObjectType& r) {
    r.kind = "water";
    r.worldDraw = WorldDraw::kNothing;
    r.extraPass = ExtraPass::kWater;
  });

  // A unit: the creature is drawn by the unit step, its body and the floor
  // markers bodies stand on are never drawn.
  one(type::kCreature, [](ObjectType& r) {
    r.kind = "creature";
    r.worldDraw = WorldDraw::kUnitStep;
  });
  one(type::kBody, [](ObjectType& r) {
    r.kind = "body";
    r.worldDraw = WorldDraw::kNothing;
  });
  one(type::kFloorMarker, [](ObjectType& r) {
    r.kind = "floor marker";
    r.worldDraw = WorldDraw::kNothing;
  });

  // Fences in front of the units (100 is drawn by the world pass as well).
  each(100, 107, [](ObjectType& r) {
    r.kind = "fence";
    r.extraPass = ExtraPass::kForeground;
  });
  // The sky layers behind everything, and the nearer layers drawn by the
  // background pass alone.
  each(110, 119, [](ObjectType& r) {
    r.kind = "far background layer";
    r.extraPass = ExtraPass::kFarLayer;
  });
  each(280, 299, [](ObjectType& r) {
    r.kind = "near background layer";
    r.worldDraw = WorldDraw::kNothing;
    r.extraPass = ExtraPass::kNearLayer;
  });

  // Springs at rest and their release stages stand 4 px lower.
  each(type::kSpringAtRest, 255, [](ObjectType& r) {
    r.kind = "spring";
    r.drawDy = 4;
  });

  // Artifacts are picked up from 970 on; those of the catalogue bob when dropped.
  each(type::kFirstArtifact, kLastTypeCode, [](ObjectType& r) {
    r.kind = "artifact";
    r.pickUp = PickUp::kArtifact;
  });
  each(type::kFirstArtifact, 989, [](ObjectType& r) { r.bobs = true; });
  return rows;
}

}  // namespace

constinit const ObjectTypeTable kObjectTypes = buildObjectTypes();

}  // namespace dedaru
