/*
 * Turns a skill id into a pointer to its row in a constant table; skillPanel passes the name and
 * level lines through tr() only as it draws them.
 */
#include "sides/skill_texts.h"

#include "platform/translation.h"

namespace dedaru {

namespace {

// A row's position is its id minus kFirstSkill, the same order as kSkillEffects in
// side_records.cpp; moving a row here alone would show one skill's text beside another's effect.
constexpr std::array<SkillTexts, kSkillCount> kSkillTexts{{
    {translatable("Искуство войны"),
     {translatable("Атака: +1"), translatable("Атака: +2"), translatable("Атака: +3, Броня: +1")}},
    {translatable("Искуство обороны."),
     {translatable("Броня: +1"), translatable("Броня: +2"), translatable("Броня: +3, Атака: +1")}},
    {translatable("Искуство банкира."),
     {translatable("Добыча кристалов: +1"), translatable("Добыча кристалов: +2"),
      translatable("Добыча кристалов: +3, Накопление: +1")}},
    {translatable("Логистика."),
     {translatable("Скорость: +1"), translatable("Скорость: +2"), translatable("Скорость: +3, Гравитация: +1")}},
    {translatable("Первая помощь."),
     {translatable("Востоновление: +1"), translatable("Востоновление: +2"),
      translatable("Востоновление: +3, Купировать взрыв: +1")}},
    {translatable("Кошачья ловкость."),
     {translatable("Гравитация: +1"), translatable("Гравитация: +2, Увернуться от пули: +1"),
      translatable("Гравитация: +3, Увернуться от пули: +2")}},
    {translatable("Тренировка."),
     {translatable("Меткость: +1"), translatable("Меткость: +2"),
      translatable("Меткость: +3, Увернуться от пули: +1")}},
}};

}  // namespace

const SkillTexts* skillTexts(int skillId) {
  const int index = skillId - kFirstSkill;
  // Ids 1099 and 1107 give -1 and 7 and end here, while 1104 gives row 4. skillPanel relies on the
  // null to draw nothing.
  if (index < 0 || index >= kSkillCount) return nullptr;
  // The row lives as long as the program, so callers may keep the pointer and must not free it.
  return &kSkillTexts[static_cast<std::size_t>(index)];
}

}  // namespace dedaru
