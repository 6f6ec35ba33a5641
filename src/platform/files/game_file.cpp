#include "platform/files/game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dedaru {

bool GameFile::open(const std::string& path, bool create) {
  close();
  created_ = false;
  problem_ = FileProblem::None;
  error_ = 0;
  // Read-only: a level is never changed by reading it. Non-blocking, so a
  // FIFO in the file's place cannot hang the open.
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT && !create) {
    error_ = ENOENT;
    problem_ = FileProblem::Missing;
    return false;
  }
  if (fd < 0 && errno == ENOENT) {
    // Create only a plain missing file: O_EXCL refuses any name that exists,
    // a symbolic link to nothing included, so nothing is made at a link's target.
    fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | kFlags, 0644);
    if (fd >= 0) {
      created_ = true;
    } else if (errno == EEXIST) {
      problem_ = FileProblem::DanglingLink;
      return false;
    } else {
      error_ = errno;
      problem_ = FileProblem::Missing;
      return false;
    }
  }
  if (fd < 0) {
    error_ = errno;
    problem_ = FileProblem::Unreadable;
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    error_ = errno;
    problem_ = FileProblem::Unreadable;
  } else if (S_ISDIR(info.st_mode)) {
    problem_ = FileProblem::Folder;
  } else if (!S_ISREG(info.st_mode)) {
    problem_ = FileProblem::NotRegular;
  }
  const int flags = problem_ == FileProblem::None ? fcntl(fd, F_GETFL) : -1;
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (problem_ == FileProblem::None) {
    file_ = fdopen(fd, "rb");
    if (file_ == nullptr) {
      error_ = errno;
      problem_ = FileProblem::Unreadable;
    }
  }
  if (file_ == nullptr) {
    ::close(fd);
    return false;
  }
  return true;
}

long long GameFile::length() const {
  if (!file_) return -1;
  struct stat info {};
  if (fstat(fileno(file_), &info) != 0) return -1;
  return static_cast<long long>(info.st_size);
}

std::optional<std::int32_t> GameFile::readInt32() {
  if (!file_) return std::nullopt;
  unsigned char b[4];
  if (std::fread(b, 1, 4, file_) != 4) return std::nullopt;
  const std::uint32_t v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                          (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

void GameFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace dedaru
