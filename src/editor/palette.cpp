// The object palette: a scrolling column at the right edge of the surface,
// one entry per placeable type with its picture and its type code.
#include <algorithm>
#include <string>

#include "editor/editor.h"

namespace dedaru::editor {

namespace {

constexpr int kHeaderHeight = 22;
constexpr int kFooterHeight = 20;
constexpr int kEntryHeight = 50;
constexpr int kPictureWidth = 56;
constexpr int kPictureHeight = 44;

constexpr std::uint32_t kPanelColour = rgb(34, 38, 52);
constexpr std::uint32_t kEntryColour = rgb(48, 54, 72);
constexpr std::uint32_t kSelectedColour = rgb(92, 84, 40);
constexpr std::uint32_t kHighlightColour = rgb(255, 214, 64);
constexpr std::uint32_t kTextColour = rgb(236, 236, 236);

int left(const Game& game) { return game.screenWidth - kPaletteWidth; }

// The types a level is made of, in the order a designer looks for them:
// ground first, then what stands on it, then decoration and the backgrounds.
// Animation frames (lamps 59-66, crystals 68-76, water 78-83, barrels 93-95),
// spring release stages (251-255) and the two invisible halves of markers and
// units are left out: the game makes those itself.
std::vector<int> placeableTypes() {
  std::vector<int> types;
  auto span = [&types](int first, int last) {
    for (int t = first; t <= last; ++t) types.push_back(t);
  };
  span(9, 13);  // spawn block and wall blocks
  span(16, 19);
  span(21, 24);         // breakable and cracked blocks
  types.push_back(34);  // large blocks
  types.push_back(37);
  types.push_back(42);   // marked block
  types.push_back(25);   // explosive barrel
  types.push_back(250);  // spring
  types.push_back(77);   // water
  types.push_back(30);   // portal
  types.push_back(58);   // lamp
  types.push_back(67);   // crystal
  span(970, 987);        // artifacts
  types.push_back(92);   // animated barrel
  types.push_back(14);   // decoration
  types.push_back(20);
  span(26, 29);
  span(31, 33);
  span(35, 36);
  span(38, 41);
  types.push_back(43);
  span(50, 57);
  span(84, 91);
  span(100, 107);  // fence pieces, drawn in front of the units
  types.push_back(120);
  span(122, 138);
  span(200, 221);
  types.push_back(119);  // far background layer
  span(280, 299);        // near background layers
  return types;
}

}  // namespace

std::vector<PaletteEntry> buildPalette(const Platform& platform) {
  std::vector<PaletteEntry> entries;
  for (int type : placeableTypes())
    if (platform.spriteWidth(type) > 0) entries.push_back({type, type});
  return entries;
}

int paletteRows(const Game& game) {
  return std::max(1, (game.screenHeight - kHeaderHeight - kFooterHeight) / kEntryHeight);
}

int paletteEntryAt(const Editor& editor, int x, int y) {
  const Game& game = editor.game;
  if (x < left(game) || x >= game.screenWidth || y < kHeaderHeight) return -1;
  const int row = (y - kHeaderHeight) / kEntryHeight;
  if (row >= paletteRows(game)) return -1;
  const int index = editor.paletteTop + row;
  return index < static_cast<int>(editor.palette.size()) ? index : -1;
}

void scrollPalette(Editor& editor, int rows) {
  const int last = std::max(0, static_cast<int>(editor.palette.size()) - paletteRows(editor.game));
  editor.paletteTop = std::clamp(editor.paletteTop + rows, 0, last);
}

void selectEntry(Editor& editor, int index) {
  if (editor.palette.empty()) return;
  editor.selected = std::clamp(index, 0, static_cast<int>(editor.palette.size()) - 1);
  // Keep the selection in view.
  const int rows = paletteRows(editor.game);
  if (editor.selected < editor.paletteTop) editor.paletteTop = editor.selected;
  if (editor.selected >= editor.paletteTop + rows) editor.paletteTop = editor.selected - rows + 1;
}

int selectedType(const Editor& editor) {
  if (editor.palette.empty()) return 0;
  return editor.palette[static_cast<std::size_t>(editor.selected)].type;
}

void drawPalette(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const int x0 = left(game);
  const int rows = paletteRows(game);
  p.beginScreenDrawing();
  p.setDrawMode(1);
  p.fillBox(x0, 0, kPaletteWidth, game.screenHeight, kPanelColour);
  p.fillBox(x0, 0, 2, game.screenHeight, kHighlightColour);
  p.setFont(0);
  p.drawText(x0 + 10, 4, "\u041E\u0431\u044A\u0435\u043A\u0442\u044B", kTextColour);  // "Объекты"
  for (int row = 0; row < rows; ++row) {
    const int index = editor.paletteTop + row;
    if (index >= static_cast<int>(editor.palette.size())) break;
    const int y = kHeaderHeight + row * kEntryHeight;
    const bool chosen = index == editor.selected;
    p.fillBox(x0 + 4, y + 1, kPaletteWidth - 6, kEntryHeight - 2, chosen ? kSelectedColour : kEntryColour);
    if (chosen) {
      p.fillBox(x0 + 4, y + 1, kPaletteWidth - 6, 2, kHighlightColour);
      p.fillBox(x0 + 4, y + kEntryHeight - 3, kPaletteWidth - 6, 2, kHighlightColour);
      p.fillBox(x0 + 4, y + 1, 2, kEntryHeight - 2, kHighlightColour);
      p.fillBox(x0 + kPaletteWidth - 4, y + 1, 2, kEntryHeight - 2, kHighlightColour);
    }
  }
  p.endScreenDrawing();
  // The pictures are sprites, drawn between the boxes and the codes.
  for (int row = 0; row < rows; ++row) {
    const int index = editor.paletteTop + row;
    if (index >= static_cast<int>(editor.palette.size())) break;
    const int y = kHeaderHeight + row * kEntryHeight;
    p.drawSpriteFitted(editor.palette[static_cast<std::size_t>(index)].sprite, x0 + 6, y + 3, kPictureWidth,
                       kPictureHeight);
  }
  p.beginScreenDrawing();
  p.setDrawMode(1);
  p.setFont(0);
  for (int row = 0; row < rows; ++row) {
    const int index = editor.paletteTop + row;
    if (index >= static_cast<int>(editor.palette.size())) break;
    const int y = kHeaderHeight + row * kEntryHeight;
    const std::string code = std::to_string(editor.palette[static_cast<std::size_t>(index)].type);
    p.drawText(x0 + kPaletteWidth - 8 - p.textWidth(code), y + kEntryHeight / 2 - 8, code,
               index == editor.selected ? kHighlightColour : kTextColour);
  }
  // Where the column stands in the whole list.
  const int count = static_cast<int>(editor.palette.size());
  const std::string place = std::to_string(std::min(count, editor.selected + 1)) + " / " + std::to_string(count);
  p.setFont(2);
  p.drawText(x0 + 10, game.screenHeight - kFooterHeight + 3, place, kTextColour);
  p.endScreenDrawing();
}

}  // namespace dedaru::editor
