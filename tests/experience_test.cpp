// Experience for kills, the level-up board and its offer rules, and choosing
// a skill with the statistics it brings.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sides/sides.h"
#include "support/panel_game.h"

namespace dedaru {
namespace {

using testing::PanelGame;

// Runs the kill award, the level-up board and the skill choice on a PanelGame and compares game
// state and recorded drawing with fixed numbers. awardKillExperience adds to the current side and
// raises game.levelUpPending; levelUpBoard then rolls offerRight and offerLeft, keeps them while
// skillChoiceOpen is 1, and a click on an icon puts skill 1100 + offer into the side's slots. Some
// tests call the board directly through runBoard, which must first place the cursor of game.sides.
// Others run whole frames, where the order of display and input steps matters.
constexpr std::uint32_t kGold = rgb(255, 200, 100);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);
// Over the right (offerRight) and the left (offerLeft) icon of the board.
constexpr int kRightX = 344, kLeftX = 248, kIconY = 244;

// Moves the cursor of game.sides, since levelUpBoard is given no side of its own. An id that no
// side has makes no setCursor call.
void selectSide(Game& game, int id) {
  for (auto it = game.sides.begin(); it != game.sides.end(); ++it)
    if (it->id == id) game.sides.setCursor(it);
}

// Fills all four slots from (skill id, level) pairs. Slots past the end of the list become 0, 0, a
// free slot, so a short list also wipes what the side held before; pairs beyond the fourth are
// ignored.
void setSkills(Side& side, std::vector<std::pair<int, int>> skills) {
  for (int k = 0; k < 4; ++k) {
    const auto [id, level] = k < static_cast<int>(skills.size()) ? skills[k] : std::pair{0, 0};
    side.skillSlots[k] = static_cast<i16>(id);
    side.skillLevels[k] = static_cast<i16>(level);
  }
}

// The board for side `id` as step 12 of the side display runs it.
bool runBoard(PanelGame& t, int id, int x = 600, int y = 500, bool left = false) {
  selectSide(t.game, id);
  t.game.mouseScreenX = x;
  t.game.mouseScreenY = y;
  t.mouse(x, y, left);
  // Drops the drawing recorded so far, so later sprite and text lookups see only what this one
  // call of the board drew.
  t.platform.forget();
  return levelUpBoard(t.game);
}

struct AwardCase {
  const char* name;
  int experience;
  int victimExperience;
  int shooterSide;  // side 2's turn
  int expected;
  int pending;
};

class KillExperience : public ::testing::TestWithParam<AwardCase> {};

TEST_P(KillExperience, CreditsTheCurrentSidesOwnShots) {
  const AwardCase c = GetParam();
  PanelGame t;
  t.game.currentSide = 2;
  t.side(2).experience = c.experience;
  t.side(3).experience = c.victimExperience;
  awardKillExperience(t.game, t.side(3), c.shooterSide);
  EXPECT_EQ(t.side(2).experience, c.expected);
  EXPECT_EQ(t.game.levelUpPending, c.pending);
  EXPECT_EQ(t.side(3).experience, c.victimExperience);
}

// The awards fit 10 plus a tenth of the victim's experience, rounded down, with the tenth held to
// 100: 555 gives 10 + 55 = 65, while 1000 and 50000 both give 110. Going from 90 to 100 shows that
// reaching a threshold exactly is enough. 25590 + 110 passes 25600 and raises the flag; a start at
// 25600 does not.
INSTANTIATE_TEST_SUITE_P(Experience, KillExperience,
                         ::testing::Values(AwardCase{"novice", 0, 0, 2, 10, 0},
                                           AwardCase{"reachesTheFirstThreshold", 90, 0, 2, 100, 1},
                                           AwardCase{"twoThresholdsOneOffer", 95, 1000, 2, 205, 1},
                                           AwardCase{"victimWorthAtMost110", 95, 50000, 2, 205, 1},
                                           AwardCase{"victimsExperienceCounts", 0, 555, 2, 65, 0},
                                           AwardCase{"lastThreshold", 25590, 1000, 2, 25700, 1},
                                           AwardCase{"noOffersBeyond25600", 25600, 0, 2, 25610, 0},
                                           AwardCase{"fireEarnsNothing", 95, 1000, 0, 95, 0},
                                           AwardCase{"anotherSidesShot", 95, 1000, 3, 95, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dead side is also the earning side, so the tenth comes from its own 95: 95 / 10 = 9, and the
// total of 114 passes 100. Side 3's 1000 is there to show up a mix-up, as it would give 205.
TEST(Experience, KillingOnesOwnCreatureEarnsFromOnesOwnExperience) {
  PanelGame t;
  t.game.currentSide = 2;
  t.side(2).experience = 95;
  t.side(3).experience = 1000;
  awardKillExperience(t.game, t.side(2), 2);
  EXPECT_EQ(t.side(2).experience, 95 + 10 + 9);
  EXPECT_EQ(t.game.levelUpPending, 1);
}

TEST(LevelUpBoard, SideWithFourSkillsAtLevelThreeClearsTheFlagWithoutABoard) {
  PanelGame t;
  t.addUnit(1, 400, 300);
  t.game.levelUpPending = 1;
  t.platform.forget();
  // The board answers true when it closes, and the display step then stops early. With a board
  // still open the answer is false and sprite 911 is drawn, as the next test shows.
  sideDisplayStep(t.game);
  EXPECT_EQ(t.game.levelUpPending, 0);
  EXPECT_EQ(t.game.skillChoiceOpen, 0);
  EXPECT_FALSE(t.platform.drewSprite(1010));
  EXPECT_FALSE(t.platform.drewSprite(911));  // the board ended the side display's frame
}

TEST(LevelUpBoard, KillFrom95OffersOneSkillOnly) {
  PanelGame t;
  t.game.currentSide = 2;
  t.addUnit(2, 400, 300);
  t.side(2).experience = 95;
  t.side(3).experience = 1000;
  awardKillExperience(t.game, t.side(3), 2);
  ASSERT_EQ(t.side(2).experience, 205);

  t.frame(kRightX, kIconY);  // the board opens in the frame of the kill
  EXPECT_TRUE(t.platform.drewSprite(1010));
  EXPECT_EQ(t.game.skillChoiceOpen, 1);
  EXPECT_TRUE(t.platform.drewSprite(911));  // the display's last elements go over the open board
  const int offered = t.game.offerRight;
  t.frame(kRightX, kIconY, true);
  EXPECT_EQ(t.game.levelUpPending, 0);
  EXPECT_EQ(t.game.skillChoiceOpen, 0);
  EXPECT_EQ(t.side(2).skillSlots[0], 1100 + offered);
  EXPECT_EQ(t.side(2).skillLevels[0], 1);
  // One choice has lowered the flag, so even at 205 this frame must show no second board and slot
  // 1 must stay free.
  t.frame(kRightX, kIconY);
  EXPECT_FALSE(t.platform.drewSprite(1010));
  EXPECT_EQ(t.side(2).skillSlots[1], 0);
}

struct OfferCase {
  const char* name;
  std::vector<std::pair<int, int>> skills;
  std::set<int> allowed;  // empty: any of the seven
  bool alwaysDiffer;
  bool sometimesEqual;
  bool bothOrders;  // with two allowed skills, each appears on either side
};

class OfferRules : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferRules, OffersFollowTheSlots) {
  const OfferCase c = GetParam();
  PanelGame t;
  setSkills(t.side(2), c.skills);
  std::set<std::pair<int, int>> seen;
  bool equal = false;
  for (int roll = 0; roll < 200; ++roll) {
    // An open board keeps its offer, so the flag is lowered by hand to make every pass roll anew.
    // The default pointer at (600, 500) is off both icons and no button is down, so nothing is
    // chosen and the slots stay the same for all 200 rolls.
    t.game.skillChoiceOpen = 0;
    EXPECT_FALSE(runBoard(t, 2));
    ASSERT_EQ(t.game.skillChoiceOpen, 1);
    const int right = t.game.offerRight;
    const int left = t.game.offerLeft;
    ASSERT_GE(right, 0);
    ASSERT_LE(right, 6);
    ASSERT_GE(left, 0);
    ASSERT_LE(left, 6);
    if (!c.allowed.empty()) {
      EXPECT_TRUE(c.allowed.count(right)) << right;
      EXPECT_TRUE(c.allowed.count(left)) << left;
    }
    if (c.alwaysDiffer) {
      EXPECT_NE(right, left);
    }
    equal = equal || right == left;
    seen.insert({right, left});
  }
  if (c.sometimesEqual) {
    EXPECT_TRUE(equal);
  }
  // With two allowed skills that always differ, only (a, b) and (b, a) can occur, so two distinct
  // pairs mean that each skill was seen on both sides.
  if (c.bothOrders) {
    EXPECT_EQ(seen.size(), 2u);
  }
}

// With four full slots only skills below level 3 are offered: 1102 alone at level 2 gives 2 on
// both sides. A skill held twice can still rise when one copy can, so 1100 at 3 and at 1 allows 0.
// With a free slot any of the seven may come; two free slots keep the offers apart, while a single
// one beside three skills at level 3 lets them match.
INSTANTIATE_TEST_SUITE_P(
    LevelUpBoard, OfferRules,
    ::testing::Values(
        OfferCase{"oneBelowThree", {{1100, 3}, {1101, 3}, {1102, 2}, {1103, 3}}, {2}, false, true, false},
        OfferCase{"twoBelowThree", {{1100, 1}, {1101, 3}, {1102, 2}, {1103, 3}}, {0, 2}, true, false, true},
        OfferCase{"secondCopyCanRise", {{1100, 3}, {1100, 1}, {1101, 3}, {1105, 2}}, {0, 5}, true, false, true},
        OfferCase{"freeSlots", {{1100, 3}, {1101, 3}}, {}, true, false, false},
        OfferCase{"freeSlotThreeAtLevelThree", {{1100, 3}, {1101, 3}, {1102, 3}}, {}, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Slots holding what no choice can make (levels beyond 3) must not hang the
// roll: with nothing to offer the board closes like a finished side's.
TEST(LevelUpBoard, NothingToOfferClosesTheBoard) {
  PanelGame t;
  // No slot is free, three levels are above 3, and 1200 is outside the ids 1100 to 1106 that an
  // offer can name, so its level 1 gives nothing to raise.
  setSkills(t.side(2), {{1100, 5}, {1101, 4}, {1200, 1}, {1102, 7}});
  t.game.levelUpPending = 1;
  EXPECT_TRUE(runBoard(t, 2));
  EXPECT_EQ(t.game.levelUpPending, 0);
  EXPECT_EQ(t.game.skillChoiceOpen, 0);
  EXPECT_FALSE(t.platform.drewSprite(1010));
}

TEST(LevelUpBoard, OfferStaysWhileTheBoardIsOpen) {
  PanelGame t;
  t.game.levelUpPending = 1;
  runBoard(t, 2);
  const int right = t.game.offerRight;
  const int left = t.game.offerLeft;
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(runBoard(t, 2, kLeftX, kIconY));  // hovering chooses nothing
    EXPECT_EQ(t.game.offerRight, right);
    EXPECT_EQ(t.game.offerLeft, left);
  }
}

TEST(LevelUpBoard, DrawsTheOfferAndDescribesTheOptionUnderThePointer) {
  PanelGame t;
  t.game.levelUpPending = 1;
  t.game.tooltipShift = 230;
  runBoard(t, 2, kRightX, kIconY);
  EXPECT_EQ(t.game.tooltipShift, 0);
  const auto board = t.platform.sprite(1010);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->x, 200);
  EXPECT_EQ(board->y, 200);
  const auto rightIcon = t.platform.sprite(1100 + t.game.offerRight);
  const auto leftIcon = t.platform.sprite(1100 + t.game.offerLeft);
  ASSERT_TRUE(rightIcon && leftIcon);
  EXPECT_EQ(leftIcon->x, 232);
  EXPECT_EQ(leftIcon->y, 228);
  bool rightDrawn = false;
  // Searches by id and x together: the two icons share one sprite id when the offers are equal,
  // and a lookup by id alone gives just one of them.
  for (const auto& s : t.platform.sprites) rightDrawn = rightDrawn || (s.id == 1100 + t.game.offerRight && s.x == 328);
  EXPECT_TRUE(rightDrawn);
  // The frame marks the option under the pointer and sits 2 pixels up and left of its icon: 328 -
  // 2 = 326 and 228 - 2 = 226, and for the left icon 232 - 2 = 230.
  const auto frame = t.platform.sprite(7);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->x, 326);
  EXPECT_EQ(frame->y, 226);
  const auto title = t.platform.text("Навык:");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->y, 213);
  EXPECT_EQ(title->colour, kGold);
  EXPECT_EQ(title->font, 0);

  struct Expected {
    const char* text;
    int x, y, font;
    std::uint32_t colour;
  };
  for (const Expected& e : {Expected{"Вы получили уровень!", 226, 205, 0, kGold},
                            Expected{"Выберете бонус.", 243, 266, 0, kWhite}, Expected{"или", 278, 232, 1, kWhite}}) {
    const auto text = t.platform.text(e.text);
    ASSERT_TRUE(text) << e.text;
    EXPECT_EQ(text->x, e.x);
    EXPECT_EQ(text->y, e.y);
    EXPECT_EQ(text->font, e.font);
    EXPECT_EQ(text->colour, e.colour);
    EXPECT_EQ(text->mode & 1, 1);
  }

  runBoard(t, 2, kLeftX, kIconY);
  const auto leftFrame = t.platform.sprite(7);
  ASSERT_TRUE(leftFrame);
  EXPECT_EQ(leftFrame->x, 230);
  runBoard(t, 2, 300, kIconY);  // "или", between the icons
  EXPECT_FALSE(t.platform.drewSprite(7));
  EXPECT_FALSE(t.platform.text("Навык:"));
}

TEST(LevelUpBoard, ClickChoosesTheOptionUnderThePointer) {
  for (const bool right : {true, false}) {
    PanelGame t;
    t.game.levelUpPending = 1;
    runBoard(t, 2);
    const int expected = right ? t.game.offerRight : t.game.offerLeft;
    EXPECT_TRUE(runBoard(t, 2, right ? kRightX : kLeftX, kIconY, true));
    EXPECT_EQ(t.side(2).skillSlots[0], 1100 + expected);
    EXPECT_EQ(t.game.levelUpPending, 0);
    EXPECT_EQ(t.game.skillChoiceOpen, 0);
  }
}

// The board takes the button from the input step's poll: a quick tap starts
// the turn while the board shows, and a tap on an option chooses it.
TEST(LevelUpBoard, QuickTapsReachTheTurnStartAndTheBoard) {
  PanelGame t;
  t.game.currentSide = 2;
  t.addUnit(2, 400, 300);
  t.game.levelUpPending = 1;
  t.game.turnStartLock = 1;
  t.frame(600, 300);
  ASSERT_EQ(t.game.skillChoiceOpen, 1);
  t.mouse(600, 300, false);
  t.platform.tap();
  sideDisplayStep(t.game);
  inputStep(t.game);
  EXPECT_EQ(t.game.turnStartLock, 0);
  EXPECT_EQ(t.game.skillChoiceOpen, 1);

  t.frame(kLeftX, kIconY);
  const int offered = t.game.offerLeft;
  t.mouse(kLeftX, kIconY, false);
  t.platform.tap();
  // This display step runs before the poll, too early for the tap. Only the display step after
  // inputStep can choose with it, so without that third call the board would still be open.
  sideDisplayStep(t.game);
  inputStep(t.game);  // sees the tap
  sideDisplayStep(t.game);
  EXPECT_EQ(t.game.skillChoiceOpen, 0);
  EXPECT_EQ(t.side(2).skillSlots[0], 1100 + offered);
}

// A choice as slots before and after, in the pairs setSkills takes. chosen is an offer number, the
// skill id less 1100, so 3 means 1103.
struct ChoiceCase {
  const char* name;
  std::vector<std::pair<int, int>> before;
  int chosen;
  std::vector<std::pair<int, int>> after;
  int armour, attack, extraTicks, jumpStat;  // changes to the side's statistics
};

class ChooseSkill : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseSkill, RaisesOrAddsAndAppliesTheStatistics) {
  const ChoiceCase c = GetParam();
  PanelGame t;
  Side& side = t.side(3);
  setSkills(side, c.before);
  const Side was = side;
  t.game.levelUpPending = 1;
  t.game.skillChoiceOpen = 1;
  chooseSkill(t.game, side, c.chosen);
  Side expected;
  setSkills(expected, c.after);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(side.skillSlots[k], expected.skillSlots[k]) << k;
    EXPECT_EQ(side.skillLevels[k], expected.skillLevels[k]) << k;
  }
  EXPECT_EQ(side.armour - was.armour, c.armour);
  EXPECT_EQ(side.attack - was.attack, c.attack);
  EXPECT_EQ(side.extraTicks - was.extraTicks, c.extraTicks);
  EXPECT_EQ(side.jumpStat - was.jumpStat, c.jumpStat);
  EXPECT_EQ(side.regeneration, was.regeneration);
  EXPECT_EQ(side.accuracy, was.accuracy);
  EXPECT_EQ(t.game.levelUpPending, 0);
  EXPECT_EQ(t.game.skillChoiceOpen, 0);
}

// A copy below level 3 is raised before a free slot is used: 1103 at 3 and at 1 becomes 3 and 2.
// When no copy can rise, a new one starts at level 1 in the first free slot. Statistics depend on
// the level reached: skill 0 brings attack alone at level 1, but armour and attack on rising to 3.
INSTANTIATE_TEST_SUITE_P(
    LevelUpBoard, ChooseSkill,
    ::testing::Values(
        ChoiceCase{"newSkillTakesTheFirstFreeSlot", {{1101, 1}}, 3, {{1101, 1}, {1103, 1}}, 0, 0, 1, 0},
        ChoiceCase{"levelTwoRisesToThree", {{1105, 2}}, 5, {{1105, 3}}, 0, 0, 0, 1},
        ChoiceCase{"levelThreeBringsItsSecondStatistic", {{1104, 1}, {1100, 2}}, 0, {{1104, 1}, {1100, 3}}, 1, 1, 0, 0},
        ChoiceCase{"levelThreeWithAFreeSlotAddsACopy",
                   {{1100, 3}, {1101, 1}},
                   0,
                   {{1100, 3}, {1101, 1}, {1100, 1}},
                   0,
                   1,
                   0,
                   0},
        ChoiceCase{"copyBelowThreeRisesFirst", {{1103, 3}, {1103, 1}}, 3, {{1103, 3}, {1103, 2}}, 0, 0, 1, 0},
        ChoiceCase{"bankerGivesNoStatistic", {{1102, 1}}, 2, {{1102, 2}}, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is the game's: raised while the current side's creature is dead,
// the board waits for the next side whose creature lives.
TEST(LevelUpBoard, OfferGoesToTheNextSideWhoseCreatureLives) {
  PanelGame t;
  t.addUnit(2, 300, 300).creature.lifeState = kDeadState;
  t.addUnit(3, 500, 300);
  t.game.levelUpPending = 1;
  t.game.currentSide = 2;
  // (Side 3 is the only one left alive, so the winner's banner shows: the
  // level-up board is the board at (200, 200).)
  t.frame(kRightX, kIconY);
  EXPECT_FALSE(t.platform.drewSpriteAt(1010, 200, 200));
  EXPECT_EQ(t.game.skillChoiceOpen, 0);
  EXPECT_EQ(t.game.levelUpPending, 1);

  t.game.currentSide = 3;
  t.frame(kRightX, kIconY);
  EXPECT_TRUE(t.platform.drewSpriteAt(1010, 200, 200));
  t.frame(kRightX, kIconY, true);
  EXPECT_EQ(t.side(3).skillSlots[0], 1100 + t.game.offerRight);
  EXPECT_EQ(t.side(2).skillSlots[0], 0);
  EXPECT_EQ(t.game.levelUpPending, 0);
}

}  // namespace
}  // namespace dedaru
