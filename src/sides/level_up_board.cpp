// Experience for kills, the level-up board with its offer of two skills, and
// choosing one of them.
#include <algorithm>
#include <array>
#include <limits>

#include "platform/text_layout.h"
#include "platform/translation.h"
#include "sides/sides.h"
#include "sides/skill_texts.h"

namespace dedaru {

namespace {

constexpr std::array<int, 9> kThresholds{100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};
constexpr int kExperienceCap = 1000;  // a victim is worth at most 110 points
constexpr int kMaxLevel = 3;
constexpr int kBoard = 1010;
constexpr int kOptionFrame = 7;
constexpr int kTransparentText = 1;
constexpr std::uint32_t kGold = rgb(255, 200, 100);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);

bool isThreshold(int experience) {
  return std::find(kThresholds.begin(), kThresholds.end(), experience) != kThresholds.end();
}

struct SkillCounts {
  int owned = 0;  // slots holding a skill
  int maxed = 0;  // slots holding a skill at level 3
};

SkillCounts countSkills(const Side& side) {
  SkillCounts counts;
  for (int k = 0; k < 4; ++k) {
    if (side.skillSlots[k] == 0) continue;
    ++counts.owned;
    if (side.skillLevels[k] == kMaxLevel) ++counts.maxed;
  }
  return counts;
}

// With all four slots taken only a skill that can still rise may be offered.
bool offerable(const Side& side, const SkillCounts& counts, int index) {
  if (counts.owned < 4) return true;
  for (int k = 0; k < 4; ++k)
    if (side.skillSlots[k] == kFirstSkill + index && side.skillLevels[k] < kMaxLevel) return true;
  return false;
}

// Rolls the two offers. False when no skill can be offered at all. The rolls
// are only started once some skill is known to pass, and two equal offers are
// re-rolled only while a second skill is there to be drawn, so the loop ends.
bool rollOffer(Game& game, const Side& side, const SkillCounts& counts) {
  int candidates = 0;
  for (int s = 0; s < kSkillCount; ++s)
    if (offerable(side, counts, s)) ++candidates;
  if (candidates == 0) return false;
  Platform& p = game.platform;
  for (;;) {
    do game.offerRight = p.randomInt(kSkillCount - 1);
    while (!offerable(side, counts, game.offerRight));
    do game.offerLeft = p.randomInt(kSkillCount - 1);
    while (!offerable(side, counts, game.offerLeft));
    if (game.offerRight == game.offerLeft && counts.maxed < 3 && candidates >= 2) continue;
    return true;
  }
}

void closeOffer(Game& game) {
  game.skillChoiceOpen = 0;
  game.levelUpPending = 0;
}

bool overOption(const Game& game, int left) {
  const int h = game.screenHeight - game.screenHeight / 2;
  const int x = game.mouseScreenX;
  const int y = game.mouseScreenY;
  return left < x && x < left + 32 && h - 72 < y && y < h - 40;
}
bool overRight(const Game& game) { return overOption(game, 328); }
bool overLeft(const Game& game) { return overOption(game, 232); }

// The frame around the option under the pointer and that skill's description.
void describeOption(const Game& game, Platform& p, int frameX, int skillIndex) {
  const int h = game.screenHeight - game.screenHeight / 2;
  p.drawSprite(kOptionFrame, frameX, h - 74);
  p.beginScreenDrawing();
  p.setFont(0);
  skillPanel(game, p, kFirstSkill + skillIndex, kGold);
  p.endScreenDrawing();
}

void drawBoardTexts(const Game& game, Platform& p) {
  const int h = game.screenHeight - game.screenHeight / 2;
  p.beginScreenDrawing();
  p.setDrawMode(kTransparentText);
  p.setFont(0);
  p.drawText(sameCentre(p, 226, "Вы получили уровень!"), h - 95, tr("Вы получили уровень!"), kGold);
  p.drawText(sameCentre(p, 243, "Выберете бонус."), h - 34, tr("Выберете бонус."), kWhite);
  p.setFont(1);
  p.drawText(sameCentre(p, 278, "или"), h - 68, tr("или"), kWhite);
  p.endScreenDrawing();
}

// The board with the two offered skills, the description of the one under
// the pointer and the board's texts.
void drawBoard(const Game& game, Platform& p) {
  const int h = game.screenHeight - game.screenHeight / 2;
  p.drawSprite(kBoard, 200, h - 100);
  p.drawSprite(kFirstSkill + game.offerLeft, 232, h - 72);
  p.drawSprite(kFirstSkill + game.offerRight, 328, h - 72);
  if (overRight(game)) describeOption(game, p, 326, game.offerRight);
  if (overLeft(game)) describeOption(game, p, 230, game.offerLeft);
  drawBoardTexts(game, p);
}

}  // namespace

int experienceLevel(int experience) {
  return 1 + static_cast<int>(std::count_if(kThresholds.begin(), kThresholds.end(),
                                            [experience](int threshold) { return experience >= threshold; }));
}

void awardKillExperience(Game& game, const Side& victim, int shooterSide) {
  // Read before counting: a side that kills its own creature earns from its own experience.
  awardKillExperience(game, victim.experience, shooterSide);
}

void awardKillExperience(Game& game, int victimExperience, int shooterSide) {
  // Only the current side's own shots earn; a death no shot caused (fire,
  // shooterSide 0) earns nothing.
  if (shooterSide != game.currentSide) return;
  Side* side = game.findSide(game.currentSide);
  if (side == nullptr) return;
  const int worth = std::min(victimExperience, kExperienceCap);
  const int points = 10 + worth / 10;
  for (int i = 0; i < points && side->experience < std::numeric_limits<i32>::max(); ++i) {
    side->experience += 1;
    if (isThreshold(side->experience)) game.levelUpPending = 1;  // several thresholds still make one offer
  }
}

bool levelUpBoard(Game& game) {
  if (!game.sides.hasCurrent()) return false;
  Side& side = game.sides.current();
  Platform& p = game.platform;

  game.tooltipShift = 0;  // the description box sits over the board's offers
  const SkillCounts counts = countSkills(side);
  if (counts.maxed == 4) {  // nothing left to learn: the level brings nothing
    closeOffer(game);
    return true;
  }
  if (game.skillChoiceOpen == 0) {  // the offer stays fixed until a choice
    if (!rollOffer(game, side, counts)) {
      closeOffer(game);
      return true;
    }
    game.skillChoiceOpen = 1;
  }

  if (game.drawing) drawBoard(game, p);

  // The button as the input step's latest poll saw it, with the pointer
  // of that poll. A poll of its own would take a tap shorter than a frame
  // away from the input step: the turn-start click while the board shows.
  if (p.mouseButton(kMouseLeft)) {
    if (overRight(game)) {
      chooseSkill(game, side, game.offerRight);
      return true;
    }
    if (overLeft(game)) {
      chooseSkill(game, side, game.offerLeft);
      return true;
    }
  }
  return false;  // the side display draws its last elements over the board
}

void chooseSkill(Game& game, Side& side, int skillIndex) {
  closeOffer(game);
  const int skill = kFirstSkill + skillIndex;
  for (int k = 0; k < 4; ++k) {
    if (side.skillSlots[k] != skill || side.skillLevels[k] >= kMaxLevel) continue;
    const int from = side.skillLevels[k];
    side.skillLevels[k] = low16(from + 1);
    changeSkillEffect(side, skill, from, from + 1);
    return;
  }
  for (int k = 0; k < 4; ++k) {
    if (side.skillSlots[k] != 0) continue;
    side.skillSlots[k] = low16(skill);
    side.skillLevels[k] = 1;
    changeSkillEffect(side, skill, 0, 1);
    return;
  }
}

}  // namespace dedaru
