// Turns and units: the turn cycle and input, unit commands and drawing,
// movement and gravity, collisions and pick-ups.
#pragma once

#include "shell/game.h"

namespace dedaru {

// --- turn cycle and input ---
void inputStep(Game& game);
void endTurn(Game& game);
void spendPendingCost(Game& game);
void turnEndRecovery(Game& game);
void cameraArrived(Game& game);
void jumpCommand(Game& game);
void awaitTurnClick(Game& game);

// --- unit commands ---
void unitCommandStep(Game& game);
// Runs at each creature from the world pass, with the creature current in the
// world list; returns with it current again.
void unitStep(Game& game);
void consumeAmmo(Game& game);

// --- movement and collisions ---
void movementStep(Game& game);

}  // namespace dedaru
