// Changes to the level: placing, deleting and the extra value of an object,
// each recorded so that Ctrl+Z and Ctrl+Y can take it back and do it again.
#include <algorithm>
#include <cstdio>

#include "core/units.h"
#include "editor/editor.h"
#include "editor/footprint.h"
#include "platform/translation.h"
#include "world/object_types.h"

namespace dedaru::editor {

namespace {

constexpr int kSpringType = 250;
constexpr int kSpringLift = 4;  // a spring stands 52 px above its block's top: 4 px above its grid cell
constexpr int kBodyDrop = 1;    // a body 47 px above its block's top stands on it: 1 px below its grid cell

// Floor division, so cells left of and above the origin are whole cells too.
int cellOf(int worldPixel) { return (worldPixel >= 0 ? worldPixel : worldPixel - (kCell - 1)) / kCell * kCell; }

void apply(Editor& editor, const Edit& edit, bool forward) {
  auto& records = editor.records;
  const auto at = records.begin() + static_cast<std::ptrdiff_t>(edit.index);
  switch (edit.kind) {
    case Edit::Kind::Insert:
      if (forward)
        records.insert(at, edit.record);
      else
        records.erase(at);
      break;
    case Edit::Kind::Erase:
      if (forward)
        records.erase(at);
      else
        records.insert(at, edit.record);
      break;
    case Edit::Kind::SetOwner:
      at->owner = forward ? edit.newOwner : edit.record.owner;
      break;
  }
}

void record(Editor& editor, const Edit& edit) {
  apply(editor, edit, true);
  editor.stroke.edits.push_back(edit);
  editor.redo.clear();
  editor.dirty = true;
  editor.worldStale = true;
}

ExtraPass layerOf(const LevelRecord& r) {
  const ExtraPass pass = objectType(low16(r.type)).extraPass;
  return pass == ExtraPass::kFarLayer || pass == ExtraPass::kNearLayer ? pass : ExtraPass::kNone;
}

// Where a new object goes in the list, which is drawing order: at the end, over
// everything; a background layer joins the layers at the head of the list (a
// far one before the near ones), so it stays behind the layers already there
// in the background pass.
std::size_t placeInList(const std::vector<LevelRecord>& records, const LevelRecord& r) {
  const ExtraPass layer = layerOf(r);
  if (layer == ExtraPass::kNone) return records.size();
  std::size_t at = 0;
  while (at < records.size() && layerOf(records[at]) != ExtraPass::kNone) {
    if (layer == ExtraPass::kFarLayer && layerOf(records[at]) == ExtraPass::kNearLayer) break;
    ++at;
  }
  return at;
}

}  // namespace

std::vector<LevelRecord> placementAt(const Editor& editor, int x, int y, bool onPixel) {
  const Game& game = editor.game;
  const PaletteEntry* entry = selectedEntry(editor);
  LevelRecord r;
  r.type = entry != nullptr ? entry->type : 0;
  r.owner = editor.placeOwner;
  const int worldX = x - game.cameraX;
  const int worldY = y - game.cameraY;
  if (onPixel) {
    r.x = worldX;
    r.y = worldY;
  } else {
    r.x = cellOf(worldX);
    r.y = cellOf(worldY);
    if (r.type == kSpringType) r.y -= kSpringLift;
  }
  if (entry == nullptr || !entry->unit) return {r};
  // A training target: a unit of no side. On the grid its body fills the cell
  // with its bottom row on the floor of the block below (the top row of that
  // block's floor markers), where it stands from the first frame; on the pixel
  // the creature's picture starts at the pointer.
  const int width = game.platform.spriteWidth(type::kCreature);
  LevelRecord body{type::kBody, r.x, r.y + kBodyDrop, 0};
  if (onPixel) {
    body.x = r.x - creatureXOverBody(0, width);  // the body under a creature at r.x
    body.y = r.y + kCreatureAboveBody;
  }
  const LevelRecord creature{type::kCreature, creatureXOverBody(body.x, width), body.y - kCreatureAboveBody, 0};
  return {creature, body};
}

int topRecordAt(const Editor& editor, int x, int y, bool withBackgrounds) {
  // The passes draw the layers first, then the world in list order, then water
  // and fences in front of it all: the object on top is the last one hit in
  // the latest pass.
  enum Pass { kBackground, kWorld, kForeground };
  auto passOf = [](const LevelRecord& r) {
    const ExtraPass extra = objectType(low16(r.type)).extraPass;
    if (extra == ExtraPass::kFarLayer || extra == ExtraPass::kNearLayer) return kBackground;
    return extra == ExtraPass::kWater || extra == ExtraPass::kForeground ? kForeground : kWorld;
  };
  for (Pass pass : {kForeground, kWorld, kBackground}) {
    if (pass == kBackground && !withBackgrounds) break;
    for (std::size_t i = editor.records.size(); i-- > 0;) {
      const LevelRecord& r = editor.records[i];
      if (passOf(r) != pass) continue;
      const Footprint f = footprintOf(editor.game, r);
      if (x >= f.x && x < f.x + f.w && y >= f.y && y < f.y + f.h) return static_cast<int>(i);
    }
  }
  return -1;
}

bool placeRecord(Editor& editor, const LevelRecord& r) { return placeRecords(editor, {&r, 1}); }

bool placeRecords(Editor& editor, std::span<const LevelRecord> placed) {
  LevelLimits limits = levelLimitsOf(editor.records);
  for (const LevelRecord& r : placed) {
    const std::string problem = limits.problemOfAdding(low16(r.type), low16(r.x), low16(r.y));
    if (!problem.empty()) {
      std::fprintf(stderr, "dedaru-editor: not placed: %s\n", problem.c_str());
      showNotice(editor,
                 tr("Не поставлено, игра не примет уровень: ") +
                     limits.shownProblemOfAdding(low16(r.type), low16(r.x), low16(r.y)),
                 true);
      return false;
    }
    limits.add(low16(r.type), low16(r.x), low16(r.y));
  }
  for (const LevelRecord& r : placed) record(editor, {Edit::Kind::Insert, placeInList(editor.records, r), r, 0});
  return true;
}

void eraseRecord(Editor& editor, std::size_t index) {
  if (index >= editor.records.size()) return;
  record(editor, {Edit::Kind::Erase, index, editor.records[index], 0});
}

void setOwner(Editor& editor, std::size_t index, std::int32_t owner) {
  if (index >= editor.records.size() || editor.records[index].owner == owner) return;
  record(editor, {Edit::Kind::SetOwner, index, editor.records[index], owner});
}

void endStroke(Editor& editor) {
  if (editor.stroke.edits.empty()) return;
  editor.undo.push_back(std::move(editor.stroke));
  editor.stroke = {};
}

bool undoStep(Editor& editor) {
  endStroke(editor);
  if (editor.undo.empty()) return false;
  EditStep step = std::move(editor.undo.back());
  editor.undo.pop_back();
  for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) apply(editor, *edit, false);
  editor.redo.push_back(std::move(step));
  editor.dirty = true;
  editor.worldStale = true;
  return true;
}

bool redoStep(Editor& editor) {
  endStroke(editor);
  if (editor.redo.empty()) return false;
  EditStep step = std::move(editor.redo.back());
  editor.redo.pop_back();
  for (const Edit& edit : step.edits) apply(editor, edit, true);
  editor.undo.push_back(std::move(step));
  editor.dirty = true;
  editor.worldStale = true;
  return true;
}

}  // namespace dedaru::editor
