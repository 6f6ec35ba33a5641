// Turns and units: the turn cycle and input, unit commands and drawing,
// movement and gravity, collisions and pick-ups.
#pragma once

#include "core/game.h"
#include "core/units.h"

namespace dedaru {

// --- turn cycle and input ---
// Keys, mouse, camera, the world animation clock and Esc; last in the frame.
void inputStep(Game& game);
// The camera's travel toward, or lock onto, the current side's creature.
void followCamera(Game& game);
// Clears `cameraTravelling` once the camera cell is on or next to the target cell.
void cameraArrived(Game& game);
// Space: every resting body of the current side starts a jump.
void jumpCommand(Game& game);
// The turn-start click: unlocks the turn and waits, drawing nothing, for the release.
void awaitTurnClick(Game& game);

// --- pass-turn question ---
void drawPassQuestion(const Game& game, Platform& screen);
void passQuestionHover(Game& game);
// Waits for the release of the left button, then takes the answer under the press.
void answerPassQuestion(Game& game);

// --- unit commands ---
void unitCommandStep(Game& game);
// The step half of the unit step at each creature of the world pass; it
// leaves the world list's cursor where the pass has it.
void unitStep(Game& game, WorldObject& creature);
// The draw half: the creature as it stands before its step (the world pass
// calls it first, and only with drawing on).
void drawUnit(const Game& game, Platform& screen, const WorldObject& creature);
// The cell under the pointer where the current builder would place a block,
// and whether the block is refused there (too far, or something in the way).
struct BuildCell {
  int x = 0;
  int y = 0;
  bool blocked = false;
};
BuildCell buildCell(const Game& game, const WorldObject& creature);
// The creature's picture `sprite` at (x, y) with its side's mark over it, or
// the training target's picture for a creature of no side.
void drawCreaturePicture(Platform& screen, const WorldObject& creature, int sprite, int x, int y);
// The same for a walking frame, whose creature picture is the quad `frame`.
void drawWalkingCreature(Platform& screen, const WorldObject& creature, int frame, int x, int y);

// --- movement and collisions ---
void movementStep(Game& game);

// Directions of a walking or pushed body.
inline constexpr int kDirectionRight = 0;
inline constexpr int kDirectionLeft = 1;

// The walking body moved `step` px forward and 1 px up: true when a solid block
// is in the way. Crystals and artifacts in the way are collected (and deleted)
// instead; the world list's cursor is left where it was.
bool obstacleTest(Game& game, WorldIterator body, int direction, int step);
// The pushed body moved `p` px and 1 px up: true when a solid block is in the way.
bool pushTest(Game& game, const WorldObject& body, int direction, int p);
// One pixel of a fall: true when the body is carried (floor marker, water,
// spring). May launch the body, change a spring, or teleport the current
// side's body to the partner portal.
bool supportTest(Game& game, WorldObject& body);
// The types the support test files by x: what can carry a falling body, and
// a released spring on its way back to rest.
bool canCarryABody(int type);
// The pick-up reward for `item` touched by the walking body; false when it was
// not taken (dead creature, no free artifact slot), so the item stays.
bool collect(Game& game, WorldIterator body, const WorldObject& item);

}  // namespace dedaru
