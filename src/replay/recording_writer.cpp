#include "replay/recording_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace dedaru {

namespace fs = std::filesystem;

fs::path replayFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return fs::path(data) / "dedaru" / "replays";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share" / "dedaru" / "replays";
  return {};
}

namespace {

std::string localTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[64];
  if (std::strftime(text, sizeof text, format, &parts) == 0) return "unknown";
  return text;
}

// Creates each missing folder of the path with mode 0700, as a private data
// folder should be; an existing one is left as it is.
bool makeFolders(const fs::path& folder, std::string& reason) {
  fs::path built;
  for (const fs::path& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0 || errno == EEXIST) continue;
    reason = std::strerror(errno);
    return false;
  }
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    reason = "not a folder";
    return false;
  }
  return true;
}

}  // namespace

std::string recordingStamp() { return localTime("%Y-%m-%d_%H-%M-%S"); }
std::string recordingStartedText() { return localTime("%Y-%m-%d %H:%M:%S"); }

void RecordingWriter::fail(const std::string& what) {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  pending_.clear();
  if (complained_) return;
  complained_ = true;
  const std::string text = "dedaru: this match is not recorded: " + what + "; the game plays on";
  if (complaint_) {
    complaint_(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

bool RecordingWriter::start(const fs::path& folder, const std::string& stamp, const RecordingHeader& header, int keep) {
  if (complained_ || file_ != nullptr) return file_ != nullptr;
  if (folder.empty()) {
    fail("no home folder to keep recordings in (HOME and XDG_DATA_HOME are unset)");
    return false;
  }
  std::string reason;
  if (!makeFolders(folder, reason)) {
    fail("cannot make the folder \"" + folder.string() + "\": " + reason);
    return false;
  }
  // A new file only: never write through a name that exists (or a link put there).
  int fd = -1;
  for (int n = 1; n <= 100 && fd < 0; ++n) {
    path_ = folder / (stamp + (n == 1 ? "" : "-" + std::to_string(n)) + kRecordingSuffix);
    fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    fail("cannot create \"" + path_.string() + "\": " + std::strerror(errno));
    return false;
  }
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    fail("cannot write \"" + path_.string() + "\": " + std::strerror(errno));
    return false;
  }
  pending_ = formatRecordingHeader(header) + pending_;
  flush();
  if (file_ == nullptr) return false;
  pruneRecordings(folder, keep);
  return true;
}

void RecordingWriter::add(const ScriptEvent& event) {
  if (complained_) return;
  pending_ += formatScriptEvent(event);
  pending_ += '\n';
}

void RecordingWriter::addComment(const std::string& text) {
  if (complained_) return;
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  pending_ += "# " + line + '\n';
}

void RecordingWriter::flushIfDue() {
  if (file_ != nullptr && Clock::now() - lastFlush_ >= flushPeriod_) flush();
}

void RecordingWriter::flush() {
  lastFlush_ = Clock::now();
  if (file_ == nullptr) return;
  if (!pending_.empty() && std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) {
    fail("cannot write \"" + path_.string() + "\": " + std::strerror(errno));
    return;
  }
  pending_.clear();
  if (std::fflush(file_) != 0) fail("cannot write \"" + path_.string() + "\": " + std::strerror(errno));
}

void RecordingWriter::finish() {
  if (file_ == nullptr) return;
  flush();
  if (file_ != nullptr && std::fclose(file_) != 0) {
    file_ = nullptr;
    fail("cannot write \"" + path_.string() + "\": " + std::strerror(errno));
  }
  file_ = nullptr;
}

void pruneRecordings(const fs::path& folder, int keep) {
  std::error_code error;
  std::vector<fs::path> recordings;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::string suffix = kRecordingSuffix;
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
    recordings.push_back(it->path());
  }
  std::sort(recordings.begin(), recordings.end());
  const std::size_t kept = static_cast<std::size_t>(std::max(keep, 0));
  for (std::size_t i = 0; i + kept < recordings.size(); ++i) fs::remove(recordings[i], error);
}

}  // namespace dedaru
