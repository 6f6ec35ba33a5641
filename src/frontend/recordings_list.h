// The recordings list of the setup panel: the matches recorded in the replay
// folder, newest first, each with its date, level and winner; one is chosen
// to be watched in the window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/match_setup.h"
#include "frontend/panel.h"
#include "frontend/panel_input.h"

namespace dedaru {

struct RecordingEntry {
  std::filesystem::path file;
  std::string started;  // "2026-12-18 20:01:02"
  std::string level;    // the level's name
  std::string outcome;  // "Победа: …", "Ничья", or "не окончен"
};

// The recordings in `folder`, newest first (their names are their dates), at
// most `limit`; `levels` names the levels the setup knows. Only a recording's
// two ends are read: the header at its start, the winner's line at its end.
// A file that cannot be read or holds no recording header is left out; what
// lies between is the replay's to read and refuse.
std::vector<RecordingEntry> listRecordings(const std::filesystem::path& folder, const std::vector<LevelChoice>& levels,
                                           std::size_t limit = 50);

// The comment (its text after "# ") a finished match's recording ends with,
// naming how it ended: "winner 2 NAME", "winner 0" for a draw. Every reader
// of recordings passes a comment by.
std::string winnerComment(int winner, const std::string& name);

class RecordingsPanel {
 public:
  explicit RecordingsPanel(std::vector<RecordingEntry> entries) : entries_(std::move(entries)) {}
  // -1 while nothing is chosen, -2 for "Назад" (Esc), else the entry chosen.
  int handle(const PanelInput& input);
  void draw(Platform& p);

 private:
  static constexpr int kVisible = 16;
  PanelRect box() const { return PanelRect{40, 50, 720, 530}; }
  PanelRect rowBox(int visibleRow) const;
  void keepInView();

  std::vector<RecordingEntry> entries_;
  int selected_ = 0;
  int top_ = 0;
  int hoverX_ = -1;
  int hoverY_ = -1;
};

}  // namespace dedaru
