// Opening the game's files: only regular files under a size limit are read,
// a FIFO never blocks, and the image and sound loaders refuse everything else
// by leaving their id empty.
#include "platform/files/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "platform/images/image_decoding.h"
#include "platform/sound/sound.h"
#include "support/level_files.h"

namespace dedaru {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::writeFile;

// The kinds of name a changed game folder can hold in place of a file.
enum class Trap { Folder, Fifo, Device, SymlinkLoop, DanglingLink, Sparse2GB, Missing };

void plant(Trap trap, const fs::path& path) {
  fs::create_directories(path.parent_path());
  switch (trap) {
    case Trap::Folder:
      fs::create_directory(path);
      break;
    case Trap::Fifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case Trap::Device:
      fs::create_symlink("/dev/zero", path);
      break;
    case Trap::SymlinkLoop:
      fs::create_symlink(path.filename(), path);
      break;
    case Trap::DanglingLink:
      fs::create_symlink(path.string() + ".gone", path);
      break;
    case Trap::Sparse2GB:
      writeFile(path, "");
      fs::resize_file(path, std::uintmax_t{2} << 30);
      break;
    case Trap::Missing:
      break;
  }
}

TEST(SafeFile, OpensOnlyRegularFilesUnderTheLimit) {
  ScratchFolder folder;
  struct Case {
    Trap trap;
    FileProblem problem;
  };
  for (const Case& c : {Case{Trap::Folder, FileProblem::Folder}, Case{Trap::Fifo, FileProblem::NotRegular},
                        Case{Trap::Device, FileProblem::NotRegular}, Case{Trap::SymlinkLoop, FileProblem::Unreadable},
                        Case{Trap::DanglingLink, FileProblem::Missing}, Case{Trap::Sparse2GB, FileProblem::TooLarge},
                        Case{Trap::Missing, FileProblem::Missing}}) {
    const fs::path path = folder.path() / ("case" + std::to_string(static_cast<int>(c.trap)));
    plant(c.trap, path);
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(readRegularFile(path.string(), std::int64_t{1} << 20, bytes), c.problem) << path;
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(SafeFile::open(path.string(), std::int64_t{1} << 20).isOpen());
  }
  EXPECT_EQ(describeProblem(FileProblem::TooLarge, 0, std::int64_t{64} << 20), "it is larger than 64 MB");
  EXPECT_EQ(describeProblem(FileProblem::Folder, 0, 0), "it is a folder, not a file");
}

TEST(SafeFile, ReadsARegularFileWholeOrInParts) {
  ScratchFolder folder;
  writeFile(folder.path() / "a.bin", "0123456789");
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(readRegularFile((folder.path() / "a.bin").string(), 10, bytes), FileProblem::None);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
  // One byte over the limit is refused; the limit itself is allowed.
  EXPECT_EQ(readRegularFile((folder.path() / "a.bin").string(), 9, bytes), FileProblem::TooLarge);

  const SafeFile file = SafeFile::open((folder.path() / "a.bin").string(), 100);
  ASSERT_TRUE(file.isOpen());
  EXPECT_EQ(file.size(), 10);
  char part[4] = {};
  EXPECT_EQ(file.readAt(7, part, 4), 3);  // fewer at the end
  EXPECT_EQ(std::string(part, 3), "789");
  EXPECT_EQ(file.readAt(10, part, 4), 0);
}

// Every trap in place of an image or a sound: the load fails at once (no
// exception, no wait for a FIFO's writer, no reading a device or 2 GB) and
// the id stays empty.
TEST(SafeFile, ImageAndSoundLoadersRefuseEveryTrap) {
  for (Trap trap : {Trap::Folder, Trap::Fifo, Trap::Device, Trap::SymlinkLoop, Trap::Sparse2GB}) {
    ScratchFolder folder;
    plant(trap, folder.path() / "music" / "111.ogg");
    plant(trap, folder.path() / "gfx" / "1.png");
    DecodedImage image;
    EXPECT_FALSE(loadImageFile("gfx/1.png", image));
    EXPECT_EQ(decodeOggFile("music/111.ogg", kDefaultSoundRate), nullptr);
    HeadlessPlatform platform(1);
    EXPECT_FALSE(platform.loadSound(5, "music/111.ogg"));
    EXPECT_FALSE(platform.loadSprite(1, "gfx/1.png", 0));
    EXPECT_EQ(platform.spriteWidth(1), 0);
  }
}

}  // namespace
}  // namespace dedaru
