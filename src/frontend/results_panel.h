// The panels at the end: the results of a match (the winner or a draw, each
// side's figures, and what next), and the smaller choice panels (the end of a
// replay, a message with its buttons). Frames no longer run under them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/match_results.h"
#include "frontend/panel.h"
#include "frontend/panel_input.h"

namespace dedaru {

// The choices, also the ids of their buttons.
inline constexpr int kChoiceAgain = 1;    // "Ещё раз"
inline constexpr int kChoiceNewGame = 2;  // "Новая игра"
inline constexpr int kChoiceReplay = 3;   // "Повтор"
inline constexpr int kChoiceQuit = 4;     // "Выход"
inline constexpr int kChoiceOk = 5;       // "Понятно"

// A panel of a title, wrapped lines of text and a row of buttons; Enter takes
// the first button, Esc the last.
class ChoicePanel {
 public:
  ChoicePanel(std::string title, std::vector<std::string> lines, std::vector<std::pair<int, std::string>> choices);
  virtual ~ChoicePanel() = default;
  // The chosen button's id, 0 while none.
  int handle(const PanelInput& input);
  void draw(Platform& p);

 protected:
  virtual int bodyHeight(Platform& p);
  virtual void drawBody(Platform& p, int top);
  PanelRect box(Platform& p);
  std::vector<PanelButton> buttons(Platform& p);

  std::string title_;
  std::vector<std::string> lines_;
  std::vector<std::pair<int, std::string>> choices_;
  int width_ = 520;
  int hoverX_ = -1;
  int hoverY_ = -1;
  std::vector<PanelButton> lastButtons_;
};

// Shows `panel` over the picture on the surface until a choice is made (the
// window's "Выход" is the panel's); the chosen id, or 0 for the close box.
// `shown` is told of every picture presented.
int runChoicePanel(Platform& m, ChoicePanel& panel, const std::function<void()>& shown = {});

// "Победа: …" or "Ничья", and per side who played it and its figures.
class ResultsPanel : public ChoicePanel {
 public:
  // `oneMatch`: the session plays no further match (a network match): only
  // "Повтор" and "Выход".
  explicit ResultsPanel(const MatchResults& results, bool oneMatch = false);

 protected:
  int bodyHeight(Platform& p) override;
  void drawBody(Platform& p, int top) override;

 private:
  MatchResults results_;
};

}  // namespace dedaru
