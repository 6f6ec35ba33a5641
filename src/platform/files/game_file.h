// Level files: open for reading (created empty when missing), length, 32-bit
// little-endian integers read in sequence, close.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/files/safe_file.h"

namespace dedaru {

class GameFile {
 public:
  GameFile() = default;
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;
  ~GameFile() { close(); }

  // Opens for reading only, creating the file empty if nothing has its name
  // and `create` allows it. On failure problem() and error() (the errno) say why.
  bool open(const std::string& path, bool create = true);
  bool isOpen() const { return file_ != nullptr; }
  // Whether open() created the file.
  bool created() const { return created_; }
  FileProblem problem() const { return problem_; }
  int error() const { return error_; }
  // Length in bytes; -1 when it cannot be told.
  long long length() const;
  // Reads the next 32-bit signed little-endian integer; nullopt at the end.
  std::optional<std::int32_t> readInt32();
  void close();

 private:
  std::FILE* file_ = nullptr;
  bool created_ = false;
  FileProblem problem_ = FileProblem::None;
  int error_ = 0;
};

}  // namespace dedaru
