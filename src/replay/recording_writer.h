// Writes one match's recording into the replay folder as the match goes: the
// header at once, then the events, flushed every few seconds so a crash or a
// power cut keeps everything up to the last flush. The oldest recordings
// beyond a limit are removed. A recording that cannot be written never stops
// the game: the writer says so once on standard error and drops the rest.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "replay/recording.h"

namespace dedaru {

// $XDG_DATA_HOME/dedaru/replays, or ~/.local/share/dedaru/replays when that is
// unset, empty or not an absolute path. Empty when neither is known.
std::filesystem::path replayFolder();

// Recordings kept in the folder, the new one included.
inline constexpr int kRecordingsKept = 50;
// File names end so; the name before it is the local date and time.
inline constexpr const char* kRecordingSuffix = ".dedaru-replay";

class RecordingWriter {
 public:
  using Clock = std::chrono::steady_clock;

  // Where the one message goes (standard error unless a test says otherwise).
  using Complaint = std::function<void(const std::string&)>;

  RecordingWriter() = default;
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;
  ~RecordingWriter() { finish(); }

  void setComplaint(Complaint complaint) { complaint_ = std::move(complaint); }
  void setFlushPeriod(Clock::duration period) { flushPeriod_ = period; }

  // Makes the folder (mode 0700 for the parts it creates), a new file named by
  // `stamp` (date and time; "-2", "-3" ... when taken), writes the header and
  // removes the oldest recordings beyond `keep`. False (after the message)
  // when nothing will be recorded.
  bool start(const std::filesystem::path& folder, const std::string& stamp, const RecordingHeader& header,
             int keep = kRecordingsKept);
  // Adds one line; written out at the next flush (lines added before start
  // follow the header).
  void add(const ScriptEvent& event);
  // Adds a comment line (the text after "# "), which every reader passes by.
  void addComment(const std::string& text);
  // Writes out what was added when the flush period has passed since the last flush.
  void flushIfDue();
  void flush();
  // Flushes and closes the file.
  void finish();

  bool recording() const { return file_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void fail(const std::string& what);

  Complaint complaint_;
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::string pending_;
  Clock::duration flushPeriod_ = std::chrono::seconds(2);
  Clock::time_point lastFlush_{};
  bool complained_ = false;
};

// Removes the oldest recordings in `folder` (by name, which is by date) so at
// most `keep` are left; other files are never touched.
void pruneRecordings(const std::filesystem::path& folder, int keep);

// The local date and time as a file name stamp, "2026-12-18_20-01-02".
std::string recordingStamp();
// The local date and time as the header shows it, "2026-12-18 20:01:02".
std::string recordingStartedText();

}  // namespace dedaru
