/*
 * Collects a match's lines in memory, moves them to a file in the player's data folder and thins
 * out the older files there. start opens the folder level by level, creates the file and writes
 * the header; add and addComment only append to pending_, and flush hands that text to the system.
 * Failures in start, flush and finish meet in fail, which closes the file and sets complained_,
 * after which the adding methods do nothing. The folder stays open as a descriptor, so creating
 * and deleting files refer to the same folder even if its path changes meanwhile.
 */
#include "replay/recording_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

namespace dedaru {

namespace fs = std::filesystem;

// With neither variable holding an absolute path, dataHome stays empty, and start refuses that
// before touching the disk.
ReplayFolder replayFolder() {
  ReplayFolder folder;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data != nullptr && data[0] == '/')
    folder.dataHome = data;
  else if (home != nullptr && home[0] == '/')
    folder.dataHome = fs::path(home) / ".local" / "share";
  return folder;
}

namespace {

std::string localTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[64];
  // strftime returns 0 when the text does not fit; both formats used here give 19 characters, well
  // within the 64 bytes.
  if (std::strftime(text, sizeof text, format, &parts) == 0) return "unknown";
  return text;
}

// Creates each missing folder of the path with mode 0700, as a private data
// folder should be; an existing one is left as it is.
bool makeFolders(const fs::path& folder, std::string& reason) {
  fs::path built;
  for (const fs::path& part : folder) {
    built /= part;
    // mkdir answers EEXIST for whatever holds the name, a plain file too, so the folder is tested
    // once more after the loop; is_directory follows links, which lets the data home be one.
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

// Opens (making it, mode 0700, when missing) each folder of `below` inside
// `parent` without following a symbolic link; -1 and the reason when one is a
// link or not a folder.
int openFoldersBelow(int parent, const fs::path& below, const fs::path& shown, std::string& reason) {
  // Works on a copy of the descriptor, because the loop closes each folder once it is done with
  // it, and the caller closes `parent` itself.
  int fd = ::dup(parent);
  fs::path reached = shown;
  for (const fs::path& part : below) {
    reached /= part;
    if (fd < 0) break;
    if (::mkdirat(fd, part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = "cannot make the folder \"" + reached.string() + "\": " + std::strerror(errno);
      ::close(fd);
      return -1;
    }
    // O_NOFOLLOW guards just the last name of a path, so the folders are opened one name at a
    // time, each relative to the one before.
    const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Saved before close, which may set errno itself.
    const int cause = errno;
    ::close(fd);
    if (next < 0) {
      reason = "the folder \"" + reached.string() + "\" " +
               (cause == ELOOP || cause == ENOTDIR ? std::string("is a symbolic link or not a folder")
                                                   : std::string("cannot be opened: ") + std::strerror(cause));
      return -1;
    }
    fd = next;
  }
  if (fd < 0) reason = std::string("cannot open the data folder: ") + std::strerror(errno);
  return fd;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string recordingStamp() { return localTime("%Y-%m-%d_%H-%M-%S"); }
std::string recordingStartedText() { return localTime("%Y-%m-%d %H:%M:%S"); }

RecordingWriter::~RecordingWriter() {
  finish();
  if (folder_ >= 0) ::close(folder_);
}

void RecordingWriter::fail(const std::string& what) {
  if (file_ != nullptr) {
    // A recording that holds not even its header is no recording: it goes,
    // so it never counts towards the ones kept.
    struct stat info {};
    // headerBytes_ is the full header's length, so a smaller file means that the header did not
    // get through, as on a full disk; a file at least that long is kept.
    const bool useless = ::fstat(fileno(file_), &info) == 0 && static_cast<std::size_t>(info.st_size) < headerBytes_;
    std::fclose(file_);
    file_ = nullptr;
    if (useless && folder_ >= 0) ::unlinkat(folder_, path_.filename().c_str(), 0);
  }
  pending_.clear();
  // The flag is not cleared again, so a later failure still tidies up above but adds no second
  // message.
  if (complained_) return;
  complained_ = true;
  const std::string text = "dedaru: this match is not recorded: " + what + "; the game plays on";
  if (complaint_) {
    complaint_(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

bool RecordingWriter::start(const ReplayFolder& folder, const std::string& stamp, const RecordingHeader& header,
                            int keep) {
  // A second start while recording changes nothing and returns true; after a failure it returns
  // false without trying again.
  if (complained_ || file_ != nullptr) return file_ != nullptr;
  if (folder.dataHome.empty()) {
    fail("no home folder to keep recordings in (HOME and XDG_DATA_HOME are unset)");
    return false;
  }
  std::string reason;
  if (!makeFolders(folder.dataHome, reason)) {
    fail("cannot make the folder \"" + folder.dataHome.string() + "\": " + reason);
    return false;
  }
  const int home = ::open(folder.dataHome.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (home < 0) {
    fail("cannot open the folder \"" + folder.dataHome.string() + "\": " + std::strerror(errno));
    return false;
  }
  folder_ = openFoldersBelow(home, folder.below, folder.dataHome, reason);
  ::close(home);
  if (folder_ < 0) {
    fail(reason);
    return false;
  }
  // A new file only: never write through a name that exists (or a link put there).
  int fd = -1;
  // O_EXCL makes the creation fail on a taken name, a dangling link included, and the next number
  // is tried: stamp, stamp-2, up to stamp-100. Another kind of error ends the loop at once.
  for (int n = 1; n <= 100 && fd < 0; ++n) {
    path_ = folder.path() / (stamp + (n == 1 ? "" : "-" + std::to_string(n)) + kRecordingSuffix);
    fd = ::openat(folder_, path_.filename().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    fail("cannot create \"" + path_.string() + "\": " + std::strerror(errno));
    return false;
  }
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    ::unlinkat(folder_, path_.filename().c_str(), 0);
    fail("cannot write \"" + path_.string() + "\": " + std::strerror(errno));
    return false;
  }
  const std::string head = formatRecordingHeader(header);
  headerBytes_ = head.size();
  // Lines added before start are already in pending_, so the header is put in front of them; it
  // has to be the first thing in the file.
  pending_ = head + pending_;
  flush();
  if (file_ == nullptr) return false;
  // Pruned only once the header is written, so a recording that cannot be written costs no older
  // one.
  pruneRecordings(folder_, keep);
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
  // A line break inside the text would end the comment and let the rest be read as an event or a
  // header line.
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
  // The text now sits in the stream's buffer, so it can be dropped here; fflush then passes it to
  // the system, where it outlives a crash of the game.
  pending_.clear();
  if (std::fflush(file_) != 0) fail("cannot write \"" + path_.string() + "\": " + std::strerror(errno));
}

void RecordingWriter::finish() {
  if (file_ == nullptr) return;
  flush();
  // flush may have failed and closed the file, hence the second test. fclose gives up the stream
  // even when it reports an error, so file_ is cleared before fail, which would otherwise close it
  // again.
  if (file_ != nullptr && std::fclose(file_) != 0) {
    file_ = nullptr;
    fail("cannot write \"" + path_.string() + "\": " + std::strerror(errno));
  }
  file_ = nullptr;
}

bool isRecordingName(const std::string& name, std::string* stamp, int* number) {
  // "YYYY-MM-DD_HH-MM-SS", then "-N" for the second and later of one second.
  constexpr std::string_view kShape = "0000-00-00_00-00-00";
  const std::string_view suffix = kRecordingSuffix;
  if (name.size() < kShape.size() + suffix.size() || !name.ends_with(suffix)) return false;
  // Only the shape is tested, digits for digits and separators for themselves; a month of 99
  // passes.
  for (std::size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] == '0' ? !allDigits(name.substr(i, 1)) : name[i] != kShape[i]) return false;
  const std::string_view rest =
      std::string_view(name).substr(kShape.size(), name.size() - kShape.size() - suffix.size());
  int n = 1;
  if (!rest.empty()) {
    // At most three digits without a leading zero, so stoi cannot overflow. In
    // "2026-12-18_20-01-02-12.dedaru-replay" the rest is "-12" and n becomes 12; "-1" is refused
    // below, because start leaves the first file of a second unnumbered. A bare "-" fails in
    // allDigits before rest[1] is read.
    if (rest[0] != '-' || rest.size() > 4 || !allDigits(rest.substr(1)) || rest[1] == '0') return false;
    n = std::stoi(std::string(rest.substr(1)));
    if (n < 2) return false;
  }
  if (stamp != nullptr) *stamp = name.substr(0, kShape.size());
  if (number != nullptr) *number = n;
  return true;
}

void pruneRecordings(int folder, int keep) {
  // closedir closes the descriptor it works on, so the listing gets a duplicate and the caller's
  // stays open. The two share one read position, hence the rewind.
  const int listFd = ::dup(folder);
  if (listFd < 0) return;
  DIR* list = ::fdopendir(listFd);
  if (list == nullptr) {
    ::close(listFd);
    return;
  }
  ::rewinddir(list);
  struct Found {
    std::string stamp;
    int number;
    std::string name;
  };
  std::vector<Found> recordings;
  while (const dirent* entry = ::readdir(list)) {
    Found found{{}, 0, entry->d_name};
    if (!isRecordingName(found.name, &found.stamp, &found.number)) continue;
    struct stat info {};
    if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    recordings.push_back(std::move(found));
  }
  ::closedir(list);
  // The order they were made in: by date and time, then by their number.
  std::sort(recordings.begin(), recordings.end(), [](const Found& a, const Found& b) {
    // Stamps have fixed-width fields from year down to second, so text order is time order; the
    // numbers are compared as integers, because as text "-10" would come before "-2".
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
  });
  const std::size_t kept = static_cast<std::size_t>(std::max(keep, 0));
  // Adding kept to i, instead of subtracting it from the size, avoids wrapping below zero: with 10
  // files and 50 kept nothing is deleted, with 52 the first two go.
  for (std::size_t i = 0; i + kept < recordings.size(); ++i) ::unlinkat(folder, recordings[i].name.c_str(), 0);
}

void pruneRecordings(const fs::path& path, int keep) {
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  pruneRecordings(folder, keep);
  ::close(folder);
}

}  // namespace dedaru
