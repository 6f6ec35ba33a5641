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

// Where recordings go: the data home, as the player has set it up (it may be a
// link), and the folders below it that the game makes itself and opens
// without ever following a symbolic link, so no recording is written into,
// and no pruning reaches, a folder that a link put there points to.
struct ReplayFolder {
  std::filesystem::path dataHome;
  std::filesystem::path below = std::filesystem::path("dedaru") / "replays";
  std::filesystem::path path() const { return dataHome.empty() ? std::filesystem::path() : dataHome / below; }
};

// $XDG_DATA_HOME/dedaru/replays, or ~/.local/share/dedaru/replays when that is
// unset, empty or not an absolute path. An empty data home when neither is known.
ReplayFolder replayFolder();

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
  ~RecordingWriter();

  void setComplaint(Complaint complaint) { complaint_ = std::move(complaint); }
  void setFlushPeriod(Clock::duration period) { flushPeriod_ = period; }

  // Makes the folder (mode 0700 for the parts it creates), a new file named by
  // `stamp` (date and time; "-2", "-3" ... when taken), writes the header and
  // removes the oldest recordings beyond `keep`. False (after the message)
  // when nothing will be recorded: also when a folder below the data home is
  // a symbolic link.
  bool start(const ReplayFolder& folder, const std::string& stamp, const RecordingHeader& header,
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
  int folder_ = -1;  // the replay folder, open
  std::FILE* file_ = nullptr;
  std::size_t headerBytes_ = 0;  // a file holding less than its header is removed on a failure
  std::filesystem::path path_;
  std::string pending_;
  Clock::duration flushPeriod_ = std::chrono::seconds(2);
  Clock::time_point lastFlush_{};
  bool complained_ = false;
};

// Removes the oldest recordings in the open folder `folder` so at most `keep`
// are left. Only regular files with the names the game gives are counted
// ("2026-12-18_20-01-02.dedaru-replay", "...-2.dedaru-replay"), in the order
// they were made; a file the player named is never touched.
void pruneRecordings(int folder, int keep);
// The same in the folder `path`, opened without following a symbolic link.
void pruneRecordings(const std::filesystem::path& path, int keep);
// Whether `name` is one the game gives a recording; its stamp and number
// (1 for none) when it is.
bool isRecordingName(const std::string& name, std::string* stamp = nullptr, int* number = nullptr);

// The local date and time as a file name stamp, "2026-12-18_20-01-02".
std::string recordingStamp();
// The local date and time as the header shows it, "2026-12-18 20:01:02".
std::string recordingStartedText();

}  // namespace dedaru
