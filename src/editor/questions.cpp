// The editor's questions, drawn over the map and answered with their two
// buttons or the keys Y / Enter and N / Esc: leaving with unsaved changes, and
// saving onto a file the editor did not open or that is read-only.
#include <string>

#include "editor/editor.h"
#include "platform/translation.h"

namespace dedaru::editor {

namespace {

// Shows one yes-or-no question over the map and carries out the answer. A pending saveQuestion
// takes precedence over askingToLeave, both in the text and in the answer, and the two places must
// agree. Button rectangles are computed from the screen size at each use, so drawing, hover and
// clicks share the same geometry. Yes to a save question sets its confirmation flag and runs the
// save again, which may raise the next question; yes to leaving sets quit.
constexpr int kBoxWidth = 420;
constexpr int kBoxHeight = 120;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 30;
constexpr int kTextMargin = 20;

struct Box {
  int x, y, w, h;
  // The right and bottom edges are outside: a button at x 30 with width 150 covers 30 to 179.
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Centred across the map, without the palette's column, but down the full height of the screen.
Box questionBox(const Game& game) {
  return {(game.screenWidth - kPaletteWidth - kBoxWidth) / 2, (game.screenHeight - kBoxHeight) / 2, kBoxWidth,
          kBoxHeight};
}
// Inside the 420 by 120 box this button spans x 30 to 180 and the other 240 to 390, both starting
// 120 - 30 - 16 = 74 below the box's top.
Box yesButton(const Game& game) {
  const Box b = questionBox(game);
  return {b.x + 30, b.y + b.h - kButtonHeight - 16, kButtonWidth, kButtonHeight};
}
Box noButton(const Game& game) {
  const Box b = questionBox(game);
  return {b.x + b.w - 30 - kButtonWidth, b.y + b.h - kButtonHeight - 16, kButtonWidth, kButtonHeight};
}

// The label is centred by its width in the current font, so the caller sets the font first. The
// border is the larger box showing 2 pixels around the inner one.
void drawButton(Platform& p, const Box& b, const char* label, bool hover) {
  p.fillBox(b.x, b.y, b.w, b.h, hover ? rgb(255, 214, 64) : rgb(212, 208, 200));
  p.fillBox(b.x + 2, b.y + 2, b.w - 4, b.h - 4, hover ? rgb(250, 236, 170) : rgb(236, 233, 226));
  p.drawText(b.x + (b.w - p.textWidth(label)) / 2, b.y + 8, label, rgb(20, 20, 20));
}

// The file's name as far as it fits the box: a long one keeps its end (the
// file's own name) behind "…".
std::string fittedName(Platform& p, const std::string& name, int width) {
  std::string text = "\"" + name + "\"";
  if (p.textWidth(text) <= width) return text;
  std::string tail = name;
  // Measures again after each dropped character, so the longest ending that fits is kept. If none
  // fits, the result is the quoted "…" alone.
  while (!tail.empty()) {
    // Drop one whole UTF-8 character from the front.
    std::size_t cut = 1;
    while (cut < tail.size() && (static_cast<unsigned char>(tail[cut]) & 0xC0) == 0x80) ++cut;
    // For a name starting with "я" (bytes D1 8F) cut is 2; erasing a single byte would leave a
    // stray 8F at the front.
    tail.erase(0, cut);
    text = "\"…" + tail + "\"";
    if (p.textWidth(text) <= width) break;
  }
  return text;
}

// Sizes from 10240 bytes up are shown in whole kilobytes, rounded down: 10239 stays in bytes,
// 20000 becomes 19.
std::string sizeText(std::int64_t bytes) {
  if (bytes >= 10 * 1024) return std::to_string(bytes / 1024) + " " + tr("КБ");
  return std::to_string(bytes) + " " + tr("байт");
}

// An empty file marks the question about leaving, and drawQuestion picks its layout by that.
struct QuestionText {
  std::string title;
  std::string question;
  std::string file;
  const char* yes;
  const char* no;
};

QuestionText questionText(Editor& editor) {
  Platform& p = editor.game.platform;
  const int width = kBoxWidth - 2 * kTextMargin;
  switch (editor.saveQuestion) {
    case Editor::SaveQuestion::ReplaceUnopened:
      return {tr("Этот файл редактор не открывал:"),
              tr("Заменить его уровнем?") + std::string(" (") + sizeText(editor.questionTarget.size) + ")",
              fittedName(p, editor.questionTarget.given.string(), width), tr("Да, заменить (Y)"), tr("Нет (N)")};
    case Editor::SaveQuestion::SaveReadOnly:
      return {tr("Файл только для чтения:"), tr("Сохранить всё равно?"),
              fittedName(p, editor.questionTarget.given.string(), width), tr("Да, сохранить (Y)"), tr("Нет (N)")};
    case Editor::SaveQuestion::None:
      break;
  }
  return {tr("Уровень изменён и не сохранён."),
          tr("Выйти без сохранения?"),
          {},
          tr("Да, выйти (Y)"),
          tr("Нет, остаться (N)")};
}

// The question and playAfterSave are copied and cleared before the save is retried, because the
// retry may store a new question; clearing afterwards would erase it. A no also drops the pending
// play.
void answerSaveQuestion(Editor& editor, bool yes) {
  const Editor::SaveQuestion question = editor.saveQuestion;
  const bool play = editor.playAfterSave;
  editor.saveQuestion = Editor::SaveQuestion::None;
  editor.playAfterSave = false;
  if (!yes) {
    showNotice(editor, tr("Не сохранено: файл оставлен как был"), false);
    return;
  }
  if (question == Editor::SaveQuestion::ReplaceUnopened) editor.unopenedConfirmed = true;
  if (question == Editor::SaveQuestion::SaveReadOnly) editor.readOnlyConfirmed = true;
  // The save goes on, and may ask its next question.
  if (play)
    playLevel(editor);
  else
    saveLevel(editor);
}

}  // namespace

bool asking(const Editor& editor) { return editor.askingToLeave || editor.saveQuestion != Editor::SaveQuestion::None; }

// Keys and clicks are merged first, and yes wins if both arrive in one call. With neither, such as
// a click beside the buttons, the question stays open.
void answerQuestion(Editor& editor, bool yes, bool no, bool click, int x, int y) {
  if (click && yesButton(editor.game).contains(x, y)) yes = true;
  if (click && noButton(editor.game).contains(x, y)) no = true;
  if (!yes && !no) return;
  if (editor.saveQuestion != Editor::SaveQuestion::None) {
    // Passing yes alone is enough: the return above has ruled out neither, so false here means no.
    answerSaveQuestion(editor, yes);
  } else if (yes) {
    editor.quit = true;
  } else {
    editor.askingToLeave = false;
  }
}

// Called last by drawEditor, so the box covers the map and the bars.
void drawQuestion(Editor& editor) {
  Game& game = editor.game;
  Platform& p = game.platform;
  const Box b = questionBox(game);
  const int mx = p.mouseX();
  const int my = p.mouseY();
  const QuestionText text = questionText(editor);
  p.beginScreenDrawing();
  p.setDrawMode(1);
  p.fillBox(b.x - 3, b.y - 3, b.w + 6, b.h + 6, rgb(255, 214, 64));
  p.fillBox(b.x, b.y, b.w, b.h, rgb(34, 38, 52));
  p.setFont(1);
  p.drawText(b.x + kTextMargin, b.y + 12, text.title, rgb(240, 240, 240));
  // Applies to the remaining lines and to both buttons, whose labels are measured in it.
  p.setFont(0);
  // Without a file name the question sits alone at 42; with one, the two lines share that space at
  // 34 and 52.
  if (text.file.empty()) {
    p.drawText(b.x + kTextMargin, b.y + 42, text.question, rgb(240, 240, 240));
  } else {
    p.drawText(b.x + kTextMargin, b.y + 34, text.file, rgb(255, 214, 64));
    p.drawText(b.x + kTextMargin, b.y + 52, text.question, rgb(240, 240, 240));
  }
  drawButton(p, yesButton(game), text.yes, yesButton(game).contains(mx, my));
  drawButton(p, noButton(game), text.no, noButton(game).contains(mx, my));
  p.endScreenDrawing();
}

}  // namespace dedaru::editor
