// The editor's input, once per frame: keys, the palette, placing and
// deleting with the mouse, the view, and the answers to the questions.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "editor/editor.h"
#include "editor/footprint.h"
#include "editor/keys.h"
#include "platform/translation.h"

namespace dedaru::editor {

namespace {

constexpr int kScrollStep = 16;
constexpr int kEdgeBand = 4;       // the pointer this close to an edge scrolls the view
constexpr int kViewLimit = 32000;  // world positions are 16-bit: keep the view on them

struct Input {
  Platform& p;
  const std::array<bool, 256>& before;
  bool held(int key) const { return p.keyDown(key); }
  // A press of `key` since the last poll whose event carried `modifier` (any
  // press when null).
  bool pressEvent(int key, bool KeyPress::*modifier = nullptr) const {
    for (const KeyPress& k : p.keyPresses())
      if (k.scanCode == key && (modifier == nullptr || k.*modifier)) return true;
    return false;
  }
  // Down this frame: by its event (a tap within one frame shows no other way)
  // or by the first poll that shows it held.
  bool pressed(int key) const { return pressEvent(key) || (p.keyDown(key) && !before[static_cast<std::size_t>(key)]); }
  // Ctrl of this frame or the one before: a quick chord can reach the game as
  // Ctrl in one poll and its letter in the next.
  bool ctrl() const {
    return held(key::kLeftCtrl) || held(key::kRightCtrl) || before[static_cast<std::size_t>(key::kLeftCtrl)] ||
           before[static_cast<std::size_t>(key::kRightCtrl)];
  }
  bool shift() const { return held(key::kLeftShift) || held(key::kRightShift); }
  // `key` pressed with Ctrl: as its own event carried the modifiers, so a chord
  // pressed and let go within one frame counts whole, or with Ctrl polled.
  bool withCtrl(int key) const { return pressed(key) && (pressEvent(key, &KeyPress::ctrl) || ctrl()); }
  bool withShift(int key) const { return pressEvent(key, &KeyPress::shift) || shift(); }
  // `key` pressed without Ctrl.
  bool alone(int key) const { return pressed(key) && !withCtrl(key); }
};

bool overMap(const Editor& editor, int x, int y) {
  const Game& game = editor.game;
  return x < game.screenWidth - kPaletteWidth && y >= kTopBarHeight && y < game.screenHeight - kHelpBarHeight;
}

void scrollView(Editor& editor, const Input& in) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const int x = p.mouseX();
  const int y = p.mouseY();
  const bool edges = p.pointerOnSurface() && !asking(editor);
  int dx = 0;
  int dy = 0;
  if (in.held(key::kLeft) || (edges && x < kEdgeBand)) dx += kScrollStep;
  if (in.held(key::kRight) || (edges && x >= game.screenWidth - kEdgeBand)) dx -= kScrollStep;
  if (in.held(key::kUp) || (edges && y < kEdgeBand)) dy += kScrollStep;
  if (in.held(key::kDown) || (edges && y >= game.screenHeight - kEdgeBand)) dy -= kScrollStep;
  game.cameraX = std::clamp(game.cameraX + dx, -kViewLimit, kViewLimit);
  game.cameraY = std::clamp(game.cameraY + dy, -kViewLimit, kViewLimit);
  if (in.pressed(key::kHome)) {
    game.cameraX = 0;
    game.cameraY = 0;
  }
}

void changeValue(Editor& editor, int hovered, int step) {
  if (hovered >= 0) {
    const LevelRecord& r = editor.records[static_cast<std::size_t>(hovered)];
    const auto owner = static_cast<std::int32_t>(std::clamp<long long>(r.owner + step, -32768, 32767));
    endStroke(editor);
    setOwner(editor, static_cast<std::size_t>(hovered), owner);
    endStroke(editor);
  } else {
    editor.placeOwner = std::clamp(editor.placeOwner + step, -32768, 32767);
  }
}

// With Ctrl the letters are commands; every other key counts only without it.
void commandKeys(Editor& editor, const Input& in, int hovered) {
  if (in.withCtrl(key::kS)) saveLevel(editor);
  if (in.withCtrl(key::kZ) && !in.withShift(key::kZ)) undoStep(editor);
  if (in.withCtrl(key::kY) || (in.withCtrl(key::kZ) && in.withShift(key::kZ))) redoStep(editor);
  if (in.alone(key::kW)) selectEntry(editor, editor.selected - 1);
  if (in.alone(key::kS)) selectEntry(editor, editor.selected + 1);
  if (in.alone(key::kF2)) writeRecords(editor, kRecordFileA);
  if (in.alone(key::kF3)) writeRecords(editor, kRecordFileB);
  if (in.alone(key::kF5)) playLevel(editor);
  if (in.alone(key::kM)) editor.showMarkers = !editor.showMarkers;
  if (in.alone(key::kG)) editor.showGrid = !editor.showGrid;
  if (in.alone(key::kMinus) || in.alone(key::kPadMinus)) changeValue(editor, hovered, -1);
  if (in.alone(key::kEquals) || in.alone(key::kPadPlus)) changeValue(editor, hovered, +1);
  if (in.alone(key::kEsc)) requestLeave(editor);
}

// Left button: a press on the palette selects; on the map it places, and a
// drag paints one object per new cell (per picture's width on the pixel).
void paint(Editor& editor, const Input& in, int x, int y) {
  Platform& p = editor.game.platform;
  const bool left = p.mouseButton(kMouseLeft);
  const bool pressed = left && !editor.leftBefore;
  if (pressed && !overMap(editor, x, y)) {
    if (const int entry = paletteEntryAt(editor, x, y); entry >= 0) selectEntry(editor, entry);
    return;
  }
  if (!left || !overMap(editor, x, y) || editor.palette.empty()) return;
  const std::vector<LevelRecord> placed = placementAt(editor, x, y, in.shift());
  const LevelRecord& r = placed.front();  // a unit paints by its creature's picture
  if (!pressed) {
    if (!editor.leftStroke) return;  // the press began on the palette
    const Footprint f = footprintOf(editor.game, r);
    const bool moved = in.shift() ? std::abs(r.x - editor.lastPaintX) >= std::max(1, f.w) ||
                                        std::abs(r.y - editor.lastPaintY) >= std::max(1, f.h)
                                  : r.x != editor.lastPaintX || r.y != editor.lastPaintY;
    if (!moved) return;
  }
  // Painting over a cell that already holds the same object adds nothing; a
  // unit's halves are placed together or not at all.
  const bool same = std::find(editor.records.begin(), editor.records.end(), r) != editor.records.end();
  if (!same) placeRecords(editor, placed);
  editor.leftStroke = true;
  editor.lastPaintX = r.x;
  editor.lastPaintY = r.y;
}

// A whole unit (a creature right before its body) goes as one: deleting one
// half would leave a level the game refuses.
void eraseWithItsUnit(Editor& editor, std::size_t index) {
  const auto& r = editor.records;
  const auto typeAt = [&r](std::size_t i) { return i < r.size() ? low16(r[i].type) : 0; };
  std::size_t first = index;
  if (typeAt(index) == type::kBody && index > 0 && typeAt(index - 1) == type::kCreature) first = index - 1;
  const bool pair = typeAt(first) == type::kCreature && typeAt(first + 1) == type::kBody;
  if (pair) eraseRecord(editor, first + 1);
  eraseRecord(editor, first);
}

}  // namespace

void playLevel(Editor& editor) {
  std::error_code error;
  if (editor.dirty || !std::filesystem::exists(editor.levelFile, error)) {
    if (!saveLevel(editor)) {
      // A question about the file holds the save: the game starts once it is answered yes.
      editor.playAfterSave = editor.saveQuestion != Editor::SaveQuestion::None;
      return;
    }
  }
  editor.playAfterSave = false;
  if (!editor.launch) {
    showNotice(editor, tr("Игру отсюда не запустить"), true);
    return;
  }
  const std::string problem = editor.launch(editor.levelFile);
  if (problem.empty())
    showNotice(editor, tr("Игра запущена: dedaru \"") + editor.levelFile + "\"", false);
  else
    showNotice(editor, tr("Игра не запустилась: ") + problem, true);
}

void requestLeave(Editor& editor) {
  // Leaving drops a save question unanswered: the file stays as it is.
  editor.saveQuestion = Editor::SaveQuestion::None;
  editor.playAfterSave = false;
  if (editor.dirty)
    editor.askingToLeave = true;
  else
    editor.quit = true;
}

void editorInput(Editor& editor) {
  Platform& p = editor.game.platform;
  p.pollKeyboard();
  p.pollMouse();
  const Input in{p, editor.keysBefore};
  const int x = p.mouseX();
  const int y = p.mouseY();
  const bool left = p.mouseButton(kMouseLeft);
  const bool right = p.mouseButton(kMouseRight);

  if (asking(editor)) {
    answerQuestion(editor, in.pressed(key::kY) || in.pressed(key::kEnter), in.pressed(key::kN) || in.pressed(key::kEsc),
                   left && !editor.leftBefore, x, y);
  } else {
    editor.hovered = overMap(editor, x, y) ? topRecordAt(editor, x, y, in.shift()) : -1;
    commandKeys(editor, in, editor.hovered);
    if (const int wheel = p.mouseWheel(); wheel != 0) scrollPalette(editor, -wheel);
    paint(editor, in, x, y);
    if (!left && editor.leftStroke) {
      editor.leftStroke = false;
      endStroke(editor);
    }
    if (right && !editor.rightBefore && overMap(editor, x, y)) {
      if (const int top = topRecordAt(editor, x, y, in.shift()); top >= 0) {
        endStroke(editor);
        eraseWithItsUnit(editor, static_cast<std::size_t>(top));
        endStroke(editor);
      }
    }
    scrollView(editor, in);
  }

  for (int k = 0; k < kKeyCount; ++k) editor.keysBefore[static_cast<std::size_t>(k)] = p.keyDown(k);
  editor.leftBefore = left;
  editor.rightBefore = right;
  if (editor.noticeFrames > 0) --editor.noticeFrames;
}

}  // namespace dedaru::editor
