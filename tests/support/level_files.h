// Scratch game folders and level files for tests of the level reader and of
// whole runs: each test gets its own empty folder as working directory.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace dedaru::testing {

struct LevelRecord {
  std::int32_t type, x, y, owner;
};

// The bytes of a level file: records, then levelReserved and levelArtSet.
inline std::string levelBytes(const std::vector<LevelRecord>& records, std::int32_t reserved = 0,
                              std::int32_t artSet = 1) {
  std::string bytes;
  auto put = [&](std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  for (const LevelRecord& r : records) {
    put(r.type);
    put(r.x);
    put(r.y);
    put(r.owner);
  }
  put(reserved);
  put(artSet);
  return bytes;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The whole file's bytes; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh empty folder, made the working directory for the object's lifetime.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(path_); }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::current_path(previous_, error);
    std::filesystem::permissions(path_ / "Tur", std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 error);
    std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes Tur/1.txt in this folder.
  void level(const std::string& bytes) const { writeFile(path_ / "Tur" / "1.txt", bytes); }

 private:
  std::filesystem::path previous_;
  TempFolder folder_;
  const std::filesystem::path& path_ = folder_.path();
};

}  // namespace dedaru::testing
