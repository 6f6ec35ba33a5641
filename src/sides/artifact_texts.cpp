/*
 * Holds the wording shown for each artifact in one constant table and finds an artifact's row from
 * its id. The rows carry no id of their own, so their order is the link between the two: the
 * lookup subtracts the first artifact id and uses the rest as the index.
 */
#include "sides/artifact_texts.h"

#include "core/records.h"
#include "platform/translation.h"

namespace dedaru {

namespace {

// Row order must follow the artifact ids; inserting or moving a row gives every shifted artifact
// another one's texts. The number after the two sentences equals the count of effect lines filled
// in below it (three for "Корона морской dedaru."), so change both together. The table is fixed at
// compile time, before any interface language is known, hence texts marked with translatable
// instead of translated here.
constexpr std::array<ArtifactTexts, kArtifactCount> kArtifactTexts{{
    {translatable("Мухомор."),
     translatable("Шмурта становится берсерком."),
     2,
     {{{translatable("Броня:"), "+1", 70}, {translatable("Сила:"), "+1", 70}}}},
    {translatable("Волшебная лампа."),
     translatable("Увеличивает богатство."),
     1,
     {{{translatable("Добыча кристалов:"), "+4", 155}}}},
    {translatable("Желтая кровь."),
     translatable("Восстанавливает здоровье."),
     1,
     {{{translatable("Здоровье:"), "+1", 95}}}},
    {translatable("Красная кровь."),
     translatable("Восстанавливает здоровье."),
     1,
     {{{translatable("Здоровье:"), "+2", 95}}}},
    {translatable("Зелье из рыбы."),
     translatable("Повышает прыгучесть."),
     1,
     {{{translatable("Гравитация:"), "+3", 105}}}},
    {translatable("Кошелек."),
     translatable("Увеличивает богатство."),
     1,
     {{{translatable("Добыча кристалов:"), "+1", 155}}}},
    {translatable("Синяя кровь."),
     translatable("Восстанавливает здоровье."),
     1,
     {{{translatable("Здоровье:"), "+3", 95}}}},
    {translatable("Морковь."), translatable("Вызывает дух кролика."), 1, {{{translatable("Гравитация:"), "+1", 105}}}},
    {translatable("Болотная жаба."),
     translatable("Вызывает дух болотной жабы."),
     1,
     {{{translatable("Гравитация:"), "+5", 105}}}},
    {translatable("Меч злого хорька."), translatable("Повышает злость."), 1, {{{translatable("Сила:"), "+3", 60}}}},
    {translatable("Ящик боеприпасов."),
     translatable("Востонавливает некоторые боеприпасы."),
     1,
     {{{translatable("Боеприпасы:"), "+1", 110}}}},
    {translatable("Наливное яблочко."),
     translatable("Прибавляет выносливости. Освежает."),
     1,
     {{{translatable("Ходьба:"), "+1", 80}}}},
    {translatable("Тухлая рыба."),
     translatable("Повышает имунитет к лучевому оружию."),
     1,
     {{{translatable("Имунитет:"), "+2", 90}}}},
    {translatable("Какашка лисички-фенька."),
     translatable("Вырабатывает имунитет к взрывам."),
     1,
     {{{translatable("Имунитет:"), "+3", 90}}}},
    {translatable("Корона морской dedaru."),
     translatable("Просветляет."),
     3,
     {{{translatable("Броня:"), "+2", 70}, {translatable("Сила:"), "+2", 70}, {translatable("Меткость:"), "+4", 90}}}},
    {translatable("Древний доспех."),
     translatable("Делает шмурту отважной."),
     2,
     {{{translatable("Броня:"), "+5", 70}, {translatable("Сила:"), "+2", 70}}}},
    {translatable("Ботинки."),
     translatable("Повышают выносливость."),
     2,
     {{{translatable("Ходьба:"), "+3", 80}, {translatable("Гравитация:"), "+1", 105}}}},
    {translatable("Кожаный щит."), translatable("Увеличивает броню."), 1, {{{translatable("Броня:"), "+3", 70}}}},
}};

}  // namespace

// The first artifact id gives row 0, and the id two above it gives row 2, "Желтая кровь.". The
// pointer leads into the static table, so it stays valid for the whole run and must not be freed.
const ArtifactTexts* artifactTexts(int artifactId) {
  const int index = artifactId - type::kFirstArtifact;
  // Ids below the first artifact give a negative index, which the cast below would turn into a
  // huge one; they and ids past the last row answer null, so callers must check.
  if (index < 0 || index >= kArtifactCount) return nullptr;
  return &kArtifactTexts[static_cast<std::size_t>(index)];
}

}  // namespace dedaru
