// The editor's picture: the level through the game's own drawing passes
// (backgrounds with parallax, the world in list order, water and fences in
// front, the portals' sparkles), then what only the editor shows: floor markers on request, objects
// without a picture, the object under the pointer, where the next one goes,
// the readout, the help line and the palette.
#include <string>
#include <vector>

#include "core/asset_catalogue.h"
#include "editor/editor.h"
#include "editor/footprint.h"
#include "effects/effects.h"
#include "platform/translation.h"
#include "world/object_types.h"
#include "world/world.h"

namespace dedaru::editor {

namespace {

constexpr int kCreatureType = 500;

constexpr std::uint32_t kSkyColour = rgb(0, 132, 255);  // the game's own sky
constexpr std::uint32_t kBarColour = rgb(34, 38, 52);
constexpr std::uint32_t kTextColour = rgb(236, 236, 236);
constexpr std::uint32_t kDimTextColour = rgb(176, 184, 204);
constexpr std::uint32_t kErrorColour = rgb(255, 120, 100);
constexpr std::uint32_t kGoodColour = rgb(140, 230, 140);
constexpr std::uint32_t kMarkerColour = rgb(120, 255, 90);
constexpr std::uint32_t kHiddenColour = rgb(255, 80, 255);
constexpr std::uint32_t kHoverColour = rgb(255, 255, 255);
constexpr std::uint32_t kPlaceColour = rgb(255, 214, 64);
constexpr std::uint32_t kGridColour = rgb(210, 220, 240);

void frame(Platform& p, int x, int y, int w, int h, std::uint32_t colour, int thickness = 2) {
  p.fillBox(x, y, w, thickness, colour);
  p.fillBox(x, y + h - thickness, w, thickness, colour);
  p.fillBox(x, y, thickness, h, colour);
  p.fillBox(x + w - thickness, y, thickness, h, colour);
}

// The floor markers world preparation will put behind this record: what
// bodies stand on (their top row is the floor). A loaded marker shows too.
void drawMarkersOf(Editor& editor, const LevelRecord& r) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const int t = low16(r.type);
  const int x = low16(r.x) + game.cameraX;
  const int y = low16(r.y) + game.cameraY;
  auto marker = [&](int mx, int my) {
    frame(p, mx, my, kCell, kCell, kMarkerColour, 1);
    p.fillBox(mx, my, kCell, 3, kMarkerColour);
  };
  const ObjectType& rules = objectType(t);
  if (rules.floorMarkers == FloorMarkers::kLargePlatform) {
    for (int row = 0; row < kLargePlatformMarkerRows; ++row) {
      marker(x, y + row);
      marker(x + kLargePlatformMarkerStep, y + row);
    }
  } else if (rules.floorMarkers == FloorMarkers::kOne) {
    marker(x, y + rules.markerDy);
  } else if (t == type::kFloorMarker) {
    marker(x, y);
  }
}

// The cells of the grid over the map, one pixel wide, the world's origin on a line.
void drawGrid(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const int width = game.screenWidth - kPaletteWidth;
  const int height = game.screenHeight - kHelpBarHeight;
  const int firstX = ((game.cameraX % kCell) + kCell) % kCell;
  const int firstY = ((game.cameraY % kCell) + kCell) % kCell;
  for (int x = firstX; x < width; x += kCell) p.fillBox(x, kTopBarHeight, 1, height - kTopBarHeight, kGridColour);
  for (int y = firstY; y < height; y += kCell)
    if (y >= kTopBarHeight) p.fillBox(0, y, width, 1, kGridColour);
}

void drawEditorMarks(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  p.beginScreenDrawing();
  p.setDrawMode(0);
  if (editor.showGrid) drawGrid(editor);
  for (const LevelRecord& r : editor.records) {
    if (editor.showMarkers) drawMarkersOf(editor, r);
    const Footprint f = footprintOf(game, r);
    if (f.sprite == 0) frame(p, f.x, f.y, f.w, f.h, kHiddenColour, 1);  // found and deleted all the same
  }
  if (editor.hovered >= 0 && editor.hovered < static_cast<int>(editor.records.size())) {
    const Footprint f = footprintOf(game, editor.records[static_cast<std::size_t>(editor.hovered)]);
    frame(p, f.x - 1, f.y - 1, f.w + 2, f.h + 2, kHoverColour, 1);
  }
  p.endScreenDrawing();
}

// Where the next left click puts the selected type, drawn as it will look.
void drawPlacementPreview(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const int x = p.mouseX();
  const int y = p.mouseY();
  if (asking(editor) || editor.palette.empty() || !p.pointerOnSurface()) return;
  if (x >= game.screenWidth - kPaletteWidth || y < kTopBarHeight || y >= game.screenHeight - kHelpBarHeight) return;
  const bool onPixel = p.keyDown(kKeyLeftShift) || p.keyDown(kKeyRightShift);
  std::vector<Footprint> shown;  // a unit: its creature's picture and its body's box
  for (const LevelRecord& r : placementAt(editor, x, y, onPixel)) shown.push_back(footprintOf(game, r));
  for (const Footprint& f : shown)
    if (!f.background && f.sprite != 0) p.drawSprite(f.sprite, f.x, f.y);
  p.beginScreenDrawing();
  p.setDrawMode(0);
  for (const Footprint& f : shown)
    frame(p, f.x, f.y, f.background ? kCell : f.w, f.background ? kCell : f.h, kPlaceColour, f.sprite != 0 ? 2 : 1);
  p.endScreenDrawing();
}

std::string typeAndPlace(const LevelRecord& r) {
  return objectTypeName(r.type) + std::string(" ") + std::to_string(r.type) + " (" + std::to_string(r.x) + ", " +
         std::to_string(r.y) + tr("), значение ") + std::to_string(r.owner);
}

void drawTopBar(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const int width = game.screenWidth - kPaletteWidth;
  p.beginScreenDrawing();
  p.setDrawMode(1);
  p.fillBox(0, 0, width, kTopBarHeight, kBarColour);
  p.setFont(0);
  std::string readout = std::string(kReadoutText) + " " + std::to_string(selectedType(editor));
  if (const PaletteEntry* entry = selectedEntry(editor); entry != nullptr && entry->unit)
    readout += " + " + std::to_string(type::kBody) + " (" + tr(entry->label) + ")";
  else if (entry != nullptr)
    readout += std::string(" (") + objectTypeName(entry->type) + ")";
  p.drawText(8, 4, readout, rgb(255, 214, 64));
  int x = 16 + p.textWidth(readout);
  const std::string value = tr("значение ") + std::to_string(editor.placeOwner);
  p.drawText(x, 4, value, kTextColour);
  x += 16 + p.textWidth(value);
  std::string info;
  if (editor.hovered >= 0 && editor.hovered < static_cast<int>(editor.records.size()))
    info = tr("под указателем: ") + typeAndPlace(editor.records[static_cast<std::size_t>(editor.hovered)]);
  else
    info = std::to_string(editor.records.size()) + tr(" объектов");
  p.setFont(2);
  p.drawText(x, 6, info, kDimTextColour);
  p.endScreenDrawing();
}

void drawHelpBar(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const int width = game.screenWidth - kPaletteWidth;
  const int top = game.screenHeight - kHelpBarHeight;
  p.beginScreenDrawing();
  p.setDrawMode(1);
  p.fillBox(0, top, width, kHelpBarHeight, kBarColour);
  p.setFont(2);
  // The file, and whether it is saved or what the game would say to it.
  std::string status = editor.levelFile + (editor.dirty ? tr("  (изменён)") : "");
  std::uint32_t statusColour = kDimTextColour;
  if (editor.noticeFrames > 0) {
    status = editor.notice;
    statusColour = editor.noticeIsError ? kErrorColour : kGoodColour;
  } else if (editor.levelProblem) {
    status = tr("Игра не примет уровень: ") + editor.levelProblem.forPlayer();
    statusColour = kErrorColour;
  }
  p.drawText(6, top + 2, status, statusColour);
  p.drawText(
      6, top + 14,
      tr("ЛКМ поставить (Shift: по пикселю)  ПКМ удалить  W/S, колесо: палитра  -/+ значение  M маркеры  G сетка  "
         "Стрелки, края: вид"),
      kTextColour);
  p.drawText(6, top + 26,
             tr("Ctrl+S сохранить  F2 запись в Tur/tur3.txt  F3 в Tur/tur1dubl.txt  F5 играть  Ctrl+Z / Ctrl+Y "
                "отмена / повтор  Esc выход"),
             kTextColour);
  p.endScreenDrawing();
}

}  // namespace

void drawEditor(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  if (editor.worldStale) {
    rebuildWorld(editor);
    // Portals sparkle as in the game (the sparkles start over after each change).
    game.ambient.clear();
    for (const WorldObject& o : game.world)
      if (o.type == type::kPortal) spawnPortalSparkles(game, o);
    editor.levelProblem = refusalOf(editor);
    editor.worldStale = false;
  }
  p.clearScreen(kSkyColour);
  backgroundPass(game, game.platform);
  worldPass(game, nullptr, nullptr);  // the editor's world list holds no creatures
  // A unit placed by the level: its creature's first walking frame (the game
  // moves it beside its body once play starts).
  for (const LevelRecord& r : editor.records)
    if (low16(r.type) == kCreatureType)
      p.drawSprite(low16(r.owner) == 0 ? targetPicture(p, kCreatureType) : kCreatureType, low16(r.x) + game.cameraX,
                   low16(r.y) + game.cameraY);
  foregroundPass(game, game.platform);
  ambientStep(game);
  advanceWorldAnimation(game);
  drawEditorMarks(editor);
  drawPlacementPreview(editor);
  drawTopBar(editor);
  drawHelpBar(editor);
  drawPalette(editor);
  if (asking(editor)) drawQuestion(editor);
}

}  // namespace dedaru::editor
