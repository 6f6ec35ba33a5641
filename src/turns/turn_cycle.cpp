/*
 * Gives seven functions of the turn cycle empty bodies, so calling them changes nothing.
 */
#include "turns/turns.h"

namespace dedaru {

void inputStep(Game&) {}
void endTurn(Game&) {}
void spendPendingCost(Game&) {}
void turnEndRecovery(Game&) {}
void cameraArrived(Game&) {}
void jumpCommand(Game&) {}
void awaitTurnClick(Game&) {}

}  // namespace dedaru
