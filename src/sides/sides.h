// The three sides: records and defaults, equipment effects, the turn passing
// from side to side, the side display.
#pragma once

#include "core/game.h"
#include "core/units.h"
#include "sides/skill_texts.h"

namespace dedaru {

// Whether one of the side's artifact slots holds `artifact`.
inline bool holdsArtifact(const Side& side, int artifact) {
  for (i16 slot : side.artifactSlots)
    if (slot == artifact) return true;
  return false;
}

// The fly agaric: leaving a creature's side also costs that creature a point of armour.
inline constexpr int kFlyAgaric = 970;
// Artifacts whose effect lies in combat: wave and ray shots do their halved
// damage, a barrel's blast hurts little.
inline constexpr int kRayShield = 982;
inline constexpr int kBlastShield = 983;
// Skills with an effect in combat besides their statistic: regeneration at
// its third level also softens a blast; jump (levels 2 and 3) and accuracy
// (level 3) may let a shot through.
inline constexpr int kSkillRegeneration = kFirstSkill + 4;
inline constexpr int kSkillJump = kFirstSkill + 5;
inline constexpr int kSkillAccuracy = kFirstSkill + 6;

// Appends the three side records with their defaults (ids 1, 2, 3).
void buildSides(Game& game);
void startEquipmentPass(Game& game);
void compactSlots(Game& game);
void applyStartEffects(Game& game);
void addArtifactEffect(Side& side, int artifactId);
void removeArtifactEffect(Side& side, int artifactId);
// A skill held in a slot went from one level to another (0: newly taken): the
// side's statistics follow the skill table at once.
void changeSkillEffect(Side& side, int skillId, int fromLevel, int toLevel);

// --- the turn cycle ---
// Ends the current side's turn and hands the turn to the next side (1, 2, 3, 1 ...).
void endTurn(Game& game);
// The turn clock of the turn time limit: counts a frame of the current side's
// begun turn (none while the turn banner waits or the game is paused), and
// says whether its time is up. Always false without a limit.
bool countTurnFrame(Game& game);
// Charges `pendingCost` to the side the side display selected (the side list's current element).
void spendPendingCost(Game& game);
// Regeneration and the ammunition trickle of every creature, at every end of turn.
void turnEndRecovery(Game& game);
// Takes one round of the selected weapon from the current side (if any is
// left) and returns that side's attack for the shot being made.
int consumeAmmo(Game& game);

// --- the side display ---
// The match's end: `winner` is 0 while two or more sides still have a living
// creature, the id of the one side left once only it has, and kDrawnMatch when
// none has. It is decided once (in a match of two sides or more) and kept.
inline constexpr int kDrawnMatch = -1;
void decideWinner(Game& game);
// The banner over the picture once the match is decided: "Победа: " and the
// winning side's name in its colour, or "Ничья".
void drawWinnerBanner(const Game& game, Platform& screen);

// The side display: its step half (the winner, the action cost, the selected
// weapon's reload, the slot copies, the level-up board's offer and choice)
// and, when the frame draws, its picture at the same moments.
void sideDisplayStep(Game& game);

// A side is out of the match once it has no living creature; the second form
// looks only from `first` on (the side's first creature: none comes before it).
bool sideIsOut(const Game& game, int side);
bool sideIsOutFrom(const Game& game, ObjectList<WorldObject>::const_iterator first, int side);
// The turn banner: "Ходит" and the name of the side whose turn it is, its
// badge, its number and who plays it; for a side that is out, that it is out.
void drawTurnBanner(const Game& game, Platform& screen, bool out);
// Over the side display's board: the drawn side's badge, name, number and
// who plays it, or that it is out.
void drawSideTag(const Game& game, Platform& screen, const Side& side, bool out);
// The skill description box; the caller has begun screen drawing and selected font 0.
void skillPanel(const Game& game, Platform& screen, int skillId, std::uint32_t titleColour);

// The interactive layer over the side display's board, run by the input step
// while the pointer is over the board.
void inventoryPanelStep(Game& game);
// The level-up choice, hosted by the side display; true when it ends the side
// display step for this frame.
bool levelUpBoard(Game& game);
// The current side's skill of index 0..6 rises a level, or enters the first
// free slot at level 1; the level-up offer is then closed.
void chooseSkill(Game& game, Side& side, int skillIndex);

// The description box of an artifact, over the board's artifact row.
void artifactPanel(const Game& game, Platform& screen, int artifactId);
// The current side drops the artifact of slot 1..4 beside its creature.
void dropArtifact(Game& game, int slot);

// A dying creature drops every artifact of its side into the world, right
// after its body; the world list's cursor stays where it was.
void deathDrop(Game& game, Side& side, WorldIterator creature);
// Credits a kill of `victim`'s creature to the current side, when the shot that
// caused it was fired by the current side (`shooterSide`; 0 when no shot did).
void awardKillExperience(Game& game, const Side& victim, int shooterSide);
// The level a side has reached with this much experience: 1, and one more for
// every level-up threshold passed.
int experienceLevel(int experience);
// The same for a victim with this much experience; a creature of no side (a
// training target the level places) has none, so its kill is worth 10.
void awardKillExperience(Game& game, int victimExperience, int shooterSide);

}  // namespace dedaru
