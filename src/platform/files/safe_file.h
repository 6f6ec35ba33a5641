// Opening the game's own files safely: an image, a sound or a script named by
// a folder that anyone may have changed. The file is opened once without
// blocking (a FIFO cannot hang start-up), the open descriptor is checked
// (regular files only, under a size limit) and reading never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dedaru {

enum class FileProblem {
  None,
  Missing,       // no such file, or a folder on its path is missing
  Folder,        // a folder
  NotRegular,    // a FIFO, a device or a socket
  TooLarge,      // larger than the caller's limit
  Unreadable,    // permission, a symlink loop, a read error
  DanglingLink,  // a symbolic link to nothing: never created through
};

// An open regular file, closed on destruction. Reads are positioned, so a
// streaming decoder may read any part of it in any order.
class SafeFile {
 public:
  SafeFile() = default;
  SafeFile(SafeFile&& other) noexcept;
  SafeFile& operator=(SafeFile&& other) noexcept;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  ~SafeFile();

  // Opens `path` for reading; on failure isOpen() is false and problem() and
  // error() (the errno, 0 if none) say why.
  static SafeFile open(const std::string& path, std::int64_t maxBytes);

  bool isOpen() const { return fd_ >= 0; }
  FileProblem problem() const { return problem_; }
  int error() const { return error_; }
  // Length in bytes at the time of opening.
  std::int64_t size() const { return size_; }
  // Reads up to `count` bytes at `offset`; the bytes read (fewer at the end),
  // or -1 on a read error.
  std::int64_t readAt(std::int64_t offset, void* out, std::size_t count) const;
  // Reads the whole file. False on a read error, or when the file changed
  // length while it was read (it is then not the file that was checked).
  bool readAll(std::vector<std::uint8_t>& out) const;
  void close();

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
  FileProblem problem_ = FileProblem::None;
  int error_ = 0;
};

// Why a file could not be read, in words for a message: "it is a folder",
// "it is larger than 64 MB (67108864 bytes)", "Permission denied" and the like.
std::string describeProblem(FileProblem problem, int error, std::int64_t maxBytes);
// The same in the player's language, for a window ("это папка, а не файл");
// describeProblem's English stays for standard error.
std::string shownProblem(FileProblem problem, int error, std::int64_t maxBytes);

// Opens and reads a whole regular file of at most `maxBytes`; on failure `out`
// is empty and the problem is returned.
FileProblem readRegularFile(const std::string& path, std::int64_t maxBytes, std::vector<std::uint8_t>& out,
                            int* error = nullptr);

}  // namespace dedaru
