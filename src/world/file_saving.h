// Saving a file the player owns without ever losing or mangling it: the new
// bytes go to a short temporary name in the same folder and are renamed over
// the old file only once they are on the disk; a symbolic link is written
// through to its target (the link stays a link); the mode, owner and group are
// kept where the saver may; a file with other hard links is written in place
// after a backup copy, so every name sees the new level.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace dedaru {

// Which file a name stands for: the same identity means the same file, also
// under another name or after the name was replaced.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool known() const { return device != 0 || inode != 0; }
  bool operator==(const FileIdentity&) const = default;
};

// The file a name stands for now (its symbolic links followed); not known()
// when there is none.
FileIdentity identityOf(const std::filesystem::path& path);

// What stands at the name about to be saved, found before anything is written.
struct SaveTarget {
  enum class Problem {
    None,
    Folder,        // a folder has the name
    NotRegular,    // a FIFO, a device or a socket
    DanglingLink,  // a symbolic link to nothing
    LinkLoop,      // symbolic links that never end
    Unreadable,    // it cannot be looked at (a folder on its path is not searchable...)
  };
  std::filesystem::path given;  // the name as the player gave it
  std::filesystem::path file;   // where the bytes go: `given`, or the file its links lead to
  bool exists = false;
  bool throughLink = false;
  FileIdentity identity;
  std::int64_t size = 0;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  nlink_t links = 0;
  // No write permission for the saver, told by the mode bits (root included,
  // whom the system would let write anyway) or by the system.
  bool readOnly = false;
  Problem problem = Problem::None;
  std::string detail;  // the technical reason for a problem, for standard error
};

SaveTarget inspectSaveTarget(const std::filesystem::path& path);

struct SaveOutcome {
  std::string problem;  // empty when saved; else the technical reason (nothing was changed)
  // Saved, but the owner or group could not be kept (only root may give a file away).
  bool ownerChanged = false;
  bool inPlace = false;  // written into the file itself (it has other hard links)
};

// Saves `bytes` as the target's file. The name of the temporary file is
// fixed-length (".dedaru-save-XXXXXX") so any name that fits the folder can be
// saved; temporaries that a killed save left behind are removed first.
SaveOutcome saveFile(const SaveTarget& target, std::span<const std::uint8_t> bytes);

// The temporaries' and backups' name prefixes; no other file is ever removed.
inline constexpr const char* kSaveTemporaryPrefix = ".dedaru-save-";
inline constexpr const char* kSaveBackupPrefix = ".dedaru-backup-";

}  // namespace dedaru
