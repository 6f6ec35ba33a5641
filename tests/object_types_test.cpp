// The object-type table, walked code by code: the game's preparation and the
// level compiler read the same floor markers from it, and its rows hang
// together (what cracks becomes something that breaks, what stops a body
// stops a shot, only the invisible codes are drawn by no pass).
#include "world/object_types.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "level_source.h"
#include "support/test_game.h"
#include "world/world.h"

namespace dedaru {
namespace {

using testing::TestGame;

// The markers preparation puts behind one object of `code` at (480, 480), as
// offsets from it.
std::vector<std::pair<int, int>> markersBehind(TestGame& t, int code) {
  t.game.world.clear();
  t.add(code, 480, 480);
  prepareWorld(t.game);
  std::vector<std::pair<int, int>> offsets;
  for (const WorldObject& o : t.game.world)
    if (o.type == type::kFloorMarker && &o != &t.game.world.front()) offsets.emplace_back(o.x - 480, o.y - 480);
  return offsets;
}

// Whether the level compiler lets a spawn block stand right over an object
// of `code` whose floor marker would lie `markerDy` below its top: the source
// is a wall first (a spawn block may not come first), the spawn block, then
// the object (a whole unit for either half of one). Other faults of the object (an
// unpaired portal) are named after the spawn block's floor is checked, so
// they do not count.
bool compilerSeesAFloor(int code, int markerDy) {
  const std::string at = " 96 " + std::to_string(levelc::kCell - markerDy) + "\n";
  std::string source = "object 10 480 480\nobject 9 96 0\n";
  if (code == type::kCreature || code == type::kBody)  // the game takes only whole units
    source += "object " + std::to_string(type::kCreature) + at + "object " + std::to_string(type::kBody) + at;
  else
    source += "object " + std::to_string(code) + at;
  // The game does not enforce a floor under a spawn block, so the compiler only
  // advises it: the advice is a warning on a level it still writes.
  for (const levelc::LevelWarning& warning : levelc::compileLevel(source, "floor.lvl").warnings)
    if (warning.reason.find("no floor block directly below") != std::string::npos) return false;
  return true;
}

TEST(ObjectTypes, GameAndLevelCompilerAgreeOnTheFloorMarkersOfEveryCode) {
  TestGame t;
  const std::vector<std::pair<int, int>> large = {{0, 0}, {43, 0}, {0, 1}, {43, 1}, {0, 2}, {43, 2}};
  for (int code = 1; code <= kLastTypeCode; ++code) {
    const ObjectType& rules = objectType(code);
    const std::vector<std::pair<int, int>> markers = markersBehind(t, code);
    switch (rules.floorMarkers) {
      case FloorMarkers::kNone:
        EXPECT_TRUE(markers.empty()) << "type " << code;
        break;
      case FloorMarkers::kOne:
        EXPECT_EQ(markers, (std::vector<std::pair<int, int>>{{0, rules.markerDy}})) << "type " << code;
        break;
      case FloorMarkers::kLargePlatform:
        EXPECT_EQ(markers, large) << "type " << code;
        break;
    }
    // A spawn block needs a floor the game's bodies stand on right below it;
    // another spawn block is none (the spawn search would stack units).
    if (code == type::kSpawnBlock) continue;
    const bool gameFloor = !markers.empty() && markers.front().first == 0;
    EXPECT_EQ(compilerSeesAFloor(code, gameFloor ? markers.front().second : 0), gameFloor) << "type " << code;
  }
  // The barrel is the one block whose marker lies lower than itself.
  EXPECT_EQ(markersBehind(t, type::kBarrel), (std::vector<std::pair<int, int>>{{0, 8}}));
}

TEST(ObjectTypes, RowsHangTogetherForEveryCode) {
  std::set<int> drawnByNoPass;
  for (int code = 0; code <= kLastTypeCode; ++code) {
    const ObjectType& r = objectType(code);
    SCOPED_TRACE("type " + std::to_string(code));
    if (r.solid) {
      EXPECT_TRUE(r.stopsShots);
      EXPECT_EQ(r.floorMarkers, FloorMarkers::kOne);
      EXPECT_TRUE(r.blocksBuilding);
    }
    if (r.cracksInto != 0) {
      EXPECT_TRUE(objectType(r.cracksInto).breaks);
      EXPECT_TRUE(objectType(r.cracksInto).solid);
    }
    if (r.breaks || r.explodes) {
      EXPECT_TRUE(r.stopsShots);
    }
    if (r.pickUp != PickUp::kNone) {
      EXPECT_FALSE(r.solid);
    }
    if (r.bobs) {
      EXPECT_EQ(r.pickUp, PickUp::kArtifact);
    }
    if (r.worldDraw == WorldDraw::kNothing && r.extraPass == ExtraPass::kNone) drawnByNoPass.insert(code);
  }
  EXPECT_EQ(drawnByNoPass, (std::set<int>{type::kFloorMarker, type::kBody, 108, 109, 121}));
  EXPECT_EQ(objectType(type::kBrick).cracksInto, type::kCrackedBrick);
  EXPECT_EQ(objectType(type::kWood).cracksInto, type::kCrackedWood);
}

TEST(ObjectTypes, CodesOutsideTheTableReadTheNearestEnd) {
  for (int code : {-32768, -1}) EXPECT_EQ(&objectType(code), &objectType(0)) << code;
  for (int code : {1101, 32767}) EXPECT_EQ(&objectType(code), &objectType(kLastTypeCode)) << code;
  // Any code from the first artifact up is picked up; below 0 it is plain decoration.
  EXPECT_EQ(objectType(32767).pickUp, PickUp::kArtifact);
  EXPECT_EQ(objectType(-7).worldDraw, WorldDraw::kOwnSprite);
}

}  // namespace
}  // namespace dedaru
