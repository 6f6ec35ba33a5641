// Side records: defaults, the start-of-game equipment pass, slot compaction
// and the artifact and skill effects.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/test_game.h"

namespace dedaru {
namespace {

using testing::TestGame;

// The six statistics in one comparable value.
using Stats = std::array<int, 6>;  // armour, attack, regeneration, jumpStat, accuracy, extraTicks
// The order here differs from the icon order on the display, and every expected row below depends
// on it.
Stats stats(const Side& s) { return {s.armour, s.attack, s.regeneration, s.jumpStat, s.accuracy, s.extraTicks}; }

// The array length is deduced, so rows of eight and of four share one helper. Widening to int lets
// a whole row be compared with a plain list.
template <std::size_t N>
std::vector<int> values(const i16 (&slots)[N]) {
  return std::vector<int>(slots, slots + N);
}

// The pointers lead to the live records, so they show later changes, but they hold only while the
// game's sides stay in place.
std::vector<Side*> sidesOf(Game& game) {
  std::vector<Side*> out;
  for (Side& s : game.sides) out.push_back(&s);
  return out;
}

TEST(SideRecords, DefaultsOfTheThreeSides) {
  TestGame t;
  const std::vector<Side*> s = sidesOf(t.game);
  // Stops the test before the indexing below could run past the end.
  ASSERT_EQ(s.size(), 3u);
  const char* names[] = {"Zarpo", "Zuzuz Edir", "Zuzuz Edir2"};
  const std::uint32_t colours[] = {rgb(255, 255, 100), rgb(200, 200, 255), rgb(200, 200, 255)};
  for (int i = 0; i < 3; ++i) {
    const Side& side = *s[static_cast<std::size_t>(i)];
    EXPECT_EQ(side.id, i + 1);
    EXPECT_EQ(side.name, names[i]);
    EXPECT_EQ(static_cast<std::uint32_t>(side.colour), colours[i]);
    EXPECT_EQ(side.actionPoints, 64);
    EXPECT_EQ(side.actionPointsPerTurn, 64);
    EXPECT_EQ(side.actionTicks, 1);
    EXPECT_EQ(side.ticksPerPoint, 1);
    EXPECT_EQ(side.startHealth, 64);
    EXPECT_EQ(side.startArmourCounter, 0);
    EXPECT_EQ(stats(side), (Stats{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(side.experience, 0);
    EXPECT_EQ(side.crystals, 0);
    EXPECT_EQ(side.selectedSlotOffset, 0);
  }
  EXPECT_EQ(values(s[0]->weaponSlots), (std::vector<int>{900, 901, 902, 903, 904, 914, 906, 907}));
  EXPECT_EQ(values(s[0]->artifactSlots), (std::vector<int>{978, 978, 978, 978}));
  EXPECT_EQ(values(s[0]->ammo), (std::vector<int>{9999, 100, 100, 100, 100, 100, 100, 100}));
  EXPECT_EQ(values(s[0]->skillSlots), (std::vector<int>{1104, 1105, 1106, 1100}));
  EXPECT_EQ(values(s[0]->skillLevels), (std::vector<int>{3, 3, 3, 3}));
  for (int i : {1, 2}) {
    const Side& side = *s[static_cast<std::size_t>(i)];
    EXPECT_EQ(values(side.weaponSlots), (std::vector<int>{900, 901, 902, 903, 912, 909, 914, 910}));
    EXPECT_EQ(values(side.artifactSlots), (std::vector<int>{975, 976, 977, 978}));
    EXPECT_EQ(values(side.ammo), (std::vector<int>{9999, 100, 66, 77, 88, 99, 666, 55}));
    EXPECT_EQ(values(side.skillSlots), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(values(side.skillLevels), (std::vector<int>{0, 0, 0, 0}));
  }
}

TEST(SideRecords, StartPassGivesTheListedStatistics) {
  TestGame t;
  startEquipmentPass(t.game);
  const std::vector<Side*> s = sidesOf(t.game);
  // Four artifacts 978 give 4 * 5 = 20 jump. Skill 1100 at level 3 adds 1 armour and 3 attack, and
  // 1106 adds 3 accuracy; the remaining 3 regeneration and 3 jump come from 1104 and 1105.
  EXPECT_EQ(stats(*s[0]), (Stats{1, 3, 3, 23, 3, 0}));
  // No skills here, only artifacts: 975 changes nothing, 976 gives 3 regeneration, and 977 and 978
  // give 1 + 5 = 6 jump.
  EXPECT_EQ(stats(*s[1]), (Stats{0, 0, 3, 6, 0, 0}));
  EXPECT_EQ(stats(*s[2]), (Stats{0, 0, 3, 6, 0, 0}));
  // The slots themselves are already compact and stay as they were.
  EXPECT_EQ(values(s[0]->weaponSlots), (std::vector<int>{900, 901, 902, 903, 904, 914, 906, 907}));
}

TEST(SideRecords, CompactionMovesWeaponsWithAmmoButArtifactsOnlyOnce) {
  TestGame t;
  Side& side = t.game.sides.front();
  const int weapons[8] = {900, 0, 902, 0, 0, 905, 0, 0};
  const int ammo[8] = {9999, 5, 6, 7, 8, 9, 10, 11};
  const int artifacts[4] = {0, 0, 972, 973};
  for (int i = 0; i < 8; ++i) side.weaponSlots[i] = static_cast<i16>(weapons[i]);
  for (int i = 0; i < 8; ++i) side.ammo[i] = static_cast<i16>(ammo[i]);
  for (int i = 0; i < 4; ++i) side.artifactSlots[i] = static_cast<i16>(artifacts[i]);
  compactSlots(t.game);
  EXPECT_EQ(values(side.weaponSlots), (std::vector<int>{900, 902, 905, 0, 0, 0, 0, 0}));
  // Each count follows its weapon: 902 keeps 6 and 905 keeps 9. Counts that belonged to empty
  // slots, such as 5 and 7, are dropped, and the freed slots end at 0.
  EXPECT_EQ(values(side.ammo), (std::vector<int>{9999, 6, 9, 0, 0, 0, 0, 0}));
  // One pass from the left moves each artifact a single place: slot 1 takes 972 from slot 2, which
  // then takes 973 from slot 3. Slot 0 stays empty because slot 1 was still empty when it was
  // looked at.
  EXPECT_EQ(values(side.artifactSlots), (std::vector<int>{0, 972, 973, 0}));
  // A full row of weapons, all empty, or the last only: eight passes bring it to the front.
  for (int i = 0; i < 8; ++i) side.weaponSlots[i] = 0, side.ammo[i] = static_cast<i16>(i + 1);
  // The worst case: from the last slot the weapon needs seven single moves to reach the front, and
  // its count of 8 must come along.
  side.weaponSlots[7] = 913;
  compactSlots(t.game);
  EXPECT_EQ(values(side.weaponSlots), (std::vector<int>{913, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(values(side.ammo), (std::vector<int>{8, 0, 0, 0, 0, 0, 0, 0}));
}

// A row of {} means no change. It covers artifacts without an effect on these six statistics as
// well as ids outside the table, such as 0, 969, 988 and -1, which must be accepted quietly.
TEST(SideRecords, ArtifactEffectsByTheTable) {
  const struct {
    int artifact;
    Stats change;  // armour, attack, regeneration, jumpStat, accuracy, extraTicks
  } cases[] = {
      {970, {1, 1, 0, 0, 0, 0}},
      {971, {}},
      {972, {0, 0, 1, 0, 0, 0}},
      {973, {0, 0, 2, 0, 0, 0}},
      {974, {0, 0, 0, 3, 0, 0}},
      {975, {}},
      {976, {0, 0, 3, 0, 0, 0}},
      {977, {0, 0, 0, 1, 0, 0}},
      {978, {0, 0, 0, 5, 0, 0}},
      {979, {0, 3, 0, 0, 0, 0}},
      {980, {}},
      {981, {0, 0, 0, 0, 0, 1}},
      {982, {}},
      {983, {}},
      {984, {2, 2, 0, 0, 4, 0}},
      {985, {5, 2, 0, 0, 0, 0}},
      {986, {0, 0, 0, 1, 0, 3}},
      {987, {3, 0, 0, 0, 0, 0}},
      {0, {}},
      {969, {}},
      {988, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    Side side;
    // Different non-zero starting values show that an effect is added to the right statistic and
    // does not overwrite it.
    side.armour = 10, side.attack = 20, side.regeneration = 30, side.jumpStat = 40, side.accuracy = 50,
    side.extraTicks = 60;
    const Stats before = stats(side);
    addArtifactEffect(side, c.artifact);
    Stats expected = before;
    for (std::size_t i = 0; i < 6; ++i) expected[i] += c.change[i];
    EXPECT_EQ(stats(side), expected) << c.artifact;
    // Picking up and dropping again leaves every statistic where it was.
    removeArtifactEffect(side, c.artifact);
    EXPECT_EQ(stats(side), before) << c.artifact;
  }
}

TEST(SideRecords, StatisticsAreSixteenBitAndWrapBackOnDrop) {
  Side side;
  side.armour = 32767;
  addArtifactEffect(side, 985);
  // 32767 + 5 is 32772, which as a signed 16-bit value is 32772 - 65536 = -32764. Taking 5 away
  // wraps back, whereas clamping at the maximum would leave 32762 after the drop.
  EXPECT_EQ(side.armour, -32764);
  removeArtifactEffect(side, 985);
  EXPECT_EQ(side.armour, 32767);
}

// A row holds the whole effect of a skill at that level, not the step up from the level before.
// Levels 0 and 4 and the unknown skill 1107 give nothing.
TEST(SideRecords, SkillsCountPerSlotAtTheirOwnLevel) {
  const struct {
    int skill, level;
    Stats change;
  } cases[] = {
      {1100, 1, {0, 1, 0, 0, 0, 0}},
      {1100, 3, {1, 3, 0, 0, 0, 0}},
      {1101, 2, {2, 0, 0, 0, 0, 0}},
      {1101, 3, {3, 1, 0, 0, 0, 0}},
      {1102, 3, {}},
      {1103, 3, {0, 0, 0, 1, 0, 3}},
      {1104, 2, {0, 0, 2, 0, 0, 0}},
      {1105, 1, {0, 0, 0, 1, 0, 0}},
      {1106, 3, {0, 0, 0, 0, 3, 0}},
      {1100, 0, {}},
      {1100, 4, {}},
      {1107, 1, {}},
  };
  for (const auto& c : cases) {
    TestGame t;
    // The default equipment has to go first: side 1's four artifacts and four level 3 skills would
    // otherwise be added to the result.
    for (Side& side : t.game.sides) {
      for (i16& slot : side.artifactSlots) slot = 0;
      for (int k = 0; k < 4; ++k) side.skillSlots[k] = 0, side.skillLevels[k] = 0;
    }
    Side& side = t.game.sides.front();
    // Slots 1 and 3 are used with empty ones before and between them, so the pass must go through
    // all four and not stop at a gap.
    side.skillSlots[1] = static_cast<i16>(c.skill);
    side.skillLevels[1] = static_cast<i16>(c.level);
    side.skillSlots[3] = static_cast<i16>(c.skill);  // the same skill twice counts twice
    side.skillLevels[3] = static_cast<i16>(c.level);
    applyStartEffects(t.game);
    Stats expected{};
    // Two copies simply add up: skill 1100 at level 3 gives 2 armour and 6 attack.
    for (std::size_t i = 0; i < 6; ++i) expected[i] = 2 * c.change[i];
    EXPECT_EQ(stats(side), expected) << c.skill << " level " << c.level;
  }
}

}  // namespace
}  // namespace dedaru
