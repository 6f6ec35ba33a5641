// The side display: the turn banner, what is drawn with and without a
// creature, the right-aligned ammunition, the selected weapon coming back at
// the start of a turn, the slot copies and the skill description box.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/asset_catalogue.h"
#include "platform/headless_platform.h"
#include "sides/sides.h"
#include "sides/skill_texts.h"
#include "support/recording_platform.h"
#include "support/test_game.h"

namespace dedaru {
namespace {

using testing::RecordingPlatform;
using testing::TextCall;

constexpr std::uint32_t kGold = rgb(255, 200, 100);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);
constexpr std::uint32_t kBlack = rgb(0, 0, 0);

// One instance stands for one freshly started game: a recording platform, initial state, fonts and
// built sides. Tests change the state directly, call frame(), then read both what the platform
// recorded and what the step wrote back into the game.
struct DisplayGame {
  DisplayGame() : platform(7), game(platform) {
    game.screenWidth = 800;
    game.screenHeight = 600;
    setInitialState(game);
    testing::giveStandardSprites(platform);
    loadFonts(platform);
    buildSides(game);
    // With the lock at zero no banner is drawn, so only tests that set it above zero have to
    // account for one.
    game.turnStartLock = 0;
  }

  // Gives a side a living creature, without which the display draws little more than its board.
  // The returned reference is the record in the world itself, so a test can go on to change it,
  // for example to mark it dead.
  WorldObject& addCreature(int side, const std::string& name, std::uint32_t colour) {
    WorldObject& c = game.world.append();
    c.type = type::kCreature;
    c.owner = static_cast<i16>(side);
    c.health = 64;
    c.name = name;
    c.colour = static_cast<i32>(colour);
    return c;
  }
  // The lookup result is dereferenced unchecked, so the id must belong to a side that buildSides
  // made.
  Side& side(int id) { return *game.findSide(id); }
  // Forgetting earlier calls first means that lookups and counts cover one frame only. The game
  // state is kept, so successive calls act as successive frames of a turn.
  void frame() {
    platform.forget();
    sideDisplayStep(game);
  }

  // Must stay declared before game, whose constructor takes it: members are built in declaration
  // order and destroyed in reverse.
  RecordingPlatform platform;
  Game game;
};

// The last text drawn as `wanted` (over its black shadow, if it has one).
std::optional<TextCall> shown(const RecordingPlatform& p, const std::string& wanted) {
  for (auto it = p.texts.rbegin(); it != p.texts.rend(); ++it)
    if (it->text == wanted) return *it;
  return std::nullopt;
}

bool drewSpriteWithin(const RecordingPlatform& p, int id, int x0, int y0, int x1, int y1) {
  return std::any_of(p.sprites.begin(), p.sprites.end(), [&](const testing::SpriteCall& s) {
    return s.id == id && s.x >= x0 && s.y >= y0 && s.x + 32 <= x1 && s.y + 32 <= y1;
  });
}

TEST(SideDisplay, BannerNamesTheSideItsNumberAndWhoPlaysIt) {
  DisplayGame d;
  d.game.turnStartLock = 10;
  d.game.currentSide = 2;
  d.game.seats.set(2, Seat::ComputerEasy);
  d.addCreature(2, "Шмурта", rgb(200, 200, 255));
  d.frame();

  const auto board = d.platform.sprite(1010);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->x, 302);
  EXPECT_EQ(board->y, 202);
  // Six characters (twelve bytes): the name is centred by its characters.
  const auto prefix = d.platform.text("Ходит ");
  ASSERT_TRUE(prefix);
  EXPECT_EQ(prefix->x, 400 - 18 - 28);
  EXPECT_EQ(prefix->y, 232);
  EXPECT_EQ(prefix->colour, kGold);
  EXPECT_EQ(prefix->font, -1);
  EXPECT_EQ(prefix->mode & 1, 1);
  const auto name = d.platform.text("Шмурта");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->x, 400 - 18 + 18);
  EXPECT_EQ(name->colour, rgb(200, 200, 255));
  // Under the name, on the board: the side's badge, its number and who plays it.
  for (const std::string text : {"Сторона 2", "компьютер (слабый)"}) {
    const auto line = d.platform.text(text);
    ASSERT_TRUE(line) << text;
    EXPECT_GT(line->y, 232);
    EXPECT_GE(line->x, 302 + 32);
    EXPECT_LE(line->x + d.platform.textWidth(line->text), 302 + 196);
    EXPECT_LE(line->y + 16, 202 + 100);
  }
  EXPECT_TRUE(drewSpriteWithin(d.platform, kFirstSideBadge + 2, 302, 202, 302 + 196, 202 + 100));
}

// A side without a living creature is named as out in its turn's banner for
// as long as the banner shows, whether its creature lies dead or is gone.
TEST(SideDisplay, BannerShowsASideThatIsOutAsOut) {
  for (const bool corpse : {true, false}) {
    SCOPED_TRACE(corpse ? "dead creature" : "no creature");
    DisplayGame d;
    d.game.turnStartLock = 10;
    if (corpse) d.addCreature(1, "Шмурта", rgb(255, 255, 100)).lifeState = kDeadState;
    d.frame();
    EXPECT_FALSE(d.platform.text("Ходит "));
    EXPECT_TRUE(d.platform.text("Сторона 1"));
    EXPECT_TRUE(d.platform.text("выбыла"));
    EXPECT_TRUE(drewSpriteWithin(d.platform, kFirstSideBadge + 3 + 1, 302, 202, 302 + 196, 202 + 100));
    EXPECT_FALSE(d.platform.drewSprite(kFirstSideBadge + 1));
    EXPECT_EQ(d.platform.text("Шмурта").has_value(), corpse);
    if (!corpse) continue;
    // The rest of the display is drawn as usual for the dead creature's side.
    EXPECT_TRUE(d.platform.drewSprite(1009));
    EXPECT_TRUE(d.platform.drewSprite(7));
    EXPECT_EQ(d.game.hudWeapon1, 900);
  }
}

// Over the board: whose board it is, with its badge, and who plays the side.
TEST(SideDisplay, TheBoardNamesItsSideAndWhoPlaysIt) {
  const std::pair<Seat, const char*> seats[] = {{Seat::Person, "Сторона 2 · человек"},
                                                {Seat::ComputerStrong, "Сторона 2 · компьютер (сильный)"},
                                                {Seat::Remote, "Сторона 2 · по сети"}};
  for (const auto& [seat, expected] : seats) {
    DisplayGame d;
    d.game.currentSide = 2;
    d.game.seats.set(2, seat);
    d.addCreature(2, "Шмурта", rgb(200, 200, 255));
    d.frame();
    const auto line = shown(d.platform, expected);
    ASSERT_TRUE(line) << expected;
    EXPECT_LT(line->y, 600 - 130);
    const auto name = shown(d.platform, "Zuzuz Edir");  // the side record's name and colour
    ASSERT_TRUE(name);
    EXPECT_EQ(name->colour, rgb(200, 200, 255));
    EXPECT_TRUE(drewSpriteWithin(d.platform, kFirstSideBadge + 2, 0, 0, 340, 600 - 130));
  }
}

TEST(SideDisplay, NoBannerOnceTheTurnHasStarted) {
  DisplayGame d;
  d.addCreature(1, "Zarpo", rgb(255, 255, 100));
  d.frame();
  EXPECT_FALSE(d.platform.drewSprite(1010));
  EXPECT_FALSE(d.platform.text("Ходит "));
}

TEST(SideDisplay, SideWithoutCreatureGetsOnlyBannerAndEmptyBoard) {
  DisplayGame d;
  d.game.turnStartLock = 3;
  d.addCreature(2, "Zuzuz Edir", rgb(200, 200, 255));  // another side's creature
  d.game.pendingCost = 8;
  d.game.hudWeapon1 = 123;
  d.frame();
  EXPECT_TRUE(d.platform.drewSprite(1010));
  EXPECT_TRUE(d.platform.drewSprite(1009));
  // The banner names the side as out; no name, numbers or statistics.
  ASSERT_EQ(d.platform.texts.size(), 2u);
  EXPECT_EQ(d.platform.texts[0].text, "Сторона 1");
  EXPECT_EQ(d.platform.texts[1].text, "выбыла");
  EXPECT_EQ(d.platform.sprites.size(), 3u);  // the banner, its badge and the board
  EXPECT_EQ(d.game.pendingCost, 8);          // nothing charged
  EXPECT_EQ(d.side(1).actionPoints, 64);
  EXPECT_EQ(d.game.hudWeapon1, 123);
}

TEST(SideDisplay, ChargesTheFramesCostToTheDrawnSide) {
  DisplayGame d;
  d.addCreature(2, "Zuzuz Edir", rgb(200, 200, 255));
  d.game.currentSide = 2;
  d.game.pendingCost = 8;
  d.frame();
  EXPECT_EQ(d.side(2).actionPoints, 56);
  EXPECT_EQ(d.game.hudActionPoints, 64);  // copied before the charge
  // The cost is cleared once taken (64 - 8 = 56); left in place, it would be charged again on the
  // next frame.
  EXPECT_EQ(d.game.pendingCost, 0);
  EXPECT_EQ(d.game.sides.current().id, 2);  // the record endTurn will work on
}

TEST(SideDisplay, EarningsEndNearTheSameColumn) {
  DisplayGame d;
  d.addCreature(1, "Zarpo", rgb(255, 255, 100));
  d.side(1).experience = 7;
  d.side(1).crystals = 12345;
  d.frame();
  const auto experience = d.platform.text("7");
  const auto crystals = d.platform.text("12345");
  ASSERT_TRUE(experience);
  ASSERT_TRUE(crystals);
  EXPECT_EQ(experience->x, 304);
  EXPECT_EQ(experience->y, 496);
  // Four more digits move the start left by 12, from 304 to 292, which is three pixels a digit.
  EXPECT_EQ(crystals->x, 292);
  EXPECT_EQ(crystals->y, 530);
  EXPECT_EQ(crystals->colour, kGold);
}

// A one-digit and a five-digit ammunition count end at the same right edge,
// each over its black copy one pixel right and down.
TEST(SideDisplay, SelectedAmmunitionIsRightAligned) {
  std::vector<int> rightEdges;
  for (int ammo : {7, 12345}) {
    DisplayGame d;
    d.addCreature(1, "Zarpo", rgb(255, 255, 100));
    // At 2 the frames that restore the side's own selection are over; with a lower count the step
    // would replace the ammunition set below.
    d.game.weaponReloadFrames = 2;  // keep the panel's choice
    d.game.hudSelectedOffset = 64;
    d.game.selectedAmmo = ammo;
    d.frame();
    const std::string text = std::to_string(ammo);
    std::vector<TextCall> drawn;
    // The height limit leaves out equal numbers drawn higher up, such as the statistics at the top
    // or the experience at 496. Crystals at 530 would pass it, but they are not set here.
    for (const TextCall& t : d.platform.texts)
      if (t.text == text && t.y >= 500) drawn.push_back(t);
    // Order counts as well as number: the black copy has to come first so that the white text
    // covers it.
    ASSERT_EQ(drawn.size(), 2u) << text;
    EXPECT_EQ(drawn[0].colour, kBlack);
    EXPECT_EQ(drawn[1].colour, kWhite);
    EXPECT_EQ(drawn[0].x, drawn[1].x + 1);
    EXPECT_EQ(drawn[0].y, 525);
    EXPECT_EQ(drawn[1].y, 524);
    EXPECT_EQ(drawn[1].font, 2);
    const int width = d.platform.widthIn(2, text);
    // If the width were zero for both numbers, the last check would compare left edges instead of
    // right ones.
    EXPECT_GT(width, 0);
    rightEdges.push_back(drawn[1].x + width);
  }
  EXPECT_EQ(rightEdges[0], rightEdges[1]);
}

TEST(SideDisplay, SelectedWeaponComesBackInTheFirstTwoFramesOfATurn) {
  DisplayGame d;
  d.addCreature(2, "Zuzuz Edir", rgb(200, 200, 255));
  d.game.currentSide = 2;
  Side& side = d.side(2);
  // Offsets are in pixels, 32 to a slot, so 64 / 32 gives index 2.
  side.selectedSlotOffset = 64;   // slot 2 as the side left it
  d.game.weaponReloadFrames = 0;  // as endTurn leaves it
  d.game.selectedWeapon = 900;
  d.game.selectedAmmo = 9999;

  d.frame();
  EXPECT_EQ(d.game.selectedWeapon, side.weaponSlots[2]);
  EXPECT_EQ(d.game.selectedAmmo, side.ammo[2]);
  EXPECT_EQ(d.game.hudSelectedOffset, 64);
  const auto frame = d.platform.sprite(7);
  ASSERT_TRUE(frame);
  // The frame starts at 82, 490, two pixels left of and above the slot's icon, which is drawn at
  // 20 + 32 * 2 = 84, 492.
  EXPECT_EQ(frame->x, 64 + 18);
  EXPECT_EQ(frame->y, 490);

  // A change made between the first two frames is overwritten, because the second frame still
  // restores the side's own count.
  d.game.selectedAmmo = 1;
  d.frame();
  EXPECT_EQ(d.game.selectedAmmo, side.ammo[2]);

  d.game.selectedWeapon = 901;  // chosen on the panel: stays from the third frame on
  d.game.selectedAmmo = 1;
  d.frame();
  EXPECT_EQ(d.game.selectedWeapon, 901);
  EXPECT_EQ(d.game.selectedAmmo, 1);
  // The count began at 0 and is 2 after three frames, so it stops rising once both restoring
  // frames are done.
  EXPECT_EQ(d.game.weaponReloadFrames, 2);
}

TEST(SideDisplay, SlotsAreDrawnAndCopiedEveryFrame) {
  DisplayGame d;
  d.addCreature(3, "Zuzuz Edir2", rgb(200, 200, 255));
  d.game.currentSide = 3;
  Side& side = d.side(3);
  side.artifactSlots[1] = 0;
  side.artifactSlots[2] = 0;
  side.skillSlots[0] = 1103;
  side.skillLevels[0] = 2;
  // A stale value that the frame must replace with 0: empty slots are copied too, not skipped.
  d.game.hudArtifact2 = 999;
  d.frame();

  const std::int32_t weapons[8] = {d.game.hudWeapon1, d.game.hudWeapon2, d.game.hudWeapon3, d.game.hudWeapon4,
                                   d.game.hudWeapon5, d.game.hudWeapon6, d.game.hudWeapon7, d.game.hudWeapon8};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(weapons[i], side.weaponSlots[i]);
    // Icons are looked up by weapon id, so this relies on the side's eight weapons all being
    // different.
    const auto icon = d.platform.sprite(side.weaponSlots[i]);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->x, 20 + 32 * i);
    EXPECT_EQ(icon->y, 492);
  }
  EXPECT_EQ(d.game.hudArtifact1, side.artifactSlots[0]);
  EXPECT_EQ(d.game.hudArtifact2, 0);
  EXPECT_EQ(d.game.hudArtifact4, side.artifactSlots[3]);
  const auto skill = d.platform.sprite(1103);
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->x, 155);
  EXPECT_EQ(skill->y, 552);
  const auto level = d.platform.textsAt(167, 584);
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0].text, "2");
  EXPECT_EQ(level[0].font, 0);
  EXPECT_TRUE(d.platform.textsAt(199, 584).empty());  // an empty skill slot shows no level
  const auto button = d.platform.sprite(911);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->x, 300);
  EXPECT_EQ(button->y, 553);
}

// Icon i labels statistic i: armour, regeneration, attack, jump, extra ticks, accuracy.
TEST(SideDisplay, StatisticsReadOutUnderTheirIcons) {
  DisplayGame d;
  d.addCreature(1, "Zarpo", rgb(255, 255, 100));
  Side& side = d.side(1);
  // Six different values in icon order, so two statistics swapped on screen cannot go unnoticed.
  side.armour = 11;
  side.regeneration = 12;
  side.attack = 13;
  side.jumpStat = 14;
  side.extraTicks = 15;
  side.accuracy = 16;
  d.frame();
  for (int i = 0; i < 6; ++i) {
    const auto icon = d.platform.sprite(1500 + i);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->x, 210 + 64 * i);
    EXPECT_EQ(icon->y, 2);
    const auto shadow = d.platform.textsAt(229 + 64 * i, 4);
    const auto value = d.platform.textsAt(228 + 64 * i, 3);
    ASSERT_EQ(value.size(), 1u);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(value[0].text, std::to_string(11 + i));
    EXPECT_EQ(value[0].colour, kWhite);
    EXPECT_EQ(shadow[0].colour, kBlack);
    EXPECT_EQ(value[0].font, 2);
  }
}

// setsShift and shownSkill are separate because pointing at an empty slot still sets the shift but
// opens no box. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct TooltipCase {
  const char* name;
  int mouseX;
  int mouseY;
  bool setsShift;
  int shownSkill;  // 0: no box
};

class SkillDescription : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(SkillDescription, ShowsOnlyOverAnOccupiedSkillSlot) {
  DisplayGame d;
  d.addCreature(2, "Zuzuz Edir", rgb(200, 200, 255));
  d.game.currentSide = 2;
  // Slots 0 and 2 are filled and slot 1 is left empty between them, to give the cases both kinds.
  d.side(2).skillSlots[0] = 1101;
  d.side(2).skillLevels[0] = 1;
  d.side(2).skillSlots[2] = 1105;
  d.side(2).skillLevels[2] = 3;
  const TooltipCase c = GetParam();
  d.game.mouseScreenX = c.mouseX;
  d.game.mouseScreenY = c.mouseY;
  d.game.tooltipShift = 0;
  d.frame();
  EXPECT_EQ(d.game.tooltipShift, c.setsShift ? 230 : 0);
  const auto title = d.platform.text("Навык:");
  if (c.shownSkill == 0) {
    EXPECT_FALSE(title);
    return;
  }
  ASSERT_TRUE(title);
  EXPECT_EQ(title->x, 64);
  EXPECT_EQ(title->y, 443);
  EXPECT_EQ(title->colour, kBlack);
  EXPECT_EQ(title->font, 0);
  const SkillTexts* texts = skillTexts(c.shownSkill);
  const auto name = d.platform.text(std::string(texts->name));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->x, 122);
  EXPECT_EQ(name->colour, rgb(100, 0, 0));
  for (int level = 0; level < 3; ++level) {
    // The three level lines sit at heights 467, 483 and 499, and all three are shown whatever
    // level the side has.
    const auto line = d.platform.textsAt(194, 443 + 24 + 16 * level);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].text, texts->levels[level]);
  }
  // The white frame of the box: 412 x 82 at (61, H - 158), drawn over by the grey inside.
  const auto pixel = [&](int x, int y) {
    // Pixels are stored row by row, and the mask drops the top byte so that only the colour is
    // compared.
    return d.platform.renderer().pixels()[y * SoftwareRenderer::kWidth + x] & 0xFFFFFFu;
  };
  EXPECT_EQ(pixel(61, 442), 0xFFFFFFu);
  // The opposite corner, inclusive: 61 + 412 - 1 = 472 and 442 + 82 - 1 = 523.
  EXPECT_EQ(pixel(472, 523), 0xFFFFFFu);
  EXPECT_EQ(pixel(465, 518), 0x7D7D7Du);
}

// Slots are 32 pixels apart, starting at 155, 187 and 219. So 170 is in the first, 202 in the
// empty second and 220 in the third, while 187, on the border, counts for neither neighbour.
// Height 584 is just past the row, 552 + 32.
INSTANTIATE_TEST_SUITE_P(SideDisplay, SkillDescription,
                         ::testing::Values(TooltipCase{"firstSlot", 170, 570, true, 1101},
                                           TooltipCase{"thirdSlot", 220, 560, true, 1105},
                                           TooltipCase{"emptySlot", 202, 570, true, 0},
                                           TooltipCase{"onTheSlotsEdge", 187, 570, false, 0},
                                           TooltipCase{"belowTheRow", 170, 584, false, 0},
                                           TooltipCase{"awayFromTheBoard", 500, 300, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkillTexts, EverySkillHasANameAndThreeLevels) {
  // The ids on either side of the range 1100 to 1106 give null, so callers must check before using
  // the result.
  EXPECT_EQ(skillTexts(1099), nullptr);
  EXPECT_EQ(skillTexts(1107), nullptr);
  EXPECT_EQ(skillTexts(1100)->name, "Искуство войны");
  EXPECT_EQ(skillTexts(1104)->levels[2], "Востоновление: +3, Купировать взрыв: +1");
  EXPECT_EQ(skillTexts(1105)->levels[1], "Гравитация: +2, Увернуться от пули: +1");
  for (int id = 1100; id <= 1106; ++id)
    for (std::string_view line : skillTexts(id)->levels) EXPECT_FALSE(line.empty()) << id;
}

}  // namespace
}  // namespace dedaru
