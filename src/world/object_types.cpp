#include "world/object_types.h"

#include "core/records.h"
#include "platform/translation.h"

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
  each(type::kWall, type::kSandstone, solidBlock);
  each(type::kSteelCrate, type::kSnowyGranite, solidBlock);
  each(type::kBrick, type::kCrackedWood, solidBlock);
  each(type::kWall, type::kSandstone, [](ObjectType& r) { r.kind = "wall block"; });
  each(type::kSteelCrate, type::kSnowyGranite, [](ObjectType& r) { r.kind = "wall block"; });
  each(type::kBrick, type::kWood, [](ObjectType& r) { r.kind = "breakable block"; });
  each(type::kCrackedBrick, type::kCrackedWood, [](ObjectType& r) { r.kind = "cracked block"; });
  one(type::kSnowyGranite, [](ObjectType& r) { r.drawDy = 16; });
  each(type::kBrick, type::kCrackedWood, [](ObjectType& r) { r.drawDy = 1; });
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
  one(type::kSkullAndBones, [](ObjectType& r) { r.drawDy = 28; });
  one(type::kHollowLog, [](ObjectType& r) { r.drawDy = 28; });
  each(type::kChest, type::kChest2, [](ObjectType& r) { r.drawDy = 4; });
  // The large platforms: 91 px wide, six floor markers.
  auto largeBlock = [](ObjectType& r) {
    r.kind = "large block";
    r.floorMarkers = FloorMarkers::kLargePlatform;
  };
  one(type::kLargeBlock, largeBlock);
  one(type::kLargeBlock2, largeBlock);
  one(type::kPortal, [](ObjectType& r) { r.kind = "portal"; });
  each(type::kChest, type::kChest2, [](ObjectType& r) { r.kind = "chest"; });

  // Plants and props drawn off their cell.
  one(type::kVine, [](ObjectType& r) { r.drawDx = 25; });
  one(type::kStreetLamp, [](ObjectType& r) { r.drawDy = -30; });
  each(type::kStump, type::kLogPile, [](ObjectType& r) { r.drawDy = 3; });
  one(type::kPebbles, [](ObjectType& r) {
    r.worldDraw = WorldDraw::kOwnSprite;
    r.drawDy = 30;
  });
  one(type::kBucket, [](ObjectType& r) {
    r.worldDraw = WorldDraw::kOwnSprite;
    r.drawDy = 2;
  });

  // Animated objects: their frame comes from the world animation clock.
  one(type::kLamp, [](ObjectType& r) {
    r.kind = "lamp";
    r.worldDraw = WorldDraw::kLampFrames;
    r.pictures = 9;
    r.frames = 9;
  });
  one(type::kCrystal, [](ObjectType& r) {
    r.kind = "crystal";
    r.worldDraw = WorldDraw::kGemFrames;
    r.pictures = 10;
    r.frames = 10;
    r.pickUp = PickUp::kCrystal;
  });
  one(type::kAnimatedBarrel, [](ObjectType& r) {
    r.kind = "animated barrel";
    r.worldDraw = WorldDraw::kBarrelFrames;
    r.pictures = 4;  // 92..95; the clock shows only the first three
    r.frames = 3;
  });
  one(type::kWater, [](ObjectType& r) {
    r.kind = "water";
    r.worldDraw = WorldDraw::kNothing;
    r.extraPass = ExtraPass::kWater;
    r.pictures = 7;
    r.frames = 7;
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
  each(type::kFirstFence, type::kLastFence, [](ObjectType& r) {
    r.kind = "fence";
    r.extraPass = ExtraPass::kForeground;
  });
  // The sky layers behind everything, and the nearer layers drawn by the
  // background pass alone.
  each(type::kFirstFarLayer, type::kLastFarLayer, [](ObjectType& r) {
    r.kind = "far background layer";
    r.extraPass = ExtraPass::kFarLayer;
  });
  each(type::kFirstNearLayer, type::kLastNearLayer, [](ObjectType& r) {
    r.kind = "near background layer";
    r.worldDraw = WorldDraw::kNothing;
    r.extraPass = ExtraPass::kNearLayer;
  });

  // Springs at rest and their release stages stand 4 px lower.
  each(type::kSpringAtRest, type::kLastSpringStage, [](ObjectType& r) {
    r.kind = "spring";
    r.drawDy = 4;
  });
  one(type::kSpringAtRest, [](ObjectType& r) { r.pictures = type::kLastSpringStage - type::kSpringAtRest + 1; });

  // Artifacts are picked up from 970 on; those of the catalogue bob when dropped.
  each(type::kFirstArtifact, kLastTypeCode, [](ObjectType& r) {
    r.kind = "artifact";
    r.pickUp = PickUp::kArtifact;
  });
  each(type::kFirstArtifact, type::kLastBobbingArtifact, [](ObjectType& r) { r.bobs = true; });

  // What the player calls each type. The kinds name their codes first; the
  // pieces with pictures of their own are named one by one after them.
  auto named = [&each](int first, int last, const char* name) {
    each(first, last, [name](ObjectType& r) { r.name = name; });
  };
  named(type::kSpawnBlock, type::kSpawnBlock, translatable("Блок высадки"));
  named(type::kWall, type::kWall, translatable("Каменная стена"));
  named(type::kMossyCobbles, type::kMossyCobbles, translatable("Замшелый булыжник"));
  named(type::kSteelPlate, type::kSteelPlate, translatable("Стальная плита"));
  named(type::kSandstone, type::kSandstone, translatable("Песчаник"));
  named(type::kVine, type::kVine, translatable("Лоза"));
  named(type::kBackWall, type::kBackWall, translatable("Задняя стена"));
  named(type::kSteelCrate, type::kSteelCrate, translatable("Стальной ящик"));
  named(type::kGrassEarth, type::kGrassEarth, translatable("Земля с травой"));
  named(type::kEarth, type::kEarth, translatable("Земля"));
  named(type::kSnowyGranite, type::kSnowyGranite, translatable("Заснеженный гранит"));
  named(type::kTreeStump, type::kTreeStump, translatable("Пень"));
  named(type::kBrick, type::kBrick, translatable("Кирпичи"));
  named(type::kWood, type::kWood, translatable("Доски"));
  named(type::kCrackedBrick, type::kCrackedBrick, translatable("Треснувшие кирпичи"));
  named(type::kCrackedWood, type::kCrackedWood, translatable("Треснувшие доски"));
  named(type::kBarrel, type::kBarrel, translatable("Взрывоопасная бочка"));
  named(type::kSkullAndBones, type::kSkullAndBones, translatable("Череп и кости"));
  named(type::kChest, type::kChest2, translatable("Сундук"));
  named(type::kHollowLog, type::kHollowLog, translatable("Полое бревно"));
  named(type::kPortal, type::kPortal, translatable("Портал"));
  named(31, 31, translatable("Куст"));
  named(32, 32, translatable("Большой куст"));
  named(33, 33, translatable("Указатель"));
  named(type::kLargeBlock, type::kLargeBlock, translatable("Дощатый уступ"));
  named(35, 35, translatable("Грибы"));
  named(36, 36, translatable("Настенный факел"));
  named(type::kLargeBlock2, type::kLargeBlock2, translatable("Каменный уступ"));
  named(38, 38, translatable("Ящик"));
  named(39, 39, translatable("Знамя"));
  named(40, 40, translatable("Валун"));
  named(41, 41, translatable("Тюльпаны"));
  named(type::kMarkedBlock, type::kMarkedBlock, translatable("Меченый блок"));
  named(43, 43, translatable("Пучок травы"));
  named(50, 50, translatable("Лиственное дерево"));
  named(51, 51, translatable("Сосна"));
  named(type::kStreetLamp, type::kStreetLamp, translatable("Уличный фонарь"));
  named(type::kStump, type::kStump, translatable("Пень"));
  named(type::kLogPile, type::kLogPile, translatable("Поленница"));
  named(55, 55, translatable("Папоротник"));
  named(56, 56, translatable("Окно"));
  named(57, 57, translatable("Сталактиты"));
  named(type::kLamp, type::kLamp + 8, translatable("Лампа"));
  named(type::kCrystal, type::kCrystal + 9, translatable("Кристалл"));
  named(type::kWater, type::kWater + 6, translatable("Вода"));
  named(type::kFirstBackFence, type::kLastBackFence, translatable("Задний забор"));
  named(type::kAnimatedBarrel, type::kAnimatedBarrel + 3, translatable("Бочка с зельем"));
  named(type::kFloorMarker, type::kFloorMarker, translatable("Опора"));
  named(type::kBody, type::kBody, translatable("Тело"));
  named(type::kFirstFence, type::kLastFence, translatable("Забор"));
  named(type::kFirstFarLayer, type::kLastFarLayer, translatable("Дальний фон"));
  named(type::kPebbles, type::kPebbles, translatable("Галька"));
  named(121, 121, translatable("Куст"));
  named(type::kBucket, type::kBucket, translatable("Ведро"));
  named(123, 123, translatable("Доска объявлений"));
  named(124, 124, translatable("Стог сена"));
  named(125, 125, translatable("Амфора"));
  named(126, 126, translatable("Мешок золота"));
  named(127, 127, translatable("Паутина"));
  named(128, 128, translatable("Свечи"));
  named(129, 129, translatable("Флаг"));
  named(130, 130, translatable("Друза кристаллов"));
  named(131, 131, translatable("Цепь"));
  named(132, 132, translatable("Надгробие"));
  named(133, 133, translatable("Колодец"));
  named(134, 134, translatable("Тыква"));
  named(135, 135, translatable("Колонна"));
  named(136, 136, translatable("Арка руин"));
  named(137, 137, translatable("Разрушенная стена"));
  named(138, 138, translatable("Груда камней"));
  named(200, 200, translatable("Облако"));
  named(201, 201, translatable("Бабочки"));
  named(202, 202, translatable("Лестница"));
  named(203, 203, translatable("Рогоз"));
  named(204, 204, translatable("Мишень для лучников"));
  named(220, 220, translatable("Берёза"));
  named(221, 221, translatable("Подсолнух"));
  named(type::kSpringAtRest, type::kLastSpringStage, translatable("Пружина"));
  named(type::kFirstNearLayer, type::kLastNearLayer, translatable("Ближний фон"));
  named(type::kCreature, type::kCreature, translatable("Существо"));
  named(type::kFirstArtifact, kLastTypeCode, translatable("Артефакт"));
  return rows;
}

}  // namespace

constinit const ObjectTypeTable kObjectTypes = buildObjectTypes();

const char* objectTypeName(int code) { return tr(objectType(code).name); }

}  // namespace dedaru
