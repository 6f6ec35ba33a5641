// The setup panel over the paused start: the level (the picture behind is its
// preview), who plays each side, the optional rules, and the settings. Its
// rows are data: each has a label, its choices, the one chosen, a key that
// steps it and what a choice does to the setup; buildRows() makes them from
// the setup, so a new row is one more entry there.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frontend/match_setup.h"
#include "frontend/panel.h"
#include "frontend/panel_input.h"

namespace dedaru {

struct SetupRow {
  std::string label;
  std::vector<std::string> choices;
  int chosen = 0;
  int hotkey = 0;                   // scan code that steps it forward; 0 none
  bool changesLevel = false;        // the picture behind follows it
  int namesSide = 0;                // its label is that side's name, which a click on it edits
  std::function<void(int)> choose;  // applies choice i to the setup
};

enum class SetupAction { None, Redraw, LevelChanged, Play, Quit, Help, Recordings };

// The panel's push buttons (drawn on the surface, not the window's).
inline constexpr int kSetupPlay = 1;
inline constexpr int kSetupRecordings = 2;
inline constexpr int kSetupHelp = 3;
inline constexpr int kSetupQuit = 4;

// Rows the setup panel shows besides its own, added by another part of the
// front end (say, the machines joined over the network); called at every
// build of the rows with the setup they change.
using SetupRowMaker = std::function<void(MatchSetup&, std::vector<SetupRow>&)>;

class SetupPanel {
 public:
  SetupPanel(std::vector<LevelChoice> levels, MatchSetup setup);

  const MatchSetup& setup() const { return setup_; }
  MatchSetup& setup() { return setup_; }
  const std::vector<LevelChoice>& levels() const { return levels_; }
  int levelChoice() const { return level_; }
  // The level file the setup plays.
  std::string levelFile() const;
  // Steps the level by `step` (wrapping round).
  void stepLevel(int step);
  // Makes `file` the level (joining the list at its head when not in it).
  void chooseLevelFile(const std::string& file);

  void addRowMaker(SetupRowMaker maker);
  // Who may play a side (seatChoices() unless set; a network host adds
  // Seat::Remote).
  void setSeatChoices(std::vector<Seat> seats);
  std::vector<SetupRow> buildRows();

  // The sides' own names (as the game builds them), shown until renamed.
  void setDefaultNames(const std::array<std::string, 4>& names);
  // The side whose name is being typed, 0 for none.
  int editingName() const { return editingSide_; }

  // A line under the rows: why the chosen level cannot be played, or nothing.
  void setNotice(std::string text) { notice_ = std::move(text); }
  const std::string& notice() const { return notice_; }

  SetupAction handle(const PanelInput& input);
  void draw(Platform& p);

 private:
  SetupAction stepRow(std::size_t row, int step);
  SetupAction editName(const PanelInput& input);
  void endNameEditing();
  std::string nameOf(int side) const;
  PanelRect box() const;
  std::vector<PanelButton> buttons() const;
  PanelRect rowBox(std::size_t row) const;

  std::vector<LevelChoice> levels_;
  MatchSetup setup_;
  int level_ = 0;
  std::string notice_;
  std::vector<SetupRowMaker> makers_;
  std::vector<Seat> seatChoices_ = seatChoices();
  std::vector<SetupRow> rows_;
  int hoverX_ = -1;
  int hoverY_ = -1;
  std::array<std::string, 4> defaultNames_;
  int editingSide_ = 0;
};

}  // namespace dedaru
