// The computer side's answers to what the game asks with a click: the click
// that starts its turn, the level-up board and the pass-turn question.
#include <algorithm>

#include "bots/bot_brain.h"
#include "bots/brain_shared.h"

namespace dedaru {

using namespace brain;

// The click that starts the turn, on the unit. Anywhere on the map starts
// it; while the camera still travels the unit may be off the screen, so the
// pointer stays within it.
void BotBrain::clickTurnStart(const Game& game) {
  inTurn_ = false;
  const WorldObject* creature = myCreature(game);
  const int x = creature ? std::clamp(worldToScreenX(game, creature->x + 48), 40, kScreenW - 40) : 400;
  const int y = creature ? std::clamp(worldToScreenY(game, creature->y + 40), 40, kPanelTop - 10) : 300;
  input_.left = glideTo(x, y);
}

// True while a board is open and the frame's input answers it.
bool BotBrain::answerBoards(const Game& game) {
  const int middle = game.screenHeight - game.screenHeight / 2;
  int x = 0, y = 0;
  if (game.skillChoiceOpen == 1) {
    // The level-up board: a dodging skill when one is offered, else the right one.
    const bool takeLeft = game.offerLeft >= 5 && game.offerRight < 5;
    x = takeLeft ? 248 : 344;
    y = middle - 56;
  } else if (game.passDialogOpen == 1) {
    // Never opened on purpose; "Нет" closes it.
    x = 325;
    y = middle + 45;
  } else {
    return false;
  }
  if (input_.left)
    input_.left = false;
  else if (glideTo(x, y))
    input_.left = true;
  return true;
}

}  // namespace dedaru
