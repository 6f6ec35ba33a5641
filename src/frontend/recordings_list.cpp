/*
 * Collects the recorded matches of a folder and lets the player pick one from a scrolling list.
 * listRecordings picks files by suffix, sorts them and reads each through readEnds: the start
 * gives the header, the end gives outcomeOf the result that winnerComment words. RecordingsPanel
 * holds those entries; handle turns keys and clicks into an index or a code, and draw paints from
 * the selection, scroll and pointer state that handle leaves. Both take their rows from rowBox, so
 * a lit row is the one a click hits.
 */
#include "frontend/recordings_list.h"

#include <algorithm>
#include <system_error>

#include "platform/files/safe_file.h"
#include "platform/translation.h"
#include "replay/recording.h"
#include "replay/recording_writer.h"

namespace fs = std::filesystem;

namespace dedaru {

namespace {

// Must stay in step with the text winnerComment returns, or finished matches would be listed as
// unfinished.
constexpr std::string_view kWinnerLine = "# winner ";
// Includes the 2 pixels left between rows. Sixteen rows from y 98 end at 512, above the "Назад"
// button at 540; with 28 here the last would end at 544 and run into it.
constexpr int kRowHeight = 26;
// The list needs a recording's header, its first lines, and the winner's
// line, its last: only so much of each end is read, however long the match.
// The head holds every header the game writes many times over (a level
// path, a date, three names of at most 80 bytes); the tail holds the longest
// line a recording may have with the newline before it.
constexpr std::int64_t kHeadBytes = static_cast<std::int64_t>(kLongestRecordingLine);
constexpr std::int64_t kTailBytes = static_cast<std::int64_t>(kLongestRecordingLine) + 2;

// The head of the recording `file` up to its last whole line, and its tail;
// a file no longer than both is read whole, as the head, with an empty tail.
// False when it cannot be read (not a regular file, larger than a recording
// may be, a read error).
bool readEnds(const fs::path& file, std::string& head, std::string& tail) {
  const SafeFile in = SafeFile::open(file.string(), kLargestRecording);
  if (!in.isOpen()) return false;
  // A read shorter than asked counts as a failure, so the '\0' padding never reaches the parser.
  const auto read = [&](std::int64_t offset, std::int64_t count, std::string& out) {
    out.assign(static_cast<std::size_t>(count), '\0');
    return in.readAt(offset, out.data(), out.size()) == count;
  };
  tail.clear();
  if (in.size() <= kHeadBytes + kTailBytes) return read(0, in.size(), head);
  if (!read(0, kHeadBytes, head) || !read(in.size() - kTailBytes, kTailBytes, tail)) return false;
  // The cut at kHeadBytes may fall inside a line, and half a line could fail to parse, so what
  // follows the last newline is dropped.
  if (const std::size_t end = head.rfind('\n'); end != std::string::npos) head.resize(end + 1);
  return true;
}

std::string outcomeOf(const std::string& text) {
  // Asking for the newline first rules out the same words in the middle of another line, and rfind
  // takes the last match. From "\n# winner 2 NAME\n" value becomes "2 NAME" and the result
  // "Победа: NAME".
  const std::size_t at = text.rfind("\n" + std::string(kWinnerLine));
  if (at == std::string::npos) return tr("не окончен");
  const std::size_t start = at + 1 + kWinnerLine.size();
  const std::size_t end = text.find('\n', start);
  const std::string value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (value.rfind("0", 0) == 0) return tr("Ничья");
  const std::size_t space = value.find(' ');
  const std::string name = space == std::string::npos ? value : value.substr(space + 1);
  return std::string(tr("Победа")) + ": " + name;
}

}  // namespace

std::string winnerComment(int winner, const std::string& name) {
  // A line break in the name would end the comment early and leave the rest as a line of its own
  // in the recording.
  std::string clean = name;
  std::replace(clean.begin(), clean.end(), '\n', ' ');
  std::replace(clean.begin(), clean.end(), '\r', ' ');
  return "winner " + std::to_string(winner) + (winner > 0 ? " " + clean : std::string());
}

std::vector<RecordingEntry> listRecordings(const fs::path& folder, const std::vector<LevelChoice>& levels,
                                           std::size_t limit) {
  std::vector<fs::path> files;
  std::error_code error;
  // The error_code forms report instead of throwing: a missing folder gives an empty list, and a
  // failure partway keeps the files found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::string suffix = kRecordingSuffix;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      files.push_back(it->path());
  }
  // Whole paths are compared, but they share the folder, so the file names decide the order.
  std::sort(files.begin(), files.end(), std::greater<>());
  std::vector<RecordingEntry> entries;
  for (const fs::path& file : files) {
    // The limit counts entries accepted, not files looked at, so a skipped file takes no place in
    // the list.
    if (entries.size() >= limit) break;
    std::string head, tail;
    if (!readEnds(file, head, tail)) continue;
    const Recording recording = readRecording(head);
    if (!recording.hasHeader || !recording.error.empty()) continue;
    RecordingEntry entry;
    entry.file = file;
    entry.started = recording.header.started;
    const int known = levelIndex(levels, recording.header.levelFile);
    entry.level = known >= 0 ? levels[static_cast<std::size_t>(known)].name
                             : fs::path(recording.header.levelFile).filename().string();
    entry.outcome = outcomeOf(tail.empty() ? head : tail);
    entries.push_back(std::move(entry));
  }
  return entries;
}

PanelRect RecordingsPanel::rowBox(int visibleRow) const {
  const PanelRect b = box();
  return PanelRect{b.x + 10, b.y + 48 + visibleRow * kRowHeight, b.w - 20, kRowHeight - 2};
}

void RecordingsPanel::keepInView() {
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs low <= high.
  // Scrolling then moves just far enough: with top_ 0, selected_ 16 makes top_ 1.
  selected_ = std::clamp(selected_, 0, std::max(0, static_cast<int>(entries_.size()) - 1));
  if (selected_ < top_) top_ = selected_;
  if (selected_ >= top_ + kVisible) top_ = selected_ - kVisible + 1;
}

int RecordingsPanel::handle(const PanelInput& in) {
  const int count = static_cast<int>(entries_.size());
  for (const int key : in.keys) {
    if (key == kKeyEsc) return -2;
    if (key == kKeyEnter && count > 0) return selected_;
    if (key == kKeyUp) --selected_;
    if (key == kKeyDown) ++selected_;
    if (key == kKeyPageUp) selected_ -= kVisible;
    if (key == kKeyPageDown) selected_ += kVisible;
  }
  keepInView();
  hoverX_ = in.mouseX;
  hoverY_ = in.mouseY;
  if (in.pressed) {
    const PanelRect b = box();
    // The same numbers stand in draw; change both together, or the button drawn is not the one
    // clicked.
    const PanelRect back{b.x + b.w - 136, b.y + b.h - 40, 120, 28};
    if (back.contains(in.mouseX, in.mouseY)) return -2;
    for (int row = 0; row < kVisible && top_ + row < count; ++row)
      if (rowBox(row).contains(in.mouseX, in.mouseY)) return top_ + row;
  }
  return -1;
}

void RecordingsPanel::draw(Platform& p) {
  const PanelRect b = box();
  drawPanelFrame(p, b, tr("Повторы"));
  if (entries_.empty())
    drawCentredText(p, b.x + b.w / 2, b.y + 80, tr("Записей пока нет: каждая сыгранная партия записывается сама."),
                    kPanelDim);
  for (int row = 0; row < kVisible && top_ + row < static_cast<int>(entries_.size()); ++row) {
    const RecordingEntry& e = entries_[static_cast<std::size_t>(top_ + row)];
    const PanelRect r = rowBox(row);
    if (top_ + row == selected_ || r.contains(hoverX_, hoverY_)) {
      p.beginScreenDrawing();
      p.fillBox(r.x, r.y, r.w, r.h, top_ + row == selected_ ? kPanelButton : kPanelRowLit);
      p.endScreenDrawing();
    }
    drawPanelText(p, r.x + 8, r.y + 5, e.started, kPanelText);
    drawPanelText(p, r.x + 190, r.y + 5, e.level, kPanelGold);
    drawPanelText(p, r.x + 420, r.y + 5, e.outcome, kPanelText);
  }
  drawPanelText(p, b.x + 16, b.y + b.h - 30, tr("↑ ↓: выбрать; Enter или щелчок: смотреть; Esc: назад"), kPanelDim,
                kPanelSmallFont);
  const PanelButton back{0, PanelRect{b.x + b.w - 136, b.y + b.h - 40, 120, 28}, tr("Назад")};
  drawPanelButton(p, back, back.box.contains(hoverX_, hoverY_));
}

}  // namespace dedaru
