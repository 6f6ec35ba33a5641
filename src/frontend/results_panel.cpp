/*
 * Draws the panels that end in a choice and runs them until one is made. runChoicePanel repeats
 * one cycle: draw, present, read input, hand it to the panel. draw keeps the buttons it laid out
 * in lastButtons_, where handle looks for clicks, so a panel must be drawn before a click can find
 * a button. ResultsPanel replaces just the body, through bodyHeight and drawBody, which must agree
 * on the space taken. A choice's id must not be 0, which means none.
 */
#include "frontend/results_panel.h"

#include <array>

#include "frontend/match_setup.h"
#include "platform/translation.h"

namespace dedaru {

namespace {

constexpr int kLineHeight = 18;
constexpr int kButtonWidth = 120;
constexpr int kButtonGap = 12;
constexpr int kChoiceButtonQuit = 4;  // the window's own "Выход" push button

}  // namespace

ChoicePanel::ChoicePanel(std::string title, std::vector<std::string> lines,
                         std::vector<std::pair<int, std::string>> choices)
    : title_(std::move(title)), lines_(std::move(lines)), choices_(std::move(choices)) {}

// Wraps at the same width_ - 40 as drawBody; a different width there would give other line counts
// and a box that does not fit its text.
int ChoicePanel::bodyHeight(Platform& p) {
  int lines = 0;
  for (const std::string& line : lines_) lines += static_cast<int>(wrapText(p, line, width_ - 40).size());
  return lines * kLineHeight;
}

void ChoicePanel::drawBody(Platform& p, int top) {
  const PanelRect b = box(p);
  int y = top;
  bool first = true;
  for (const std::string& line : lines_) {
    for (const std::string& piece : wrapText(p, line, width_ - 40)) {
      drawPanelText(p, b.x + 20, y, piece, first ? kPanelText : kPanelDim);
      y += kLineHeight;
    }
    first = false;
  }
}

PanelRect ChoicePanel::box(Platform& p) {
  // 50 for the title, 60 for the buttons. Three wrapped lines give 54 + 110 = 164, centred on y
  // 320 from 238; a tall panel stops at 45 and grows downwards.
  const int h = 50 + bodyHeight(p) + 60;
  return PanelRect{400 - width_ / 2, std::max(45, 320 - h / 2), width_, h};
}

std::vector<PanelButton> ChoicePanel::buttons(Platform& p) {
  const PanelRect b = box(p);
  const int n = static_cast<int>(choices_.size());
  // Four buttons take 4 * 120 + 3 * 12 = 516 and just fit the default width of 520; five would
  // need 648.
  const int total = n * kButtonWidth + (n - 1) * kButtonGap;
  int x = b.x + (b.w - total) / 2;
  std::vector<PanelButton> all;
  for (const auto& [id, label] : choices_) {
    all.push_back(PanelButton{id, PanelRect{x, b.y + b.h - 44, kButtonWidth, 30}, label});
    x += kButtonWidth + kButtonGap;
  }
  return all;
}

int ChoicePanel::handle(const PanelInput& in) {
  // front() and back() below need an element. With no choices the panel ends by the close box or
  // the window's "Выход".
  if (choices_.empty()) return 0;
  for (const int key : in.keys) {
    if (key == kKeyEnter) return choices_.front().first;
    if (key == kKeyEsc) return choices_.back().first;
  }
  hoverX_ = in.mouseX;
  hoverY_ = in.mouseY;
  if (in.pressed)
    if (const PanelButton* b = buttonAt(lastButtons_, in.mouseX, in.mouseY)) return b->id;
  return 0;
}

void ChoicePanel::draw(Platform& p) {
  const PanelRect b = box(p);
  drawPanelFrame(p, b, title_);
  drawBody(p, b.y + 44);
  lastButtons_ = buttons(p);
  for (const PanelButton& button : lastButtons_) drawPanelButton(p, button, button.box.contains(hoverX_, hoverY_));
}

int runChoicePanel(Platform& m, ChoicePanel& panel, const std::function<void()>& shown) {
  m.releaseMouse(1);
  // One reader serves the whole loop: it remembers the mouse button between passes, so holding it
  // down counts as one press.
  PanelReader reader;
  for (;;) {
    panel.draw(m);
    m.flipBuffers();
    if (shown) shown();
    const PanelInput in = reader.read(m);
    if (in.close) return 0;
    if (in.clickedControl == kChoiceButtonQuit) return kChoiceQuit;
    if (const int chosen = panel.handle(in); chosen != 0) return chosen;
  }
}

namespace {

// The order decides the keys: Enter gives the replay after a single match and another match
// otherwise, and "Выход" must stay last for Esc.
std::vector<std::pair<int, std::string>> resultChoices(bool oneMatch) {
  if (oneMatch) return {{kChoiceReplay, tr("Повтор")}, {kChoiceQuit, tr("Выход")}};
  return {{kChoiceAgain, tr("Ещё раз")},
          {kChoiceNewGame, tr("Новая игра")},
          {kChoiceReplay, tr("Повтор")},
          {kChoiceQuit, tr("Выход")}};
}

}  // namespace

ResultsPanel::ResultsPanel(const MatchResults& results, bool oneMatch)
    : ChoicePanel(results.winner() == 0 ? tr("Ничья") : tr("Победа"), {}, resultChoices(oneMatch)), results_(results) {
  // The last column of the table ends at 730, which the default 520 would not hold.
  width_ = 740;
}

int ResultsPanel::bodyHeight(Platform&) { return 30 + 4 * 34 + 10; }

void ResultsPanel::drawBody(Platform& p, int top) {
  const PanelRect b = box(p);
  const int winner = results_.winner();
  if (winner > 0) {
    const SideResult w = results_.side(winner);
    drawCentredText(p, b.x + b.w / 2, top - 6, w.name, w.colour, kPanelTitleFont);
  } else {
    drawCentredText(p, b.x + b.w / 2, top - 6, tr("Не осталось никого"), kPanelDim);
  }
  // Column headings, their right edges, and each side's figures under them.
  const std::array<const char*, 8> headings = {tr("Ходы"),    tr("Выстрелы"), tr("Попадания"), tr("Нанёс урона"),
                                               tr("Получил"), tr("Убил"),     tr("Опыт"),      tr("Уровень")};
  // Offsets from the box's left edge, one for each heading and each entry of figures below; the
  // three arrays share their order.
  const std::array<int, 8> right = {262, 332, 412, 505, 572, 620, 672, 730};
  const int headY = top + 26;
  p.beginScreenDrawing();
  // The text is measured in the font it is then drawn in, or the right edges would not line up.
  p.setFont(kPanelSmallFont);
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const int w = p.textWidth(headings[i]);
    p.endScreenDrawing();
    drawPanelText(p, b.x + right[i] - w, headY, headings[i], kPanelDim, kPanelSmallFont);
    p.beginScreenDrawing();
    p.setFont(kPanelSmallFont);
  }
  p.endScreenDrawing();
  for (int id = 1; id <= 3; ++id) {
    const SideResult s = results_.side(id);
    const int y = headY + 20 + (id - 1) * 34;
    drawPanelText(p, b.x + 16, y, s.name.empty() ? std::to_string(id) : s.name, s.colour);
    std::string who = seatName(s.seat);
    if (!s.alive) who += std::string(", ") + tr("выбыла");
    drawPanelText(p, b.x + 16, y + 15, who, kPanelDim, kPanelSmallFont);
    const std::array<int, 8> figures = {s.turns,       s.shots, s.hits,       s.damageDealt,
                                        s.damageTaken, s.kills, s.experience, s.level};
    for (std::size_t i = 0; i < figures.size(); ++i) {
      const std::string text = std::to_string(figures[i]);
      p.beginScreenDrawing();
      p.setFont(kPanelFont);
      const int w = p.textWidth(text);
      p.endScreenDrawing();
      drawPanelText(p, b.x + right[i] - w, y + 4, text, kPanelText);
    }
  }
}

}  // namespace dedaru
