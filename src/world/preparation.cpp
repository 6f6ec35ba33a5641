// Completing a loaded level: the sides' equipment pass, portal sparkles,
// crystals, floor markers under the blocks, and the sides' first units.
#include <vector>

#include "core/units.h"
#include "effects/effects.h"
#include "platform/translation.h"
#include "sides/sides.h"
#include "world/object_types.h"
#include "world/world.h"

namespace dedaru {

namespace {

// A floor marker behind the current object; it becomes current.
void addMarker(Game& game, int x, int y) {
  WorldObject& marker = game.world.add();
  marker.type = type::kFloorMarker;
  marker.x = low16(x);
  marker.y = low16(y);
}

// The spawn search picks from positions 1..count-1 (position 0 only in a
// one-object list). True when such a position holds a spawn block.
bool hasReachableSpawn(const ObjectList<WorldObject>& world) {
  std::size_t position = 0;
  const bool single = world.count() == 1;
  for (const WorldObject& object : world) {
    if (object.type == type::kSpawnBlock && (position > 0 || single)) return true;
    ++position;
  }
  return false;
}

// One unit of `side`: creature then body, appended at the end of the list on
// a random spawn point.
void spawnUnit(Game& game, const Side& side) {
  ObjectList<WorldObject>& world = game.world;
  // The list does not change during the search, so index it once instead of
  // selecting position r again and again (the draws are those of the search).
  std::vector<const WorldObject*> byPosition;
  byPosition.reserve(world.count());
  for (const WorldObject& object : world) byPosition.push_back(&object);
  const int count = static_cast<int>(byPosition.size());
  // With a spawn block of its own for each side, a block an earlier side
  // stands on is drawn again, as long as a free one is left to draw.
  const auto taken = [&](const WorldObject& block) {
    for (const WorldObject* o : byPosition)
      if (o->type == type::kCreature && o->x == block.x && o->y == block.y) return true;
    return false;
  };
  bool freeLeft = false;
  if (game.rules.ownSpawnBlocks)
    for (int r = count == 1 ? 0 : 1; r < count; ++r)
      if (byPosition[static_cast<std::size_t>(r)]->type == type::kSpawnBlock &&
          !taken(*byPosition[static_cast<std::size_t>(r)]))
        freeLeft = true;
  const WorldObject* spawn = nullptr;
  while (spawn == nullptr) {
    int r = game.platform.randomInt(count);
    if (r == 0) r = 1;
    if (r >= count) r = r - 1;
    const WorldObject* drawn = byPosition[static_cast<std::size_t>(r)];
    if (drawn->type == type::kSpawnBlock && !(freeLeft && taken(*drawn))) spawn = drawn;
  }
  const i16 x = spawn->x;
  const i16 y = spawn->y;

  WorldObject& creature = world.append();
  creature.type = type::kCreature;
  creature.x = x;
  creature.y = y;
  creature.targetX = x;
  creature.owner = low16(side.id);
  creature.name = side.name;
  creature.health = side.startHealth;
  creature.armourCounter = side.startArmourCounter;
  creature.armour = side.armour;
  creature.colour = side.colour;
  creature.rising = 0;
  creature.vertCounter = 0;

  WorldObject& body = world.append();
  body.type = type::kBody;
  body.x = x;
  body.y = y;
  body.targetX = x;
  body.walkStep = kWalkStep;
  body.owner = low16(side.id);
  body.rising = 0;
  body.vertCounter = 0;
}

}  // namespace

void prepareWorld(Game& game) {
  startEquipmentPass(game);
  ObjectList<WorldObject>& world = game.world;
  world.rewind();
  while (world.next()) {
    WorldObject& object = world.current();
    const int x = object.x;
    const int y = object.y;
    if (object.type == type::kPortal) spawnPortalSparkles(game, object);
    if (object.type == type::kWall && game.platform.randomInt(5) == 0) {
      // One wall in six carries a crystal, appended so it is drawn over the level.
      world.remember();
      world.last();
      WorldObject& crystal = world.add();
      crystal.type = type::kCrystal;
      crystal.x = low16(x);
      crystal.y = low16(y - 48);
      world.restore();
    }
    if (objectType(object.type).floorMarkers == FloorMarkers::kLargePlatform) {
      // A 91-px platform: two markers side by side, three rows deep.
      for (int row = 0; row < kLargePlatformMarkerRows; ++row) {
        addMarker(game, x, y + row);
        addMarker(game, x + kLargePlatformMarkerStep, y + row);
      }
    }
    // After a large block the current object is its sixth marker, which takes none.
    const ObjectType& current = objectType(world.current().type);
    if (current.floorMarkers == FloorMarkers::kOne) addMarker(game, x, y + current.markerDy);
  }
}

LevelRefusal checkSpawnPoints(const ObjectList<WorldObject>& world) {
  // A spawn block at the head of a longer list is never picked; a one-object
  // level's only object gets its floor marker behind it, so it is not picked either.
  if (world.count() == 1 && world.begin()->type == type::kSpawnBlock)
    return {
        "its only object is a spawn block (type 9) at the head of the list, where the spawn search never "
        "looks once its floor marker follows it",
        tr("в уровне только точка появления (тип 9), и она первая в списке, где её никогда не ищут: юнитов "
           "некуда поставить")};
  if (!hasReachableSpawn(world))
    return {"it has no spawn block (type 9) after its first object, so no unit can be placed",
            tr("в уровне нет точки появления (тип 9) после первого объекта: юнитов некуда поставить")};
  return {};
}

void spawnSides(Game& game) {
  // Without a reachable spawn block the search would never end; such a level
  // is refused before this (checkSpawnPoints), this guard keeps it so.
  for (const Side& side : game.sides) {
    if (!hasReachableSpawn(game.world)) return;
    spawnUnit(game, side);
  }
}

}  // namespace dedaru
