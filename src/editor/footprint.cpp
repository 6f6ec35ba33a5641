#include "editor/footprint.h"

namespace dedaru::editor {

namespace {

constexpr int kHiddenBox = 48;  // what the pointer finds of an object without a picture
constexpr int kWaterRows = 48;

struct Offset {
  int dx = 0;
  int dy = 0;
};

// The world pass's offsets for the types it draws away from their position.
Offset drawOffset(int type) {
  switch (type) {
    case 25:
      return {0, 8};
    case 26:
    case 29:
      return {0, 28};
    case 27:
    case 28:
    case 250:
    case 251:
    case 252:
    case 253:
    case 254:
    case 255:
      return {0, 4};
    case 21:
    case 22:
    case 23:
    case 24:
      return {0, 1};
    case 19:
      return {0, 16};
    case 14:
      return {25, 0};
    case 52:
      return {0, -30};
    case 120:
      return {0, 30};
    case 122:
      return {0, 2};
    case 53:
    case 54:
      return {0, 3};
    default:
      return {};
  }
}

bool isBackground(int type) { return (type >= 110 && type <= 119) || (type >= 280 && type <= 299); }
bool neverDrawn(int type) { return type == 96 || type == 97 || type == 108 || type == 109 || type == 121; }

}  // namespace

Footprint footprintOf(const Game& game, const LevelRecord& record) {
  const int type = low16(record.type);
  const int x = low16(record.x);
  const int y = low16(record.y);
  const Platform& p = game.platform;
  Footprint f;
  f.background = isBackground(type);
  if (f.background) {
    f.sprite = type;
    f.x = x + (type <= 119 ? game.cameraX / 4 : game.cameraX / 2);
    f.y = y + game.cameraY;
  } else {
    const Offset o = drawOffset(type);
    f.sprite = neverDrawn(type) ? 0 : type;
    // Fence pieces 101..107 are drawn only by the foreground pass, 12 px lower.
    const int dy = type >= 101 && type <= 107 ? 12 : o.dy;
    f.x = x + game.cameraX + o.dx;
    f.y = y + game.cameraY + dy;
  }
  f.w = f.sprite != 0 ? p.spriteWidth(f.sprite) : 0;
  f.h = f.sprite != 0 ? p.spriteHeight(f.sprite) : 0;
  if (type == 77 && f.h > kWaterRows) f.h = kWaterRows;  // water shows only its top rows
  if (f.w <= 0 || f.h <= 0) {
    f.w = kHiddenBox;
    f.h = kHiddenBox;
    if (!f.background) f.sprite = 0;
  }
  return f;
}

}  // namespace dedaru::editor
