/*
 * Opens a regular file within a size limit, reads it by position and words the reasons for
 * failure. SafeFile::open keeps a descriptor only once fstat has accepted it; otherwise the object
 * returned carries a FileProblem and an errno. readAll builds on readAt and uses errno to say why
 * it failed, and readRegularFile joins opening and reading into one call. The problem and errno
 * then go to describeProblem for English text or to shownProblem for translated text.
 */
#include "platform/files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "platform/translation.h"

namespace dedaru {

// The member initialisers run first, so fd_ is already -1 and the close() inside the assignment
// finds nothing to close.
SafeFile::SafeFile(SafeFile&& other) noexcept { *this = std::move(other); }

SafeFile& SafeFile::operator=(SafeFile&& other) noexcept {
  if (this != &other) {
    close();
    // Resetting the source to -1 leaves one owner, so its destructor cannot close the descriptor
    // now held here.
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    problem_ = std::exchange(other.problem_, FileProblem::None);
    error_ = std::exchange(other.error_, 0);
  }
  return *this;
}

SafeFile::~SafeFile() { close(); }

void SafeFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

SafeFile SafeFile::open(const std::string& path, std::int64_t maxBytes) {
  SafeFile file;
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
  // Whatever the name turns out to be, only the descriptor opened here is
  // checked and read, so it cannot be swapped between the check and the read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.error_ = errno;
    file.problem_ = (errno == ENOENT || errno == ENOTDIR) ? FileProblem::Missing : FileProblem::Unreadable;
    return file;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    file.error_ = errno;
    file.problem_ = FileProblem::Unreadable;
  } else if (S_ISDIR(info.st_mode)) {
    file.problem_ = FileProblem::Folder;
  } else if (!S_ISREG(info.st_mode)) {
    file.problem_ = FileProblem::NotRegular;
  } else if (info.st_size > maxBytes) {
    // The limit is inclusive: a file of exactly maxBytes passes.
    file.problem_ = FileProblem::TooLarge;
  }
  // file.fd_ is still -1 here, so the destructor would not close fd; it has to be closed by hand.
  if (file.problem_ != FileProblem::None) {
    ::close(fd);
    return file;
  }
  // A regular file never blocks; clear the flag so reads behave as usual.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file.fd_ = fd;
  file.size_ = static_cast<std::int64_t>(info.st_size);
  return file;
}

std::int64_t SafeFile::readAt(std::int64_t offset, void* out, std::size_t count) const {
  if (fd_ < 0 || offset < 0) return -1;
  // Cleared so that readAll can tell a short read, which leaves errno at 0, from a failed one.
  errno = 0;
  auto* bytes = static_cast<std::uint8_t*>(out);
  std::size_t done = 0;
  while (done < count) {
    // pread may return less than asked, so the loop goes on from what it has. Asking for 10 bytes
    // at offset 0 of a 6-byte file gets 6, then 0, and returns 6.
    const ssize_t got =
        pread(fd_, bytes + done, count - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(done);
}

bool SafeFile::readAll(std::vector<std::uint8_t>& out) const {
  out.clear();
  if (fd_ < 0) return false;
  try {
    out.resize(static_cast<std::size_t>(size_));
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  if (readAt(0, out.data(), out.size()) != size_) {
    if (errno == 0) errno = EIO;  // cut short: the file shrank while it was read
    out.clear();
    return false;
  }
  // A file that grew after the check is not the file that was checked.
  std::uint8_t extra = 0;
  // Probes one byte past the recorded size: for a 100-byte file, offset 100. Only 0, the end of
  // the file, passes; both an extra byte and a read error end as EIO.
  if (readAt(size_, &extra, 1) != 0) {
    errno = EIO;
    out.clear();
    return false;
  }
  return true;
}

namespace {
std::string megabytes(std::int64_t bytes) {
  const std::int64_t mb = bytes >> 20;
  // Shifting back shows whether the division was exact: 67108864 gives "64 MB", while 1000 gives 0
  // and so stays "1000 bytes".
  if (mb << 20 == bytes) return std::to_string(mb) + " MB";
  return std::to_string(bytes) + " bytes";
}
// A size as the player reads it: "64 МБ", or "1000 байт".
std::string shownSize(std::int64_t bytes) {
  const std::int64_t mb = bytes >> 20;
  if (mb << 20 == bytes) return std::to_string(mb) + " " + tr("МБ");
  return std::to_string(bytes) + " " + tr("байт");
}
}  // namespace

std::string describeProblem(FileProblem problem, int error, std::int64_t maxBytes) {
  switch (problem) {
    case FileProblem::None:
      return {};
    case FileProblem::Missing:
      return "it does not exist";
    case FileProblem::Folder:
      return "it is a folder, not a file";
    case FileProblem::NotRegular:
      return "it is not a regular file (a FIFO, a device or a socket)";
    case FileProblem::TooLarge:
      return "it is larger than " + megabytes(maxBytes);
    case FileProblem::DanglingLink:
      return "it is a symbolic link to a missing file";
    case FileProblem::Unreadable:
      // The open reports a symlink loop as Unreadable, so only the errno sets it apart from other
      // failures.
      if (error == ELOOP) return "it is a loop of symbolic links";
      return error != 0 ? std::string("it cannot be read (") + std::strerror(error) + ")" : "it cannot be read";
  }
  return {};
}

std::string shownProblem(FileProblem problem, int error, std::int64_t maxBytes) {
  switch (problem) {
    case FileProblem::None:
      return {};
    case FileProblem::Missing:
      return tr("файла нет");
    case FileProblem::Folder:
      return tr("это папка, а не файл");
    case FileProblem::NotRegular:
      return tr("это не обычный файл (канал, устройство или сокет)");
    case FileProblem::TooLarge:
      return tr("файл больше") + (" " + shownSize(maxBytes));
    case FileProblem::DanglingLink:
      return tr("это символьная ссылка на несуществующий файл");
    case FileProblem::Unreadable:
      if (error == ELOOP) return tr("это петля символьных ссылок");
      if (error == EACCES || error == EPERM) return tr("нет права читать файл");
      return tr("файл не прочесть");
  }
  return {};
}

FileProblem readRegularFile(const std::string& path, std::int64_t maxBytes, std::vector<std::uint8_t>& out,
                            int* error) {
  out.clear();
  const SafeFile file = SafeFile::open(path, maxBytes);
  if (error) *error = file.error();
  if (!file.isOpen()) return file.problem();
  if (!file.readAll(out)) {
    // errno must be taken before the return, because destroying file closes its descriptor and
    // that may change errno.
    if (error) *error = errno;
    return FileProblem::Unreadable;
  }
  return FileProblem::None;
}

}  // namespace dedaru
