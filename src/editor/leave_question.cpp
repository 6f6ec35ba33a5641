// The question before leaving with unsaved changes, drawn over the map and
// answered with its two buttons or the keys Y / Enter and N / Esc.
#include "editor/editor.h"

namespace dedaru::editor {

namespace {

// Asks whether to drop unsaved changes. The box and button rectangles are worked out anew from the
// screen size on each call, so drawing, hover and click tests agree without a stored layout.
// editorInput hands the frame's keys and click to answerLeaveQuestion, which sets quit or clears
// askingToLeave; drawLeaveQuestion changes neither.
constexpr int kBoxWidth = 420;
constexpr int kBoxHeight = 120;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 30;

struct Box {
  int x, y, w, h;
  // The right and bottom edges are outside: x 100 with w 150 covers 100 to 249.
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

Box questionBox(const Game& game) {
  return {(game.screenWidth - kPaletteWidth - kBoxWidth) / 2, (game.screenHeight - kBoxHeight) / 2, kBoxWidth,
          kBoxHeight};
}
Box yesButton(const Game& game) {
  const Box b = questionBox(game);
  return {b.x + 30, b.y + b.h - kButtonHeight - 16, kButtonWidth, kButtonHeight};
}
// Mirrors the yes button: they span 30..179 and 240..389 within the 420 px box, so one click
// cannot hit both.
Box noButton(const Game& game) {
  const Box b = questionBox(game);
  return {b.x + b.w - 30 - kButtonWidth, b.y + b.h - kButtonHeight - 16, kButtonWidth, kButtonHeight};
}

void drawButton(Platform& p, const Box& b, const char* label, bool hover) {
  p.fillBox(b.x, b.y, b.w, b.h, hover ? rgb(255, 214, 64) : rgb(212, 208, 200));
  p.fillBox(b.x + 2, b.y + 2, b.w - 4, b.h - 4, hover ? rgb(250, 236, 170) : rgb(236, 233, 226));
  p.drawText(b.x + (b.w - p.textWidth(label)) / 2, b.y + 8, label, rgb(20, 20, 20));
}

}  // namespace

// Yes is tested first and wins if both answers arrive in one frame; with neither, the question
// stays open.
void answerLeaveQuestion(Editor& editor, bool yes, bool no, bool click, int x, int y) {
  if (click && yesButton(editor.game).contains(x, y)) yes = true;
  if (click && noButton(editor.game).contains(x, y)) no = true;
  if (yes) {
    editor.quit = true;
  } else if (no) {
    editor.askingToLeave = false;
  }
}

void drawLeaveQuestion(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const Box b = questionBox(game);
  const int mx = p.mouseX();
  const int my = p.mouseY();
  p.beginScreenDrawing();
  p.setDrawMode(1);
  // The larger box goes first; the fill over it leaves a 3 px frame.
  p.fillBox(b.x - 3, b.y - 3, b.w + 6, b.h + 6, rgb(255, 214, 64));
  p.fillBox(b.x, b.y, b.w, b.h, rgb(34, 38, 52));
  p.setFont(1);
  p.drawText(b.x + 20, b.y + 16, "Уровень изменён и не сохранён.", rgb(240, 240, 240));
  p.setFont(0);
  p.drawText(b.x + 20, b.y + 42, "Выйти без сохранения?", rgb(240, 240, 240));
  drawButton(p, yesButton(game), "Да, выйти (Y)", yesButton(game).contains(mx, my));
  drawButton(p, noButton(game), "Нет, остаться (N)", noButton(game).contains(mx, my));
  p.endScreenDrawing();
}

}  // namespace dedaru::editor
