/*
 * Runs a four-page reference panel: handle() turns one pass of keys and clicks into a page change
 * or a request to close, and draw() paints the frame, the tabs and the body of the current page.
 * The two share the page and the last pointer position, which handle() stores and draw() reads.
 * Both take their boxes from buttons(), so a click is tested against the very boxes that are
 * drawn.
 */
#include "frontend/help_panel.h"

#include <array>
#include <string>

#include "combat/weapon_table.h"
#include "frontend/weapon_texts.h"
#include "platform/translation.h"
#include "sides/artifact_texts.h"
#include "sides/skill_texts.h"

namespace dedaru {

namespace {

// Tab ids run from 100 to 103, one for each page, so the close button's id has to stay outside
// that range.
constexpr int kTabId = 100;  // + the page's number
constexpr int kCloseId = 1;
constexpr int kFirstArtifact = 970;

// The keys and what they do, in the order a new player needs them.
constexpr std::array<std::array<const char*, 2>, 13> kKeys = {{
    {translatable("Щелчок после «Ходит …»"), translatable("начать свой ход")},
    {translatable("Левая кнопка на карте"), translatable("идти туда (можно вести мышью)")},
    {translatable("Пробел"), translatable("прыжок")},
    {translatable("Правая кнопка (держать)"), translatable("выбранное оружие: выстрел, лечение, блок")},
    {translatable("Значок оружия внизу"), translatable("выбрать это оружие (наведите: имя и патроны)")},
    {translatable("Стрелки"), translatable("осмотреть карту")},
    {translatable("Tab, левый Shift"), translatable("вернуть взгляд к своему отряду")},
    {translatable("Enter"), translatable("закончить ход")},
    {translatable("Esc"), translatable("пауза; «Играть» продолжает")},
    {translatable("F11, Alt+Enter"), translatable("окно или весь экран")},
    {translatable("F1"), translatable("эта справка")},
    {translatable("Зелёная полоса"), translatable("очки хода: каждый шаг и выстрел их тратит")},
    {translatable("Опыт"), translatable("за победы над врагами; с новым уровнем выбирается навык")},
}};

// The font is set before measuring, and must be the one the text is later drawn in, or
// right-aligned text misses its edge.
int textWidthIn(Platform& p, std::string_view text, int font) {
  p.beginScreenDrawing();
  p.setFont(font);
  const int w = p.textWidth(text);
  p.endScreenDrawing();
  return w;
}

}  // namespace

std::vector<PanelButton> HelpPanel::buttons() const {
  const PanelRect b = box();
  const std::array<const char*, kPages> names = {tr("Клавиши"), tr("Оружие"), tr("Артефакты"), tr("Навыки")};
  std::vector<PanelButton> all;
  // The names follow the order of Page, since handle() casts the tab's number back to it. With the
  // box at x 20 the tabs start at 36, 166, 296 and 426.
  for (int i = 0; i < kPages; ++i)
    all.push_back(PanelButton{kTabId + i, PanelRect{b.x + 16 + i * 130, b.y + 40, 120, 26}, names[i]});
  all.push_back(PanelButton{kCloseId, PanelRect{b.x + b.w - 136, b.y + b.h - 40, 120, 28}, tr("Закрыть")});
  return all;
}

// Works on a local copy of the page and stores it only at the end, so a closing key or click
// leaves page_ as it was, even after a page key in the same pass.
bool HelpPanel::handle(const PanelInput& in) {
  int page = static_cast<int>(page_);
  for (const int key : in.keys) {
    if (key == kKeyEsc || key == kKeyEnter || key == kKeyF1) return false;
    if (key == kKeyRight || key == kKeyTab || key == kKeyPageDown) page = (page + 1) % kPages;
    // Adding kPages first keeps the remainder from going negative: from page 0 it is (0 + 4 - 1) %
    // 4 = 3, the last page.
    if (key == kKeyLeft || key == kKeyPageUp) page = (page + kPages - 1) % kPages;
  }
  hoverX_ = in.mouseX;
  hoverY_ = in.mouseY;
  if (in.pressed) {
    const std::vector<PanelButton> all = buttons();
    if (const PanelButton* b = buttonAt(all, in.mouseX, in.mouseY)) {
      if (b->id == kCloseId) return false;
      page = b->id - kTabId;
    }
  }
  page_ = static_cast<Page>(page);
  return true;
}

void HelpPanel::draw(Platform& p) {
  const PanelRect b = box();
  drawPanelFrame(p, b, tr("Справка"));
  for (const PanelButton& button : buttons()) {
    const bool current = button.id == kTabId + static_cast<int>(page_);
    drawPanelButton(p, button, current || button.box.contains(hoverX_, hoverY_));
  }
  const int top = b.y + 80;
  switch (page_) {
    case Page::Keys:
      drawKeys(p, top);
      break;
    case Page::Weapons:
      drawWeapons(p, top);
      break;
    case Page::Artifacts:
      drawArtifacts(p, top);
      break;
    case Page::Skills:
      drawSkills(p, top);
      break;
  }
  drawPanelText(p, b.x + 16, b.y + b.h - 30, tr("← → или Tab: страницы; Esc: закрыть"), kPanelDim, kPanelSmallFont);
}

void HelpPanel::drawKeys(Platform& p, int top) {
  const PanelRect b = box();
  int y = top + 4;
  for (const auto& [keyText, what] : kKeys) {
    drawPanelText(p, b.x + 24, y, tr(keyText), kPanelGold);
    // wrapText returns at least one line, so a row takes at least 17 + 16 = 33 pixels; thirteen
    // such rows run from y 128 to 557, just above the hint at 562.
    for (const std::string& line : wrapText(p, tr(what), b.w - 310)) {
      drawPanelText(p, b.x + 290, y, line, kPanelText);
      y += 17;
    }
    y += 16;
  }
}

void HelpPanel::drawWeapons(Platform& p, int top) {
  const PanelRect b = box();
  int y = top;
  for (const WeaponTexts& t : weaponTexts()) {
    const Weapon& w = weaponRow(t.id);
    p.drawSpriteFitted(t.id, b.x + 16, y, 30, 30);
    drawPanelText(p, b.x + 56, y, tr(t.name), kPanelGold);
    drawPanelText(p, b.x + 56, y + 15, tr(t.flight), kPanelText, kPanelSmallFont);
    // The dash stays for a weapon that does not shoot; its shot kind is not looked up.
    std::string damage = "—";
    if (shoots(w)) damage = std::to_string(shotKind(w.shotKind).damage) + " + " + tr("сила");
    // usePrice wins when it is set; price is shown only where usePrice is 0.
    const std::string price = std::to_string(w.usePrice != 0 ? w.usePrice : w.price);
    const std::string right = tr("урон") + std::string(": ") + damage + "   " + tr("цена") + ": " + price;
    drawPanelText(p, b.x + b.w - 16 - textWidthIn(p, right, kPanelSmallFont), y + 2, right, kPanelDim, kPanelSmallFont);
    y += 33;
  }
}

void HelpPanel::drawArtifacts(Platform& p, int top) {
  const PanelRect b = box();
  for (int i = 0; i < kArtifactCount; ++i) {
    const ArtifactTexts* t = artifactTexts(kFirstArtifact + i);
    if (t == nullptr) continue;
    // Nine to a column, placed by i itself, so an id without texts leaves its slot empty. For i =
    // 10: column 1, row 1, which is x 408 and y 171.
    const int column = i / 9;
    const int x = b.x + 16 + column * 372;
    const int y = top + (i % 9) * 47;
    p.drawSpriteFitted(kFirstArtifact + i, x, y, 32, 32);
    drawPanelText(p, x + 40, y, std::string(tr(t->name)), kPanelGold);
    std::string effect(tr(t->sentence));
    for (int r = 0; r < t->rowCount && r < 3; ++r)
      effect += std::string(" ") + std::string(tr(t->rows[static_cast<std::size_t>(r)].label)) + " " +
                std::string(t->rows[static_cast<std::size_t>(r)].value);
    int line = 0;
    for (const std::string& piece : wrapText(p, effect, 320, kPanelSmallFont)) {
      // Two small lines, at y + 15 and y + 28, fit the 47-pixel row; the rest of a longer effect
      // is dropped.
      if (line == 2) break;
      drawPanelText(p, x + 40, y + 15 + line * 13, piece, kPanelText, kPanelSmallFont);
      ++line;
    }
  }
}

void HelpPanel::drawSkills(Platform& p, int top) {
  const PanelRect b = box();
  int y = top;
  for (int i = 0; i < kSkillCount; ++i) {
    const SkillTexts* t = skillTexts(kFirstSkill + i);
    // y moves only for a skill that has texts, so a missing one leaves no gap, unlike in the
    // artifacts' grid.
    if (t == nullptr) continue;
    p.drawSpriteFitted(kFirstSkill + i, b.x + 16, y, 32, 32);
    drawPanelText(p, b.x + 56, y, std::string(tr(t->name)), kPanelGold);
    for (int level = 0; level < 3; ++level) {
      const std::string text =
          std::to_string(level + 1) + ": " + std::string(tr(t->levels[static_cast<std::size_t>(level)]));
      drawPanelText(p, b.x + 56 + level * 230, y + 16, text, kPanelText, kPanelSmallFont);
    }
    y += 58;
  }
  drawPanelText(p, b.x + 16, y + 4, tr("Навык берётся на новом уровне опыта; у стороны до четырёх навыков."), kPanelDim,
                kPanelSmallFont);
}

}  // namespace dedaru
