#include "frontend/weapon_texts.h"

#include "combat/weapon_table.h"

namespace dedaru {

// The texts live in the weapon's row, so a new weapon is named where it is made.
const std::vector<WeaponTexts>& weaponTexts() {
  static const std::vector<WeaponTexts> texts = [] {
    std::vector<WeaponTexts> all;
    for (const Weapon& row : weapons()) all.push_back({row.id, row.name, row.flight});
    return all;
  }();
  return texts;
}

const WeaponTexts* weaponTextsOf(int id) {
  for (const WeaponTexts& t : weaponTexts())
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace dedaru
