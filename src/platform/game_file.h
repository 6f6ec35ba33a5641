// Level files: open (created empty when missing), length, 32-bit little-endian
// integers read and written in sequence, close.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace dedaru {

class GameFile {
 public:
  GameFile() = default;
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;
  ~GameFile() { close(); }

  // Opens for reading and writing, creating the file empty if it does not exist.
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  // Length in bytes; -1 when it cannot be told.
  long long length() const;
  // Reads the next 32-bit signed little-endian integer; nullopt at the end.
  std::optional<std::int32_t> readInt32();
  bool writeInt32(std::int32_t value);
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace dedaru
