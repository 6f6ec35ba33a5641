#include "platform/game_file.h"

#include <sys/stat.h>

#include <cerrno>

namespace dedaru {

bool GameFile::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "r+b");
  // Create only a missing file: "w+b" on a file that exists but refused "r+b"
  // (write-only, say) would empty it. A read-only file is opened for reading.
  if (!file_ && errno == ENOENT)
    file_ = std::fopen(path.c_str(), "w+b");
  else if (!file_)
    file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  // A folder or a device is not a level file.
  struct stat info {};
  if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) {
    close();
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
  // A tail of one to three bytes counts as the end: a 6-byte file gives one integer, then nullopt.
  if (std::fread(b, 1, 4, file_) != 4) return std::nullopt;
  // Each byte is widened before its shift, as a high byte shifted by 24 could overflow int. FE FF
  // FF FF gives 0xFFFFFFFE, which is -2.
  const std::uint32_t v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                          (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

bool GameFile::writeInt32(std::int32_t value) {
  if (!file_) return false;
  const auto v = static_cast<std::uint32_t>(value);
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  return std::fwrite(b, 1, 4, file_) == 4;
}

void GameFile::close() {
  // Harmless when nothing is open; created(), problem() and error() keep their values.
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace dedaru
