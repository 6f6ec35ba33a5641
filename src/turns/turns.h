// Turns and units: the turn cycle and input, unit commands and drawing,
// movement and gravity, collisions and pick-ups.
#pragma once

#include "shell/game.h"

namespace dedaru {

// --- turn cycle and input ---
// Keys, mouse, camera, the world animation clock and Esc; last in the frame.
void inputStep(Game& game);
// Ends the current side's turn and hands the turn to the next side (1, 2, 3, 1 ...).
void endTurn(Game& game);
// Charges `pendingCost` to the side the side display selected (the side list's current element).
void spendPendingCost(Game& game);
// Regeneration and the ammunition trickle of every creature, at every end of turn.
void turnEndRecovery(Game& game);
// The camera's travel toward, or lock onto, the current side's creature.
void followCamera(Game& game);
// Clears `cameraTravelling` once the camera cell is on or next to the target cell.
void cameraArrived(Game& game);
// Space: every resting body of the current side starts a jump.
void jumpCommand(Game& game);
// The turn-start click: unlocks the turn and waits, drawing nothing, for the release.
void awaitTurnClick(Game& game);

// --- pass-turn question ---
void drawPassQuestion(Game& game);
void passQuestionHover(Game& game);
// Waits for the release of the left button, then takes the answer under the press.
void answerPassQuestion(Game& game);

// --- unit commands ---
void unitCommandStep(Game& game);
// Runs at each creature from the world pass, with the creature current in the
// world list; returns with it current again.
void unitStep(Game& game);
void consumeAmmo(Game& game);

// --- movement and collisions ---
void movementStep(Game& game);

}  // namespace dedaru
