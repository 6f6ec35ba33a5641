#include "editor/footprint.h"

#include "core/asset_catalogue.h"
#include "world/object_types.h"

namespace dedaru::editor {

namespace {

constexpr int kHiddenBox = 48;  // what the pointer finds of an object without a picture
constexpr int kWaterRows = 48;  // water shows only the top of its picture

// The picture the game's passes draw for a type (its first frame when animated), or 0.
int pictureOf(int type, const ObjectType& rules) {
  switch (rules.worldDraw) {
    case WorldDraw::kOwnSprite:
    case WorldDraw::kBarrelFrames:
    case WorldDraw::kGemFrames:
    case WorldDraw::kLampFrames:
    case WorldDraw::kUnitStep:  // a creature: the editor shows its first walking frame
      return type;
    case WorldDraw::kNothing:
      break;
  }
  return rules.extraPass != ExtraPass::kNone ? type : 0;
}

}  // namespace

Footprint footprintOf(const Game& game, const LevelRecord& record) {
  const int type = low16(record.type);
  const int x = low16(record.x);
  const int y = low16(record.y);
  const ObjectType& rules = objectType(type);
  Footprint f;
  f.sprite = pictureOf(type, rules);
  // A unit of no side shows as the training target the game draws.
  if (type == type::kCreature && low16(record.owner) == 0) f.sprite = targetPicture(game.platform, f.sprite);
  f.background = rules.extraPass == ExtraPass::kFarLayer || rules.extraPass == ExtraPass::kNearLayer;
  if (f.background) {
    f.x = x + (rules.extraPass == ExtraPass::kFarLayer ? game.cameraX / 4 : game.cameraX / 2);
    f.y = y + game.cameraY;
  } else if (rules.worldDraw == WorldDraw::kNothing && rules.extraPass == ExtraPass::kForeground) {
    f.x = x + game.cameraX;
    f.y = y + game.cameraY + kForegroundDrop;
  } else {
    f.x = x + game.cameraX + rules.drawDx;
    f.y = y + game.cameraY + rules.drawDy;
  }
  const Platform& p = game.platform;
  f.w = f.sprite != 0 ? p.spriteWidth(f.sprite) : 0;
  f.h = f.sprite != 0 ? p.spriteHeight(f.sprite) : 0;
  if (rules.extraPass == ExtraPass::kWater && f.h > kWaterRows) f.h = kWaterRows;
  if (f.w <= 0 || f.h <= 0) {
    f.w = kHiddenBox;
    f.h = kHiddenBox;
    if (!f.background) f.sprite = 0;
  }
  return f;
}

}  // namespace dedaru::editor
