#include "world/file_saving.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/files/safe_file.h"

namespace dedaru {

namespace fs = std::filesystem;

namespace {

// Six random characters, as mkstemp makes them.
constexpr std::size_t kRandomPart = 6;
constexpr time_t kStaleTemporaryAge = 60;  // seconds

std::string systemReason() { return std::strerror(errno); }

bool writeAll(int fd, std::span<const std::uint8_t> bytes, std::string& problem) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      problem = put < 0 ? systemReason() : "nothing more could be written";
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool hasPrefixAndRandomPart(const char* name, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  return std::strncmp(name, prefix, length) == 0 && std::strlen(name) == length + kRandomPart;
}

// A temporary of ours that no save holds any more (a save keeps its temporary
// locked until the rename): a killed save's leftover, removed. Anything else,
// another user's file or a link with such a name included, stays. A save takes
// its lock just after it makes the file, so a temporary younger than a minute
// may be another save's in that instant (two levels compiled into one folder
// at once) and stays too.
void removeStaleTemporaries(int folder) {
  const int listFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* list = ::fdopendir(listFd);
  if (list == nullptr) {
    ::close(listFd);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(list)) {
    if (!hasPrefixAndRandomPart(entry->d_name, kSaveTemporaryPrefix)) continue;
    const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::time(nullptr) - info.st_mtime >= kStaleTemporaryAge && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      stale.emplace_back(entry->d_name);
    ::close(fd);
  }
  ::closedir(list);
  for (const std::string& name : stale) ::unlinkat(folder, name.c_str(), 0);
}

// A new file with a name from `prefix` and six random characters, mode 0600,
// locked; -1 and the reason when none can be made.
int createTemporary(const fs::path& folder, const char* prefix, fs::path& name, std::string& problem) {
  std::string pattern = (folder / (std::string(prefix) + std::string(kRandomPart, 'X'))).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    problem = "cannot make a temporary file in \"" + folder.string() + "\": " + systemReason();
    return -1;
  }
  ::flock(fd, LOCK_EX | LOCK_NB);
  name = pattern;
  return fd;
}

// Gives the new file the old one's owner, group and mode; the owner (and, for
// a group the saver is not in, the group) only where the system lets it.
void keepOwnerAndMode(int fd, const SaveTarget& target, SaveOutcome& outcome) {
  if (!target.exists) {
    ::fchmod(fd, newFileMode());
    return;
  }
  struct stat made {};
  ::fstat(fd, &made);
  if (made.st_uid != target.owner || made.st_gid != target.group) {
    if (::fchown(fd, target.owner, target.group) != 0 && ::fchown(fd, static_cast<uid_t>(-1), target.group) != 0) {
      outcome.ownerChanged = true;
    } else {
      ::fstat(fd, &made);
      outcome.ownerChanged = made.st_uid != target.owner || made.st_gid != target.group;
    }
  }
  // After the owner: a change of owner clears the set-id bits.
  ::fchmod(fd, target.mode & 07777);
}

SaveOutcome replaceByRename(const SaveTarget& target, int folder, const fs::path& parent,
                            std::span<const std::uint8_t> bytes) {
  SaveOutcome outcome;
  fs::path temporary;
  const int fd = createTemporary(parent, kSaveTemporaryPrefix, temporary, outcome.problem);
  if (fd < 0) return outcome;
  bool written = writeAll(fd, bytes, outcome.problem);
  if (written) keepOwnerAndMode(fd, target, outcome);
  if (written && ::fsync(fd) != 0) {
    outcome.problem = systemReason();
    written = false;
  }
  const std::string leaf = target.file.filename().string();
  const std::string temporaryLeaf = temporary.filename().string();
  if (written && ::renameat(folder, temporaryLeaf.c_str(), folder, leaf.c_str()) != 0) {
    outcome.problem = systemReason();
    written = false;
  }
  ::close(fd);  // after the rename: the lock keeps the temporary ours until then
  if (!written) {
    ::unlinkat(folder, temporaryLeaf.c_str(), 0);
    outcome.ownerChanged = false;
    return outcome;
  }
  // The rename is only lasting once the folder is on the disk too.
  ::fsync(folder);
  return outcome;
}

// For a file with other hard links: a backup copy, then the new bytes into
// the file itself. A failed write puts the old bytes back; the backup is kept
// (and named) only when even that fails.
SaveOutcome writeInPlace(const SaveTarget& target, int folder, const fs::path& parent,
                         std::span<const std::uint8_t> bytes) {
  SaveOutcome outcome;
  outcome.inPlace = true;
  std::vector<std::uint8_t> old;
  int error = 0;
  if (readRegularFile(target.file.string(), INT64_MAX, old, &error) != FileProblem::None) {
    outcome.problem = "cannot read the file to back it up: " + std::string(std::strerror(error));
    return outcome;
  }
  fs::path backup;
  const int backupFd = createTemporary(parent, kSaveBackupPrefix, backup, outcome.problem);
  if (backupFd < 0) return outcome;
  const std::string backupLeaf = backup.filename().string();
  bool saved = writeAll(backupFd, old, outcome.problem) && ::fsync(backupFd) == 0;
  ::close(backupFd);
  if (!saved) {
    if (outcome.problem.empty()) outcome.problem = systemReason();
    ::unlinkat(folder, backupLeaf.c_str(), 0);
    return outcome;
  }
  const int fd = ::open(target.file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || FileIdentity{info.st_dev, info.st_ino} != target.identity) {
    outcome.problem = fd < 0 ? systemReason() : "the file was replaced while it was saved";
    if (fd >= 0) ::close(fd);
    ::unlinkat(folder, backupLeaf.c_str(), 0);
    return outcome;
  }
  saved = writeAll(fd, bytes, outcome.problem);
  if (saved && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    outcome.problem = systemReason();
    saved = false;
  }
  if (saved && ::fsync(fd) != 0) {
    outcome.problem = systemReason();
    saved = false;
  }
  bool restored = saved;
  if (!saved) {
    std::string ignored;
    restored = writeAll(fd, old, ignored) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && ::fsync(fd) == 0;
  }
  ::close(fd);
  if (restored) {
    ::unlinkat(folder, backupLeaf.c_str(), 0);
    ::fsync(folder);
  } else {
    outcome.problem += "; the old file is kept as \"" + backup.string() + "\"";
  }
  return outcome;
}

}  // namespace

FileIdentity identityOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return {info.st_dev, info.st_ino};
}

SaveTarget inspectSaveTarget(const fs::path& path) {
  SaveTarget target;
  target.given = path;
  target.file = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return target;  // a new file
    target.problem = SaveTarget::Problem::Unreadable;
    target.detail = systemReason();
    return target;
  }
  if (S_ISLNK(info.st_mode)) {
    target.throughLink = true;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
      target.problem = errno == ENOENT  ? SaveTarget::Problem::DanglingLink
                       : errno == ELOOP ? SaveTarget::Problem::LinkLoop
                                        : SaveTarget::Problem::Unreadable;
      target.detail = systemReason();
      return target;
    }
    target.file = resolved;
    if (::stat(resolved, &info) != 0) {
      target.problem = SaveTarget::Problem::Unreadable;
      target.detail = systemReason();
      return target;
    }
  }
  target.exists = true;
  target.identity = {info.st_dev, info.st_ino};
  target.size = static_cast<std::int64_t>(info.st_size);
  target.mode = info.st_mode;
  target.owner = info.st_uid;
  target.group = info.st_gid;
  target.links = info.st_nlink;
  if (S_ISDIR(info.st_mode)) {
    target.problem = SaveTarget::Problem::Folder;
    target.detail = "it is a folder";
  } else if (!S_ISREG(info.st_mode)) {
    target.problem = SaveTarget::Problem::NotRegular;
    target.detail = "it is not a regular file (a FIFO, a device or a socket)";
  }
  target.readOnly = (info.st_mode & 0222) == 0 || ::access(target.file.c_str(), W_OK) != 0;
  return target;
}

SaveOutcome saveFile(const SaveTarget& target, std::span<const std::uint8_t> bytes) {
  SaveOutcome outcome;
  if (target.problem != SaveTarget::Problem::None) {
    outcome.problem = target.detail;
    return outcome;
  }
  fs::path parent = target.file.parent_path();
  if (parent.empty()) parent = ".";
  const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    outcome.problem = "cannot open the folder \"" + parent.string() + "\": " + systemReason();
    return outcome;
  }
  removeStaleTemporaries(folder);
  outcome = target.exists && target.links > 1 ? writeInPlace(target, folder, parent, bytes)
                                              : replaceByRename(target, folder, parent, bytes);
  ::close(folder);
  return outcome;
}

}  // namespace dedaru
