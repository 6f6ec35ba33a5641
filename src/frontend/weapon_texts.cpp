#include "frontend/weapon_texts.h"

#include "combat/weapon_table.h"
#include "platform/translation.h"

namespace dedaru {

const std::vector<WeaponTexts>& weaponTexts() {
  static const std::vector<WeaponTexts> texts = {
      {kWeaponLight, translatable("Бластер"),
       translatable("Летит прямо вбок на высоте отряда; блоки его останавливают.")},
      {kWeaponFlame, translatable("Огнемёт"), translatable("Пламя веером вперёд на короткое расстояние; поджигает.")},
      {kWeaponRocket, translatable("Ракетница"), translatable("Ракета летит прямо вбок, разгоняясь; сильный взрыв.")},
      {kWeaponRapid, translatable("Автомат"), translatable("Очередь мелких пуль прямо вбок на высоте отряда.")},
      {kWeaponWave, translatable("Волна"), translatable("Летит вбок, качаясь вверх и вниз; проходит сквозь блоки.")},
      {kWeaponMissile, translatable("Зенитная ракета"), translatable("Летит прямо вверх; бейте тех, кто над вами.")},
      {kWeaponBomb, translatable("Бомба"), translatable("Падает прямо вниз; бейте тех, кто под вами.")},
      {kWeaponMissileVolley, translatable("Залп ракет"), translatable("Несколько ракет сразу прямо вверх.")},
      {kWeaponClusterVolley, translatable("Кассетные бомбы"), translatable("Несколько бомб сразу прямо вниз.")},
      {kWeaponRay, translatable("Луч"), translatable("Быстрый луч прямо вбок; проходит сквозь блоки.")},
      {kWeaponBuild, translatable("Строитель"), translatable("Ставит блок туда, куда указывает мышь.")},
      {kWeaponHeal, translatable("Лечение"), translatable("Восстанавливает здоровье своего отряда.")},
      {kWeaponHeavyRay, translatable("Тяжёлый луч"), translatable("Мощный луч прямо вбок; проходит сквозь блоки.")},
  };
  return texts;
}

const WeaponTexts* weaponTextsOf(int id) {
  for (const WeaponTexts& t : weaponTexts())
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace dedaru
