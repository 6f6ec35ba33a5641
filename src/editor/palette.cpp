// The object palette: a scrolling column at the right edge of the surface,
// one entry per placeable type with its picture and its type code, and the
// training target (a whole unit) with its picture and its name.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "core/asset_catalogue.h"
#include "editor/editor.h"
#include "world/object_types.h"

namespace dedaru::editor {

namespace {

constexpr int kFirstEffectPicture = 300;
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

// The kinds of the object-type table in the order a designer looks for them:
// ground first, then what stands on it, then decoration and the backgrounds.
constexpr std::string_view kKindOrder[] = {
    "spawn block",
    "wall block",
    "breakable block",
    "cracked block",
    "large block",
    "marked block",
    "explosive barrel",
    "spring",
    "water",
    "portal",
    "lamp",
    "crystal",
    "artifact",
    "animated barrel",
    "chest",
    "creature",  // the training target, a whole unit
    "decoration",
    "fence",
    "far background layer",
    "near background layer",
};

int kindRank(std::string_view kind) {
  for (std::size_t i = 0; i < std::size(kKindOrder); ++i)
    if (kKindOrder[i] == kind) return static_cast<int>(i);
  return static_cast<int>(std::size(kKindOrder));
}

bool drawn(const ObjectType& rules) {
  return rules.extraPass != ExtraPass::kNone ||
         (rules.worldDraw != WorldDraw::kNothing && rules.worldDraw != WorldDraw::kUnitStep);
}

}  // namespace

std::vector<PaletteEntry> buildPalette(const Platform& platform) {
  // Codes below the spawn block hold the interface's pictures (pointer,
  // frames, target), and from the sparkles' code (300) up the pictures are
  // effects, units, weapons and panels: of those only the artifacts of the
  // catalogue (the items that bob when dropped) lie in the world.
  std::vector<PaletteEntry> entries;
  int framesLeft = 0;
  for (int code = type::kSpawnBlock; code <= kLastTypeCode; ++code) {
    const ObjectType& rules = objectType(code);
    if (framesLeft > 0) {
      --framesLeft;
      continue;
    }
    // The codes after an animated type or a spring hold its further
    // pictures, not types of their own.
    framesLeft = rules.pictures - 1;
    if (!drawn(rules)) continue;
    if (code >= kFirstEffectPicture && !(rules.pickUp == PickUp::kArtifact && rules.bobs)) continue;
    if (platform.spriteWidth(code) <= 0) continue;
    entries.push_back({code, code});
  }
  // A whole unit of no side, placed as its creature and its body, pictured
  // as the game draws it (by the creature where the target art is missing).
  if (platform.spriteWidth(type::kCreature) > 0)
    entries.push_back({type::kCreature, targetPicture(platform, type::kCreature), true, kTargetLabel});
  std::stable_sort(entries.begin(), entries.end(), [](const PaletteEntry& a, const PaletteEntry& b) {
    return kindRank(objectType(a.type).kind) < kindRank(objectType(b.type).kind);
  });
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

const PaletteEntry* selectedEntry(const Editor& editor) {
  if (editor.palette.empty()) return nullptr;
  return &editor.palette[static_cast<std::size_t>(editor.selected)];
}

int selectedType(const Editor& editor) {
  const PaletteEntry* entry = selectedEntry(editor);
  return entry != nullptr ? entry->type : 0;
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
  p.drawText(x0 + 10, 4, tr("Объекты"), kTextColour);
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
    const PaletteEntry& entry = editor.palette[static_cast<std::size_t>(index)];
    const std::uint32_t colour = index == editor.selected ? kHighlightColour : kTextColour;
    if (entry.label != nullptr) {
      // A name is wider than a code: it goes under the picture's right part, in the small font.
      p.setFont(2);
      const char* label = tr(entry.label);
      p.drawText(x0 + kPaletteWidth - 8 - p.textWidth(label), y + kEntryHeight - 16, label, colour);
      p.setFont(0);
      continue;
    }
    const std::string code = std::to_string(entry.type);
    p.drawText(x0 + kPaletteWidth - 8 - p.textWidth(code), y + kEntryHeight / 2 - 8, code, colour);
  }
  // Where the column stands in the whole list.
  const int count = static_cast<int>(editor.palette.size());
  const std::string place = std::to_string(std::min(count, editor.selected + 1)) + " / " + std::to_string(count);
  p.setFont(2);
  p.drawText(x0 + 10, game.screenHeight - kFooterHeight + 3, place, kTextColour);
  p.endScreenDrawing();
}

}  // namespace dedaru::editor
