// The inventory panel: artifact drops (one per press, in the air, the fly
// agaric), the weapon row's click area, the hovered weapon's ammunition, the
// artifact description box, the pass-turn button, and the artifacts a dying
// creature leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sides/artifact_texts.h"
#include "sides/sides.h"
#include "support/panel_game.h"
#include "turns/turns.h"

namespace dedaru {
namespace {

using testing::BoxCall;
using testing::PanelGame;
using testing::PanelUnit;
using testing::TextCall;

// The pointer spots sit in the middle of the 30-px slot boxes. Artifact boxes start at x = 12 + 32
// * j and weapon boxes at 20 + 32 * i, so 15 px in gives 27 and 35. Both helpers count slots from
// 0.
constexpr int kArtifactY = 565;  // inside the artifact row and its slots
constexpr int kWeaponY = 510;    // inside the weapon row and its slots
int artifactSlotX(int j) { return 27 + 32 * j; }
int weaponSlotX(int i) { return 35 + 32 * i; }

// Returns a copy, so a list taken before a drop can be compared with the slots after it, and gtest
// prints both lists when they differ.
std::vector<int> slotsOf(const Side& side) {
  return {side.artifactSlots[0], side.artifactSlots[1], side.artifactSlots[2], side.artifactSlots[3]};
}

// Counts by adding the comparison itself, which is 1 for a match and 0 otherwise.
int countType(const Game& game, int t) {
  int n = 0;
  for (const WorldObject& o : game.world) n += o.type == t;
  return n;
}

// Picks slot highlights out of the recorded boxes by size alone. The pass-turn button's highlight
// is 30 x 30 too, so it is found here as well.
std::vector<BoxCall> highlights(const testing::RecordingPlatform& p) {
  std::vector<BoxCall> found;
  for (const BoxCall& b : p.boxes)
    if (b.w == 30 && b.h == 30) found.push_back(b);
  return found;
}

// The element right after `o` in the world list.
const WorldObject* after(const Game& game, const WorldObject& o) {
  // Compares addresses, not contents, because several objects may have the same type. The result
  // is null both when `o` is the last element and when it is not in the list, so callers check it
  // before reading through it.
  for (auto it = game.world.begin(); it != game.world.end(); ++it)
    if (&*it == &o) return std::next(it) == game.world.end() ? nullptr : &*std::next(it);
  return nullptr;
}

// One press drops one artifact however long it is held. After each drop the later artifacts move
// one slot down, so the pointer rests on a different artifact at once, and without the latch the
// next held frame would drop that one too.
TEST(InventoryPanel, HoldingTheButtonDropsOneArtifactAndTheRestCloseTheGap) {
  PanelGame t;
  t.game.currentSide = 2;
  PanelUnit u = t.addUnit(2, 400, 300);
  // The wall stands behind the unit in the list, so an item put right after the body can be told
  // from one appended at the end.
  t.add(type::kWall, 0, 0);
  Side& side = t.side(2);
  ASSERT_EQ(slotsOf(side), (std::vector<int>{975, 976, 977, 978}));
  // Each artifact changes its own stat: dropping 976 takes 3 regeneration, and dropping 977 later
  // takes 1 from the jump stat.
  const int regeneration = side.regeneration;
  const int jump = side.jumpStat;

  // A press acts on the slot highlighted by an earlier frame, so the pointer has to rest there for
  // one frame with the button up. `panelHover` counts artifact slots from 1: index 1 gives 2.
  t.frame(artifactSlotX(1), kArtifactY);  // the highlight comes first
  EXPECT_EQ(t.game.panelHover, 2);
  // Four held frames, one drop: 976 leaves and 977 and 978 close up. A second drop would have left
  // {975, 978, 0, 0}.
  for (int i = 0; i < 4; ++i) t.frame(artifactSlotX(1), kArtifactY, true);

  EXPECT_EQ(slotsOf(side), (std::vector<int>{975, 977, 978, 0}));
  EXPECT_EQ(side.regeneration, regeneration - 3);
  EXPECT_EQ(countType(t.game, 976), 1);
  EXPECT_EQ(t.game.removedArtifact, 976);
  const WorldObject* item = after(t.game, u.body);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type, 976);
  EXPECT_EQ(item->x, 432);  // 32 px right of the creature, at its height
  EXPECT_EQ(item->y, 300);
  EXPECT_EQ(item->bobFrames, 37);
  EXPECT_FLOAT_EQ(item->bobPhase, -1.0f);
  EXPECT_EQ(item->owner, 0);
  EXPECT_EQ(item->lifeState, 0);

  // Only a frame with the button up clears the latch; until then further frames over the row drop
  // nothing.
  t.frame(artifactSlotX(1), kArtifactY);  // release
  EXPECT_EQ(t.game.dropLatch, 0);
  t.frame(artifactSlotX(1), kArtifactY, true);  // a new press drops what moved into slot 2
  EXPECT_EQ(slotsOf(side), (std::vector<int>{975, 978, 0, 0}));
  EXPECT_EQ(side.jumpStat, jump - 1);
  EXPECT_EQ(countType(t.game, 977), 1);
}

// A refused drop still sets the latch. Landing with the button held therefore does not drop the
// artifact late; the player has to release and press again.
TEST(InventoryPanel, DroppingInTheAirDoesNothingButUsesUpThePress) {
  PanelGame t;
  PanelUnit u = t.addUnit(1, 400, 300);
  // Side 1 starts with 978 in all four slots, so a drop shows only as one fewer of them, with the
  // empty slot at the end.
  const std::vector<int> before = slotsOf(t.side(1));
  t.frame(artifactSlotX(2), kArtifactY);
  // A counter other than zero is what marks the creature as off the ground for the drop.
  u.creature.vertCounter = 12;  // copied from the rising body
  t.frame(artifactSlotX(2), kArtifactY, true);
  EXPECT_EQ(slotsOf(t.side(1)), before);
  EXPECT_EQ(t.game.dropLatch, 1);
  u.creature.vertCounter = 0;  // landed, button still held
  t.frame(artifactSlotX(2), kArtifactY, true);
  EXPECT_EQ(slotsOf(t.side(1)), before);
  EXPECT_EQ(countType(t.game, 978), 0);

  // The frame with the button up clears the latch, and the next press finds the creature on the
  // ground and goes through.
  t.frame(artifactSlotX(2), kArtifactY);
  t.frame(artifactSlotX(2), kArtifactY, true);
  EXPECT_EQ(slotsOf(t.side(1)), (std::vector<int>{978, 978, 978, 0}));
}

// Artifact 970 gives the side 1 armour and 1 attack. Dropping it also takes 1 armour from the
// living creature, but collecting it again restores only the side's numbers, so the creature ends
// one point below its side.
TEST(InventoryPanel, FlyAgaricDropCostsTheCreatureArmourThatAPickUpDoesNotReturn) {
  PanelGame t;
  Side& side = t.side(1);
  // Writing a slot does not touch the stats, so the effect of 978 is taken off and that of 970
  // added by hand. This comes before the unit is added, because the creature gets its armour from
  // the side at that moment, as the assertion below confirms.
  removeArtifactEffect(side, 978);
  side.artifactSlots[0] = 970;
  addArtifactEffect(side, 970);
  const int armour = side.armour;
  const int attack = side.attack;
  PanelUnit u = t.addUnit(1, 400, 300);
  ASSERT_EQ(u.creature.armour, armour);

  t.frame(artifactSlotX(0), kArtifactY);
  t.frame(artifactSlotX(0), kArtifactY, true);
  EXPECT_EQ(side.armour, armour - 1);
  EXPECT_EQ(side.attack, attack - 1);
  EXPECT_EQ(u.creature.armour, armour - 1);
  EXPECT_EQ(slotsOf(side), (std::vector<int>{978, 978, 978, 0}));

  // `collect` takes the body as a list iterator, so the body is looked up by address. The dropped
  // item is the element right after it.
  auto body = t.game.world.begin();
  while (&*body != &u.body) ++body;
  ASSERT_TRUE(collect(t.game, body, *std::next(body)));
  // The three remaining artifacts moved to slots 0 to 2 after the drop, so the collected one goes
  // into the free slot 3 and not back to slot 0.
  EXPECT_EQ(side.artifactSlots[3], 970);
  EXPECT_EQ(side.armour, armour);
  EXPECT_EQ(side.attack, attack);
  EXPECT_EQ(u.creature.armour, armour - 1);
}

// Slots that were not packed (a gap before the dropped one) keep the dropped
// artifact out: it lies in the world and nowhere else.
TEST(InventoryPanel, DropNeverBringsTheDroppedArtifactBack) {
  PanelGame t;
  t.addUnit(1, 400, 300);
  Side& side = t.side(1);
  // All four old effects come off before the slots are overwritten; otherwise the stats would
  // still include artifacts the side no longer holds.
  for (i16& slot : side.artifactSlots) removeArtifactEffect(side, slot);
  side.artifactSlots[0] = 0;
  side.artifactSlots[1] = 972;
  side.artifactSlots[2] = 973;
  side.artifactSlots[3] = 0;
  addArtifactEffect(side, 972);
  addArtifactEffect(side, 973);
  const int regeneration = side.regeneration;
  t.frame(artifactSlotX(1), kArtifactY);
  t.frame(artifactSlotX(1), kArtifactY, true);
  // Closing up removes the earlier gap as well: {0, 972, 973, 0} without 972 becomes {973, 0, 0,
  // 0}. The single 972 in the world and the regeneration lost show that it was dropped exactly
  // once.
  EXPECT_EQ(slotsOf(side), (std::vector<int>{973, 0, 0, 0}));
  EXPECT_EQ(countType(t.game, 972), 1);
  EXPECT_EQ(side.regeneration, regeneration - 1);
}

// A tap the input step's poll saw acts on the board: the panel does not poll
// again and lose it.
TEST(InventoryPanel, QuickTapsDropAndSelect) {
  PanelGame t;
  t.addUnit(1, 400, 300);
  t.frame(artifactSlotX(0), kArtifactY);
  // The button is already up again when the steps run, so the press exists only as the pending
  // tap. The two steps are called directly here, the side display before the input, as the
  // selection has to be loaded before a click changes it.
  t.mouse(artifactSlotX(0), kArtifactY, false);
  t.platform.tap();
  sideDisplayStep(t.game);
  inputStep(t.game);
  EXPECT_EQ(slotsOf(t.side(1)), (std::vector<int>{978, 978, 978, 0}));

  t.frame(weaponSlotX(5), kWeaponY);
  t.mouse(weaponSlotX(5), kWeaponY, false);
  t.platform.tap();
  sideDisplayStep(t.game);
  inputStep(t.game);
  // Weapon choices are kept as pixel offsets of 32 per slot: index 5 gives 160.
  EXPECT_EQ(t.side(1).selectedSlotOffset, 160);
  EXPECT_EQ(t.game.selectedWeapon, t.side(1).weaponSlots[5]);
}

struct WeaponClickCase {
  const char* name;
  int weapons;         // 7 or 8 weapons in the row
  int x;               // hovered, then clicked
  int selectedOffset;  // 96: the side's earlier choice stays
};

class WeaponRow : public ::testing::TestWithParam<WeaponClickCase> {};

// Hovers and then clicks the same spot, and checks that the panel's offset, the side's offset, the
// weapon and its ammunition all agree on one slot. Where the click misses, all four stay on the
// earlier choice.
TEST_P(WeaponRow, ClickSelectsTheHighlightedSlotInsideTheRow) {
  const WeaponClickCase c = GetParam();
  PanelGame t;
  t.addUnit(1, 400, 300);
  Side& side = t.side(1);
  // Emptying the last slot leaves seven weapons, and the clickable row then becomes one slot
  // shorter, which is the trim of 32.
  if (c.weapons == 7) {
    side.weaponSlots[7] = 0;
    side.ammo[7] = 0;
  }
  // An ammunition count set for slot 6 alone, so the case that selects the seventh weapon has to
  // read this slot's entry.
  side.ammo[6] = 42;
  side.selectedSlotOffset = 96;  // the side display brings slot 3 back first
  t.frame(c.x, kWeaponY);
  t.frame(c.x, kWeaponY, true);
  EXPECT_EQ(t.game.weaponRowTrim, c.weapons == 7 ? 32 : 0);
  EXPECT_EQ(t.game.hudSelectedOffset, c.selectedOffset);
  EXPECT_EQ(side.selectedSlotOffset, c.selectedOffset);
  // Turns the offset back into an index, for example 224 / 32 = 7, the eighth slot.
  const int slot = c.selectedOffset / 32;
  EXPECT_EQ(t.game.selectedWeapon, side.weaponSlots[slot]);
  EXPECT_EQ(t.game.selectedAmmo, side.ammo[slot]);
}

// The same x = 250 selects slot 7 in a row of eight and nothing in a row of seven. The left end of
// the click area is exclusive, so 20 keeps offset 96 and 21 selects slot 0, although hovering at
// 20 already highlights that slot.
INSTANTIATE_TEST_SUITE_P(InventoryPanel, WeaponRow,
                         ::testing::Values(WeaponClickCase{"eighthOfEight", 8, 250, 224},
                                           WeaponClickCase{"rightOfSevenSelectsNothing", 7, 250, 96},
                                           WeaponClickCase{"seventhOfSeven", 7, 230, 192},
                                           WeaponClickCase{"slotEdgeBelongsToTheRight", 8, 50, 32},
                                           WeaponClickCase{"rowStartsRightOfTwenty", 8, 20, 96},
                                           WeaponClickCase{"firstSlot", 8, 21, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A `panelHover` of 0 has two meanings here: the first weapon's offset, or no slot at all since
// the start. That is why each case also gives the highlight's position, which tells the two apart.
struct WeaponHoverCase {
  const char* name;
  int x, y;
  int highlightX;  // -1: no weapon slot under the pointer
  int panelHover;  // after the frame (starts 0)
  bool ammoShown;
};

class WeaponSlotHover : public ::testing::TestWithParam<WeaponHoverCase> {};

// The slot bounds on the left are inclusive and on the right exclusive, the
// rows' bounds exclusive; the last slot is wider and its readout stops short.
TEST_P(WeaponSlotHover, SlotBoundsAndTheAmmunitionReadout) {
  const WeaponHoverCase c = GetParam();
  PanelGame t;
  t.game.currentSide = 2;
  t.addUnit(2, 400, 300);
  t.frame(c.x, c.y);
  const auto boxes = highlights(t.platform);
  if (c.highlightX < 0) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x, c.highlightX);
    EXPECT_EQ(boxes[0].y, 492);
  }
  EXPECT_EQ(t.game.panelHover, c.panelHover);
  bool grey = false;
  // Among the recorded texts, this grey marks the hovered weapon's ammunition, so finding it
  // anywhere means the readout was drawn.
  for (const TextCall& text : t.platform.texts) grey = grey || text.colour == rgb(180, 180, 180);
  EXPECT_EQ(grey, c.ammoShown);
}

// From the second slot on, a slot begins 2 px left of its box: x = 50 highlights the box at 52.
// The last one runs from 242 to 278, 37 px instead of 32, and has no readout at 278. The row
// itself covers y from 493 to 527.
INSTANTIATE_TEST_SUITE_P(InventoryPanel, WeaponSlotHover,
                         ::testing::Values(WeaponHoverCase{"leftOfTheFirstSlot", 19, 510, -1, 0, false},
                                           WeaponHoverCase{"firstSlotLeftEdgeNoReadout", 20, 510, 20, 0, false},
                                           WeaponHoverCase{"firstSlotRightEdge", 49, 510, 20, 0, true},
                                           WeaponHoverCase{"secondSlotLeftEdge", 50, 510, 52, 32, true},
                                           WeaponHoverCase{"seventhSlotRightEdge", 241, 510, 212, 192, true},
                                           WeaponHoverCase{"lastSlotLeftEdge", 242, 510, 244, 224, true},
                                           WeaponHoverCase{"lastSlotWithoutReadout", 278, 510, 244, 224, false},
                                           WeaponHoverCase{"rightOfTheLastSlot", 279, 510, -1, 0, false},
                                           WeaponHoverCase{"topRowEdge", 35, 492, -1, 0, false},
                                           WeaponHoverCase{"topInside", 35, 493, 20, 0, true},
                                           WeaponHoverCase{"bottomInside", 35, 527, 20, 0, true},
                                           WeaponHoverCase{"bottomRowEdge", 35, 528, -1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A click on the weapon row while the last highlight was an artifact slot
// selects nothing and leaves the side's choice alone.
TEST(InventoryPanel, WeaponClickRightAfterAnArtifactHighlightKeepsTheSelection) {
  PanelGame t;
  t.addUnit(1, 400, 300);
  t.side(1).selectedSlotOffset = 64;
  t.frame(artifactSlotX(2), kArtifactY);
  ASSERT_EQ(t.game.panelHover, 3);
  // The click is handled while `panelHover` is still 3, an artifact slot, and only afterwards does
  // the frame move the highlight to 4 * 32 = 128.
  t.frame(weaponSlotX(4), kWeaponY, true);
  EXPECT_EQ(t.side(1).selectedSlotOffset, 64);
  EXPECT_EQ(t.game.panelHover, 128);  // highlighted now, selected by the next frame's click
  // The button was not released in between, and the weapon is selected all the same: unlike a
  // drop, choosing a weapon does not need a fresh press.
  t.frame(weaponSlotX(4), kWeaponY, true);
  EXPECT_EQ(t.side(1).selectedSlotOffset, 128);
}

// The hovered slot is also the selected one, so the same number is drawn twice, each time with a
// black shadow. Colour and drawing order are what tell the four texts apart.
TEST(InventoryPanel, HoveredWeaponShowsItsAmmunitionInGreyOverTheSelectedReadout) {
  PanelGame t;
  t.game.currentSide = 2;
  t.addUnit(2, 400, 300);
  t.frame(400, 300);  // the side display loads the selection: slot 0, 9999
  t.frame(weaponSlotX(0), kWeaponY);
  t.frame(weaponSlotX(0), kWeaponY);

  const auto box = highlights(t.platform);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].x, 20);
  EXPECT_EQ(box[0].y, 492);
  EXPECT_EQ(box[0].mode & 2, 2);
  EXPECT_EQ(t.game.hoveredWeapon, 900);
  EXPECT_EQ(t.game.panelHover, 0);

  // Indices are kept instead of the texts, since the position in the record is the order of
  // drawing: a later text lies over an earlier one.
  std::vector<std::size_t> white, grey, black;
  for (std::size_t i = 0; i < t.platform.texts.size(); ++i) {
    const TextCall& text = t.platform.texts[i];
    if (text.text != "9999") continue;
    if (text.colour == rgb(255, 255, 255)) white.push_back(i);
    if (text.colour == rgb(180, 180, 180)) grey.push_back(i);
    if (text.colour == rgb(0, 0, 0)) black.push_back(i);
  }
  ASSERT_EQ(white.size(), 1u);
  ASSERT_EQ(grey.size(), 1u);
  ASSERT_EQ(black.size(), 2u);
  EXPECT_GT(grey[0], white[0]);
  const TextCall& g = t.platform.texts[grey[0]];
  // The count is aligned to the right in a field five digits wide. The padding is the width of
  // "00000" less the width of the number, and the text starts 21 px plus the slot's offset further
  // on.
  const int pad = t.platform.widthIn(2, "00000") - t.platform.widthIn(2, "9999");
  EXPECT_GT(pad, 0);
  EXPECT_EQ(g.x, pad + 21);
  EXPECT_EQ(g.y, 524);
  EXPECT_EQ(g.font, 2);
  EXPECT_EQ(g.mode & 1, 1);
  // The shadow is the text drawn just before the grey one, 1 px to the right and 1 px down, so the
  // grey number covers it.
  const TextCall& shadow = t.platform.texts[grey[0] - 1];
  EXPECT_EQ(shadow.x, pad + 22);
  EXPECT_EQ(shadow.y, 525);

  t.frame(weaponSlotX(3), kWeaponY);  // another slot: its own count, under it
  const std::string ammo = std::to_string(t.side(2).ammo[3]);
  const auto shown = t.platform.text(ammo);
  ASSERT_TRUE(shown);
  // The same formula with the offset of slot 3, which is 3 * 32 = 96.
  EXPECT_EQ(t.platform.textsAt(96 + t.platform.widthIn(2, "00000") - t.platform.widthIn(2, ammo) + 21, 524).size(), 1u);
}

// `panelHover` holds the artifact slot counted from 1, so 0 means none. The pass-turn button has
// its own field and leaves `panelHover` alone.
struct HoverCase {
  const char* name;
  int x, y;
  int highlightX;  // -1: none
  int panelHover;  // after the frame (starts 0)
  int described;   // artifact in the box, 0 none
  int passButtonHover;
};

class ArtifactRowHover : public ::testing::TestWithParam<HoverCase> {};

TEST_P(ArtifactRowHover, DescriptionOnlyOverAnOccupiedSlot) {
  const HoverCase c = GetParam();
  PanelGame t;
  t.game.currentSide = 2;
  // With the last two slots empty, the third one shows that highlight and description are
  // separate: an empty slot is still highlighted and reported as 3, but no box of text appears.
  t.side(2).artifactSlots[2] = 0;
  t.side(2).artifactSlots[3] = 0;
  t.addUnit(2, 400, 300);
  t.frame(c.x, c.y);
  t.frame(c.x, c.y);
  const auto boxes = highlights(t.platform);
  if (c.highlightX < 0) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x, c.highlightX);
    EXPECT_EQ(boxes[0].y, 553);
    EXPECT_EQ(boxes[0].mode & 2, 2);
  }
  EXPECT_EQ(t.game.panelHover, c.panelHover);
  EXPECT_EQ(t.game.passButtonHover, c.passButtonHover);
  const auto title = t.platform.text("Артефакт:");
  if (c.described == 0) {
    EXPECT_FALSE(title);
    return;
  }
  ASSERT_TRUE(title);
  EXPECT_EQ(title->x, 20);
  EXPECT_EQ(title->y, 458);
  const auto name = t.platform.text(std::string(artifactTexts(c.described)->name));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->x, 90);
}

// The first box covers x from 12 to 41 and y from 553 to 582, so 42 falls in the gap before the
// next box at 44, and 583 is the first line below the row.
INSTANTIATE_TEST_SUITE_P(InventoryPanel, ArtifactRowHover,
                         ::testing::Values(HoverCase{"firstSlot", 27, 565, 12, 1, 975, 0},
                                           HoverCase{"secondSlot", 59, 570, 44, 2, 976, 0},
                                           HoverCase{"emptyThirdSlot", 91, 565, 76, 3, 0, 0},
                                           HoverCase{"betweenSlots", 42, 565, -1, 0, 0, 0},
                                           HoverCase{"belowTheSlots", 27, 583, -1, 0, 0, 0},
                                           HoverCase{"passTurnButton", 316, 570, 300, 0, 0, 225}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InventoryPanel, ArtifactDescriptionBoxAndRows) {
  struct Case {
    int artifact;
    int sentenceY;
    std::vector<int> rowYs;
  };
  // The layout depends on the number of rows. Two rows stand 16 px apart below a sentence at 474;
  // three rows move the sentence up to 472 and stand 14 px apart, ending at 514.
  for (const Case& c : {Case{986, 474, {490, 506}}, Case{984, 472, {486, 500, 514}}}) {
    PanelGame t;
    t.side(1).artifactSlots[0] = static_cast<i16>(c.artifact);
    t.addUnit(1, 400, 300);
    t.frame(artifactSlotX(0), kArtifactY);
    t.frame(artifactSlotX(0), kArtifactY);
    const ArtifactTexts& texts = *artifactTexts(c.artifact);
    const auto sentence = t.platform.text(std::string(texts.sentence));
    ASSERT_TRUE(sentence) << c.artifact;
    EXPECT_EQ(sentence->x, 20);
    EXPECT_EQ(sentence->y, c.sentenceY);
    EXPECT_EQ(sentence->colour, rgb(0, 0, 0));
    EXPECT_EQ(sentence->font, -1);  // the surface's default font
    EXPECT_EQ(sentence->mode & 1, 1);
    // Checked before the loop, which uses the same index for the rows and the expected heights and
    // would otherwise read past the end of `rowYs`.
    ASSERT_EQ(texts.rowCount, static_cast<int>(c.rowYs.size()));
    for (int r = 0; r < texts.rowCount; ++r) {
      const auto label = t.platform.textsAt(20, c.rowYs[r]);
      ASSERT_EQ(label.size(), 1u) << c.artifact << " row " << r;
      EXPECT_EQ(label[0].text, texts.rows[r].label);
      const auto value = t.platform.textsAt(texts.rows[r].valueX, c.rowYs[r]);
      ASSERT_EQ(value.size(), 1u);
      EXPECT_EQ(value[0].text, texts.rows[r].value);
      EXPECT_EQ(value[0].colour, rgb(100, 0, 0));
    }
    // Pixels are stored row by row, so the index is y * width + x. The mask drops the top byte and
    // leaves the colour alone.
    const auto pixel = [&](int x, int y) {
      return t.platform.renderer().pixels()[y * SoftwareRenderer::kWidth + x] & 0xFFFFFFu;
    };
    // Two opposite corners of the box are white, and a point just inside the lower right one is
    // the grey of the filling, so both size and place are checked.
    EXPECT_EQ(pixel(11, 452), 0xFFFFFFu);
    EXPECT_EQ(pixel(312, 533), 0xFFFFFFu);
    EXPECT_EQ(pixel(300, 530), 0x7D7D7Du);
  }
}

// Covers the whole id range and the ids directly outside it, which must give null and not a
// neighbouring entry.
TEST(InventoryPanel, EveryArtifactHasItsTexts) {
  for (int id = 970; id <= 987; ++id) {
    const ArtifactTexts* texts = artifactTexts(id);
    ASSERT_NE(texts, nullptr) << id;
    EXPECT_FALSE(texts->name.empty());
    EXPECT_GE(texts->rowCount, 1);
  }
  EXPECT_EQ(artifactTexts(969), nullptr);
  EXPECT_EQ(artifactTexts(988), nullptr);
  EXPECT_EQ(artifactTexts(970)->name, "Мухомор.");
}

struct PassButtonCase {
  const char* name;
  int turnStartLock;
  int skillChoiceOpen;
  bool opens;
};

class PassTurnButton : public ::testing::TestWithParam<PassButtonCase> {};

// The button is highlighted in every case, so a turn that has not started or an open skill choice
// blocks the click and not the hover. Opening the question also resets the hover to 0.
TEST_P(PassTurnButton, OpensTheQuestionOnlyInAnActiveTurnWithoutSkillChoice) {
  const PassButtonCase c = GetParam();
  PanelGame t;
  t.addUnit(1, 400, 300);
  t.game.turnStartLock = c.turnStartLock;
  t.game.skillChoiceOpen = c.skillChoiceOpen;
  t.frame(316, 570);
  ASSERT_EQ(t.game.passButtonHover, 225);
  t.frame(316, 570, true);
  EXPECT_EQ(t.game.passDialogOpen, c.opens ? 1 : 0);
  if (c.opens) {
    EXPECT_EQ(t.game.passButtonHover, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(InventoryPanel, PassTurnButton,
                         ::testing::Values(PassButtonCase{"activeTurn", 0, 0, true},
                                           PassButtonCase{"bannerUp", 10, 0, false},
                                           PassButtonCase{"levelUpBoardOpen", 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeathDrop, ArtifactsLieBesideTheDeadCreatureInSlotOrder) {
  // The items' x varies with the seed, so several seeds are tried. Each must fall 24 to 40 px
  // right of the creature at x = 500, that is from 524 to 540.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    PanelGame t(seed);
    t.add(type::kWall, 0, 0);
    PanelUnit u = t.addUnit(3, 500, 200);
    // This wall marks the end of the search: everything between the body and it must have come
    // from the drop.
    const WorldObject& wall = t.add(type::kWall, 48, 0);
    Side& side = t.side(3);
    for (i16& slot : side.artifactSlots) removeArtifactEffect(side, slot);
    // The empty third slot has to be skipped without leaving an object of type 0 in the world.
    const int ids[4] = {970, 976, 0, 977};
    for (int k = 0; k < 4; ++k) {
      side.artifactSlots[k] = static_cast<i16>(ids[k]);
      addArtifactEffect(side, ids[k]);
    }
    const Side before = side;
    // Set by hand, so the creature's loss is checked apart from the side's: 970 takes one point
    // and leaves 3.
    u.creature.armour = 4;
    u.creature.lifeState = kDeadState;
    // The world's cursor is on the creature when the drop begins and has to be there again
    // afterwards, even though new elements were inserted behind its body.
    t.makeCurrent(u.creature);

    deathDrop(t.game, side, t.at(u.creature));

    ASSERT_TRUE(t.game.world.hasCurrent());
    EXPECT_EQ(&t.game.world.current(), &u.creature);
    std::vector<int> order;
    // Walks from the body to the wall. The null check ends the test if the wall is never met,
    // before `o` is read.
    for (const WorldObject* o = after(t.game, u.body); o != &wall; o = after(t.game, *o)) {
      ASSERT_NE(o, nullptr);
      order.push_back(o->type);
      EXPECT_GE(o->x, 524) << seed;
      EXPECT_LE(o->x, 540) << seed;
      EXPECT_EQ(o->y, 200);
      EXPECT_EQ(o->bobFrames, 37);
      EXPECT_FLOAT_EQ(o->bobPhase, -1.0f);
    }
    // Slot order means each item goes in behind the one before it. Putting each directly after the
    // body would give 977, 976, 970.
    EXPECT_EQ(order, (std::vector<int>{970, 976, 977}));
    EXPECT_EQ(slotsOf(side), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(u.creature.armour, 3);
    EXPECT_EQ(side.armour, before.armour - 1);
    EXPECT_EQ(side.attack, before.attack - 1);
    EXPECT_EQ(side.regeneration, before.regeneration - 3);
    EXPECT_EQ(side.jumpStat, before.jumpStat - 1);
  }
}

}  // namespace
}  // namespace dedaru
