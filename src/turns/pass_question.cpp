// The pass-turn question "Передать ход? " with its answers "Да" and "Нет",
// opened by the panel's pass-turn button and drawn over the map.
#include "platform/text_layout.h"
#include "platform/translation.h"
#include "sides/sides.h"
#include "turns/turns.h"

namespace dedaru {

namespace {

constexpr int kBoard = 1010;
constexpr std::uint32_t kGold = rgb(255, 200, 100);
constexpr std::uint32_t kBlack = rgb(0, 0, 0);
constexpr int kHoverNone = 0;
constexpr int kHoverYes = 1;
constexpr int kHoverNo = 2;

// Vertical positions are relative to the middle of the surface.
int middle(const Game& game) { return game.screenHeight - game.screenHeight / 2; }

}  // namespace

void drawPassQuestion(const Game& game, Platform& p) {
  if (game.passDialogOpen != 1) return;
  const int h = middle(game);
  p.drawSprite(kBoard, 200, h);
  p.beginScreenDrawing();
  p.setDrawMode(1);
  p.setFont(0);
  p.drawText(sameCentre(p, 250, "Передать ход? "), h + 5, tr("Передать ход? "), kGold);
  p.setFont(1);
  // A translated answer wider than the Russian one moves what follows it; the
  // answers' hover areas stay the rules' own.
  const char* yes = tr("Да");
  const char* no = tr("Нет");
  const int slashX = afterLabel(p, 260, yes, 290);
  const int noX = afterLabel(p, slashX, "/", 302);
  p.drawText(260, h + 35, yes, kGold);
  p.drawText(slashX, h + 35, "/", kGold);
  p.drawText(noX, h + 35, no, kGold);
  // The answer under the pointer (as of the previous frame): black on white.
  p.setDrawMode(2);
  if (game.passDialogHover == kHoverYes) p.drawText(260, h + 35, yes, kBlack);
  if (game.passDialogHover == kHoverNo) p.drawText(noX, h + 35, no, kBlack);
  p.endScreenDrawing();
}

void passQuestionHover(Game& game) {
  const int h = middle(game);
  const int x = game.mouseScreenX;
  const int y = game.mouseScreenY;
  const bool inBand = h + 30 < y && y < h + 60;
  game.passDialogHover = kHoverNone;
  if (game.passDialogOpen != 1 || !inBand) return;
  if (260 < x && x < 290) game.passDialogHover = kHoverYes;
  if (300 < x && x < 350) game.passDialogHover = kHoverNo;
}

void answerPassQuestion(Game& game) {
  // The answer is the one under the press, wherever the button is released.
  const int hover = game.passDialogHover;
  const int pressY = game.mouseScreenY;
  game.platform.waitLeftButtonRelease();
  if (hover == kHoverNone && pressY < game.screenHeight - 60) {
    game.passDialogOpen = 0;  // a click elsewhere closes the question
  } else if (hover == kHoverNo) {
    game.passDialogOpen = 0;
  } else if (hover == kHoverYes) {
    game.passDialogOpen = 0;
    game.passDialogHover = 0;
    endTurn(game);
  }
}

}  // namespace dedaru
