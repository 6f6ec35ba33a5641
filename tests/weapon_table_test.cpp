// The weapon table hangs together: every weapon a side starts with has its
// own row, every weapon that shoots is priced, released and has a shot kind
// of its own row, and ids that are no weapon read the row that does nothing.
#include "combat/weapon_table.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace dedaru {
namespace {

using testing::TestGame;

TEST(WeaponTable, EveryWeaponOfTheSidesHasARowAndEveryShotAKind) {
  TestGame t;
  for (const Side& side : t.game.sides)
    for (int id : side.weaponSlots) {
      if (id != 0) {
        EXPECT_EQ(weaponRow(id).id, id) << "side " << side.id << " starts with weapon " << id;
      }
    }

  for (int id = 890; id <= 920; ++id) {
    const Weapon& weapon = weaponRow(id);
    SCOPED_TRACE("weapon " + std::to_string(id));
    if (weapon.id == 0) {
      EXPECT_TRUE(id < 900 || id > 914 || id == 911 || id == 913);
      EXPECT_EQ(weapon.commandFrame, 16);
      EXPECT_EQ(weapon.release, ReleaseRule::kNever);
      continue;
    }
    if (shoots(weapon)) {
      EXPECT_GT(weapon.price, 0);
      EXPECT_NE(weapon.release, ReleaseRule::kNever);
      EXPECT_EQ(shotKind(weapon.shotKind).kind, weapon.shotKind);
      EXPECT_GE(weapon.volley, 1);
    } else {
      EXPECT_EQ(weapon.release, ReleaseRule::kNever);
      EXPECT_GT(weapon.usePrice, 0) << "a command that shoots nothing is paid when it works";
    }
  }
}

}  // namespace
}  // namespace dedaru
