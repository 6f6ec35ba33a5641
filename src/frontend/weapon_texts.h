// What the help and the weapon panel's hover say about each weapon: its name
// and how its shot flies. The numbers (damage, price, ammunition) are the
// weapon table's and the side's, read where they are shown.
#pragma once

#include <string>
#include <vector>

namespace dedaru {

struct WeaponTexts {
  int id = 0;
  const char* name = "";    // Russian, through tr() where shown
  const char* flight = "";  // how the shot flies, or what the tool does
};

// Every weapon a side can hold, in the order of their ids.
const std::vector<WeaponTexts>& weaponTexts();
// The texts of weapon `id`; nullptr for an id that is no weapon.
const WeaponTexts* weaponTextsOf(int id);

}  // namespace dedaru
