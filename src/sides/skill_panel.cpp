// The skill description box: the skill's name and what each of its three
// levels gives. The side display shows it over the skill row (`tooltipShift`
// 230), the level-up board over its offers (`tooltipShift` 0).
#include <algorithm>

#include "platform/text_layout.h"
#include "platform/translation.h"
#include "sides/sides.h"
#include "sides/skill_texts.h"

namespace dedaru {

void skillPanel(const Game& game, Platform& p, int skillId, std::uint32_t titleColour) {
  const SkillTexts* texts = skillTexts(skillId);
  if (texts == nullptr) return;  // not a skill: nothing to describe
  const int y0 = game.screenHeight + game.tooltipShift - 387;
  const std::uint32_t kTextRed = rgb(100, 0, 0);
  const std::uint32_t kBlack = rgb(0, 0, 0);

  p.setDrawMode(0);
  p.fillBox(61, y0 - 1, 412, 82, rgb(255, 255, 255));
  p.fillBox(62, y0, 410, 80, rgb(125, 125, 125));

  p.setDrawMode(1);
  const char* title = tr("Навык:");
  p.drawText(64, y0, title, titleColour);
  p.drawText(afterLabel(p, 64, title, 122), y0, tr(texts->name), kTextRed);
  const char* const levelLabels[3] = {tr("Первичный навык:"), tr("Вторичный навык:"), tr("Третичный навык:")};
  // The three levels' texts start in one column, after the widest label.
  int levelX = 194;
  for (int level = 0; level < 3; ++level) {
    p.drawText(64, y0 + 24 + 16 * level, levelLabels[level], kBlack);
    levelX = std::max(levelX, afterLabel(p, 64, levelLabels[level], 194));
  }
  for (int level = 0; level < 3; ++level)
    p.drawText(levelX, y0 + 24 + 16 * level, tr(texts->levels[static_cast<std::size_t>(level)]), kTextRed);
}

}  // namespace dedaru
