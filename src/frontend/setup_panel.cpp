/*
 * Keeps a match setup together with a list of rows built from it, and turns key and pointer input
 * into changes of that setup. handle() finds the row that was hit, stepRow() passes the new index
 * to the row's choose function, and the rows are then built again. The setup and level_ are thus
 * the real state, and rows_ is a view that goes stale when they change without buildRows(). While
 * a side's name is being typed, handle() gives the whole input to editName() instead. draw() and
 * the hit tests take their places from the same box functions, so they must change together.
 */
#include "frontend/setup_panel.h"

#include <algorithm>

#include "platform/translation.h"

namespace dedaru {

namespace {

constexpr int kRowHeight = 26;
constexpr int kRowsTop = 48;
constexpr int kValueCentre = 370;  // from the panel's left edge
constexpr int kArrowWidth = 24;
// Half the width kept for the value. The left arrow's strip runs from 370 - 105 - 24 = 241 to 265,
// counted from the panel's left edge.
constexpr int kValueHalf = 105;

// In C++ a negative i leaves a negative remainder, hence the second step: for i = -1 and n = 5 it
// is (-1 + 5) % 5 = 4. An empty list gives 0 instead of a division by zero.
int wrapIndex(int i, int n) { return n <= 0 ? 0 : ((i % n) + n) % n; }

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so two Cyrillic letters are
// four bytes but count as 2.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string turnLimitName(int seconds) {
  if (seconds == 0) return tr("без ограничения");
  return std::to_string(seconds) + " " + tr("с");
}

}  // namespace

SetupPanel::SetupPanel(std::vector<LevelChoice> levels, MatchSetup setup)
    : levels_(std::move(levels)), setup_(std::move(setup)) {
  if (!setup_.levelFile.empty()) {
    // A negative index means the list does not hold the file. An empty level name skips this and
    // leaves the first level chosen.
    level_ = levelIndex(levels_, setup_.levelFile);
    if (level_ < 0) {
      // A level named on the command line joins the list at its head.
      const std::filesystem::path file(setup_.levelFile);
      levels_.insert(levels_.begin(), LevelChoice{file, file.filename().string()});
      level_ = 0;
    }
  }
  // Comes last because the rows read levels_, level_ and the setup.
  rows_ = buildRows();
}

void SetupPanel::setDefaultNames(const std::array<std::string, 4>& names) {
  defaultNames_ = names;
  rows_ = buildRows();
}

std::string SetupPanel::nameOf(int side) const {
  const auto s = static_cast<std::size_t>(side);
  // The side being typed shows its text even when that is empty; otherwise the default name would
  // come back after the last character is erased.
  if (!setup_.sideNames[s].empty() || editingSide_ == side) return setup_.sideNames[s];
  if (!defaultNames_[s].empty()) return defaultNames_[s];
  return tr("Сторона") + std::string(" ") + std::to_string(side);
}

void SetupPanel::endNameEditing() {
  if (editingSide_ == 0) return;
  auto& name = setup_.sideNames[static_cast<std::size_t>(editingSide_)];
  // Trimmed before the comparison below, so the default name with spaces around it also counts as
  // no new name.
  name = trimmed(name);
  // The side's own name typed again is no new name: the match stays the default one.
  if (name == defaultNames_[static_cast<std::size_t>(editingSide_)]) name.clear();
  // Cleared before the rows are built, since nameOf() treats the edited side differently.
  editingSide_ = 0;
  rows_ = buildRows();
}

SetupAction SetupPanel::editName(const PanelInput& in) {
  auto& name = setup_.sideNames[static_cast<std::size_t>(editingSide_)];
  for (const char c : in.text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;  // no control characters in a name
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // The limit is tested only where a character starts, so the continuation bytes of the last one
    // let in still follow it. Breaking at a start also drops the whole of the character that does
    // not fit.
    if (starts && characters(name) >= kLongestSideName) break;
    name += c;
  }
  for (const int key : in.keys) {
    // Backspace takes a whole character: first its continuation bytes, then its leading byte. On
    // an empty name it does nothing.
    if (key == kKeyBackspace) {
      while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
      if (!name.empty()) name.pop_back();
    }
    if (key == kKeyEnter || key == kKeyEsc || key == kKeyTab) {
      endNameEditing();
      return SetupAction::Redraw;
    }
  }
  // A click ends the typing and does nothing else; the button or row under it is not acted on.
  if (in.pressed) endNameEditing();
  rows_ = buildRows();
  return SetupAction::Redraw;
}

void SetupPanel::setSeatChoices(std::vector<Seat> seats) {
  seatChoices_ = std::move(seats);
  rows_ = buildRows();
}

void SetupPanel::addRowMaker(SetupRowMaker maker) {
  makers_.push_back(std::move(maker));
  rows_ = buildRows();
}

std::string SetupPanel::levelFile() const {
  if (levels_.empty()) return setup_.levelFile;
  return levels_[static_cast<std::size_t>(level_)].file.string();
}

void SetupPanel::chooseLevelFile(const std::string& file) {
  int index = levelIndex(levels_, file);
  if (index < 0) {
    const std::filesystem::path path(file);
    levels_.insert(levels_.begin(), LevelChoice{path, path.filename().string()});
    index = 0;
  }
  // Set before levelFile() is called, which reads it. A file put at the head has shifted the other
  // levels by one, so the old index no longer holds.
  level_ = index;
  setup_.levelFile = levelFile();
  notice_.clear();
  rows_ = buildRows();
}

// Leaves rows_ alone, because it is also called from the level row's own choose function, which
// lives in rows_. stepRow() builds them anew afterwards.
void SetupPanel::stepLevel(int step) {
  level_ = wrapIndex(level_ + step, static_cast<int>(levels_.size()));
  setup_.levelFile = levelFile();
  notice_.clear();
}

std::vector<SetupRow> SetupPanel::buildRows() {
  std::vector<SetupRow> rows;
  SetupRow level;
  level.label = tr("Уровень");
  for (const LevelChoice& choice : levels_) level.choices.push_back(choice.name);
  level.chosen = level_;
  level.changesLevel = true;
  // The row hands over an index and stepLevel() wants a distance: from level 2, choosing 0 steps
  // by -2. The function holds `this`, so the rows work only for the panel at this address.
  level.choose = [this](int i) { stepLevel(i - level_); };
  rows.push_back(std::move(level));

  const std::vector<Seat>& seats = seatChoices_;
  for (int side = 1; side <= 3; ++side) {
    SetupRow row;
    row.label = nameOf(side);
    row.namesSide = side;
    for (const Seat seat : seats) row.choices.push_back(seatName(seat));
    const auto found = std::find(seats.begin(), seats.end(), setup_.seats.of(side));
    // A seat that is not among the choices is shown as the first one; the setup keeps its value
    // until the row is stepped.
    row.chosen = found == seats.end() ? 0 : static_cast<int>(found - seats.begin());
    // Relies on the scan codes of 1, 2 and 3 following one another.
    row.hotkey = kKey1 + side - 1;
    row.choose = [this, side](int i) { setup_.seats.set(side, seatChoices_[static_cast<std::size_t>(i)]); };
    rows.push_back(std::move(row));
  }

  SetupRow limit;
  limit.label = tr("Время на ход");
  for (const int seconds : kTurnLimits) limit.choices.push_back(turnLimitName(seconds));
  const auto found = std::find(kTurnLimits.begin(), kTurnLimits.end(), setup_.turnSeconds);
  limit.chosen = found == kTurnLimits.end() ? 0 : static_cast<int>(found - kTurnLimits.begin());
  limit.choose = [this](int i) { setup_.turnSeconds = kTurnLimits[static_cast<std::size_t>(i)]; };
  rows.push_back(std::move(limit));

  SetupRow spawn;
  spawn.label = tr("Своя точка появления");
  spawn.choices = {tr("нет"), tr("да")};
  spawn.chosen = setup_.ownSpawnBlocks ? 1 : 0;
  spawn.choose = [this](int i) { setup_.ownSpawnBlocks = i == 1; };
  rows.push_back(std::move(spawn));

  // The makers run last and see all the rows above. The level has to stay row 0, because handle()
  // steps that row with the arrow keys.
  for (const SetupRowMaker& maker : makers_) maker(setup_, rows);
  return rows;
}

SetupAction SetupPanel::stepRow(std::size_t row, int step) {
  if (row >= rows_.size()) return SetupAction::None;
  SetupRow& r = rows_[row];
  const int n = static_cast<int>(r.choices.size());
  if (n <= 1 || !r.choose) return SetupAction::None;
  r.choose(wrapIndex(r.chosen + step, n));
  // Copied out now, since building the rows below replaces the row that r refers to.
  const bool level = r.changesLevel;
  rows_ = buildRows();
  return level ? SetupAction::LevelChanged : SetupAction::Redraw;
}

PanelRect SetupPanel::box() const {
  const int rows = static_cast<int>(rows_.size());
  const int h = kRowsTop + rows * kRowHeight + 120;
  // Centred on y = 330, but never higher than 45. The panel's own six rows give h = 48 + 156 + 120
  // = 324 and a top of 168; with 16 rows the top would be 38 and is held at 45.
  return PanelRect{140, std::max(45, 330 - h / 2), 520, h};
}

PanelRect SetupPanel::rowBox(std::size_t row) const {
  const PanelRect b = box();
  return PanelRect{b.x + 8, b.y + kRowsTop + static_cast<int>(row) * kRowHeight, b.w - 16, kRowHeight - 2};
}

std::vector<PanelButton> SetupPanel::buttons() const {
  const PanelRect b = box();
  const int y = b.y + b.h - 44;
  return {
      {kSetupPlay, {b.x + 16, y, 150, 30}, tr("Играть")},
      {kSetupRecordings, {b.x + 178, y, 120, 30}, tr("Повторы")},
      {kSetupHelp, {b.x + 310, y, 80, 30}, "?"},
      {kSetupQuit, {b.x + 402, y, 102, 30}, tr("Выход")},
  };
}

SetupAction SetupPanel::handle(const PanelInput& in) {
  if (editingSide_ != 0) return editName(in);
  SetupAction action = SetupAction::None;
  // Once the level has changed, a later Redraw from the same input does not hide it from the
  // caller.
  const auto take = [&action](SetupAction a) {
    if (a == SetupAction::LevelChanged || action == SetupAction::None || action == SetupAction::Redraw) action = a;
  };
  for (const int key : in.keys) {
    // Enter and the help keys return at once, so the rest of the input is dropped.
    if (key == kKeyEnter) return SetupAction::Play;
    if (key == kKeyF1 || (key == kKeySlash && in.shift)) return SetupAction::Help;
    if (key == kKeyLeft) take(stepRow(0, -1));
    if (key == kKeyRight) take(stepRow(0, 1));
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].hotkey != 0 && rows_[i].hotkey == key) take(stepRow(i, 1));
  }
  if (in.moved) {
    hoverX_ = in.mouseX;
    hoverY_ = in.mouseY;
    take(SetupAction::Redraw);
  }
  if (in.pressed) {
    const std::vector<PanelButton> all = buttons();
    if (const PanelButton* b = buttonAt(all, in.mouseX, in.mouseY)) {
      switch (b->id) {
        case kSetupPlay:
          return SetupAction::Play;
        case kSetupRecordings:
          return SetupAction::Recordings;
        case kSetupHelp:
          return SetupAction::Help;
        case kSetupQuit:
          return SetupAction::Quit;
        default:
          break;
      }
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const PanelRect r = rowBox(i);
      if (!r.contains(in.mouseX, in.mouseY)) continue;
      // The left arrow steps back; the rest of the row steps on. A side's
      // name, left of its choices, is typed anew.
      const int left = box().x + kValueCentre - kValueHalf - kArrowWidth;
      if (rows_[i].namesSide != 0 && in.mouseX < left) {
        editingSide_ = rows_[i].namesSide;
        rows_ = buildRows();
        return SetupAction::Redraw;
      }
      take(stepRow(i, in.mouseX >= left && in.mouseX < left + kArrowWidth ? -1 : 1));
    }
  }
  return action;
}

void SetupPanel::draw(Platform& p) {
  const PanelRect b = box();
  drawPanelFrame(p, b, tr("Новая игра"));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const SetupRow& row = rows_[i];
    const PanelRect r = rowBox(i);
    if (r.contains(hoverX_, hoverY_)) {
      p.beginScreenDrawing();
      p.fillBox(r.x, r.y, r.w, r.h, kPanelRowLit);
      p.endScreenDrawing();
    }
    std::string label = row.label;
    const bool editing = row.namesSide != 0 && row.namesSide == editingSide_;
    if (editing) label += "_";
    if (row.hotkey >= kKey1 && row.hotkey <= kKey3) label += " (" + std::to_string(row.hotkey - kKey1 + 1) + ")";
    drawPanelText(p, r.x + 8, r.y + 5, label, editing ? kPanelGold : kPanelText);
    const int centre = b.x + kValueCentre;
    const std::string value = row.choices.empty() ? std::string() : row.choices[static_cast<std::size_t>(row.chosen)];
    // A row that shows a fact (who joined) has no arrows.
    if (row.choices.size() > 1 && row.choose) {
      drawPanelText(p, centre - kValueHalf - kArrowWidth + 8, r.y + 5, "<", kPanelGold);
      drawPanelText(p, centre + kValueHalf + 8, r.y + 5, ">", kPanelGold);
    }
    drawCentredText(p, centre, r.y + 5, value, kPanelGold);
  }
  // Below the rows lie 120 pixels: the notice starts at 6, the hint at 44 and the buttons at 76.
  // Two notice lines of 14 pixels fit above the hint.
  int y = b.y + kRowsTop + static_cast<int>(rows_.size()) * kRowHeight + 6;
  if (!notice_.empty()) {
    for (const std::string& line : wrapText(p, notice_, b.w - 32, kPanelSmallFont)) {
      drawPanelText(p, b.x + 16, y, line, rgb(255, 140, 120), kPanelSmallFont);
      y += 14;
    }
  }
  const std::string hint = editingSide_ != 0 ? tr("Введите имя стороны; Enter: готово")
                                             : tr("1, 2, 3: кто играет сторону;  ← →: уровень;  Enter: играть;  "
                                                  "F1: справка;  щелчок по имени: новое имя");
  int hintY = b.y + b.h - 76;
  for (const std::string& line : wrapText(p, hint, b.w - 32, kPanelSmallFont)) {
    drawPanelText(p, b.x + 16, hintY, line, kPanelDim, kPanelSmallFont);
    hintY += 13;
  }
  for (const PanelButton& button : buttons()) drawPanelButton(p, button, button.box.contains(hoverX_, hoverY_));
}

}  // namespace dedaru
