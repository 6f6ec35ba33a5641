// The replay folder never reaches through a symbolic link, prunes only the
// recordings the game itself named, in the order they were made, and never
// leaves an empty or useless recording; a recording cut by a full disk plays
// up to its last whole line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

#include "replay/recording_writer.h"
#include "support/temp_folder.h"

namespace dedaru {
namespace {

namespace fs = std::filesystem;

const RecordingHeader kHeader{std::string(gameVersion()), 1, levelHash(""), "level", "now"};

int filesIn(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

void makeRecordings(const fs::path& folder, int count) {
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "2026-10-%02d_10-00-00.dedaru-replay", 1 + i % 28);
    std::ofstream(folder / (std::string(name).insert(19, i >= 28 ? "-" + std::to_string(2 + i / 28) : "")))
        << "# dedaru recording 1\n";
  }
}

TEST(ReplayFolder, ALinkBelowTheDataHomeIsRefusedAndWhatItPointsToIsLeftAlone) {
  struct Row {
    const char* name;
    std::function<void(const fs::path& home, const fs::path& elsewhere)> make;
    const char* complaint;
  };
  const Row rows[] = {
      {"dedaru is a link",
       [](const fs::path& home, const fs::path& elsewhere) {
         fs::create_directory_symlink(elsewhere, home / "dedaru");
         makeRecordings(elsewhere / "replays", 60);
       },
       "dedaru\" is a symbolic link or not a folder"},
      {"replays is a link",
       [](const fs::path& home, const fs::path& elsewhere) {
         fs::create_directories(home / "dedaru");
         fs::create_directory_symlink(elsewhere / "replays", home / "dedaru" / "replays");
         makeRecordings(elsewhere / "replays", 60);
       },
       "replays\" is a symbolic link or not a folder"},
  };
  for (const Row& row : rows) {
    testing::TempFolder home, elsewhere;
    row.make(home.path(), elsewhere.path());
    std::vector<std::string> complaints;
    RecordingWriter writer;
    writer.setComplaint([&](const std::string& c) { complaints.push_back(c); });
    EXPECT_FALSE(writer.start({home.path()}, "2026-12-18_20-00-00", kHeader)) << row.name;
    ASSERT_EQ(complaints.size(), 1u) << row.name;
    EXPECT_NE(complaints[0].find(row.complaint), std::string::npos) << complaints[0];
    EXPECT_EQ(filesIn(elsewhere.path() / "replays"), 60) << row.name << ": nothing written or pruned there";
  }
}

TEST(ReplayFolder, PrunesOnlyTheGamesOwnNamesInTheOrderTheyWereMade) {
  testing::TempFolder home;
  const fs::path folder = home.path() / "dedaru" / "replays";
  fs::create_directories(folder);
  const char* mine[] = {"0-my-best-match.dedaru-replay", "2026-10-01_10-00-00 copy.dedaru-replay",
                        "2026-10-01_10-00-00-0.dedaru-replay", "notes.txt"};
  for (const char* name : mine) std::ofstream(folder / name) << "mine";
  // Three of one second: the plain name came first, then -2, then -10.
  for (const char* name : {"2026-10-01_10-00-00.dedaru-replay", "2026-10-01_10-00-00-2.dedaru-replay",
                           "2026-10-01_10-00-00-10.dedaru-replay", "2026-10-02_09-00-00.dedaru-replay"})
    std::ofstream(folder / name) << "# dedaru recording 1\n";
  fs::create_symlink(folder / "2026-10-02_09-00-00.dedaru-replay", folder / "2026-09-01_10-00-00.dedaru-replay");
  pruneRecordings(folder, 2);
  for (const char* name : mine) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_FALSE(fs::exists(folder / "2026-10-01_10-00-00.dedaru-replay"));
  EXPECT_FALSE(fs::exists(folder / "2026-10-01_10-00-00-2.dedaru-replay"));
  EXPECT_TRUE(fs::exists(folder / "2026-10-01_10-00-00-10.dedaru-replay"));
  EXPECT_TRUE(fs::exists(folder / "2026-10-02_09-00-00.dedaru-replay"));
  EXPECT_TRUE(fs::is_symlink(folder / "2026-09-01_10-00-00.dedaru-replay")) << "a link is not a recording";

  struct {
    const char* name;
    bool game;
  } names[] = {{"2026-12-18_20-01-02.dedaru-replay", true},     {"2026-12-18_20-01-02-2.dedaru-replay", true},
               {"2026-12-18_20-01-02-100.dedaru-replay", true}, {"2026-12-18_20-01-02-1.dedaru-replay", false},
               {"2026-12-18_20-01-02-02.dedaru-replay", false}, {"2026-12-18 20-01-02.dedaru-replay", false},
               {"my-2026-12-18_20-01-02.dedaru-replay", false}, {"2026-12-18_20-01-02.dedaru-replay.bak", false}};
  for (const auto& n : names) EXPECT_EQ(isRecordingName(n.name), n.game) << n.name;
}

// Writes past `bytes` fail as on a full disk, for the life of the object.
struct FullDisk {
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous);
    handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
  }
  rlimit previous{};
  void (*handler)(int) = nullptr;
};

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplayFolder, AFullDiskLeavesNoEmptyRecordingAndACutOnePlaysToItsLastWholeLine) {
  // Full before the header is written: no file stays to count among those kept.
  {
    testing::TempFolder home;
    RecordingWriter writer;
    writer.setComplaint([](const std::string&) {});
    {
      const FullDisk full(40);
      EXPECT_FALSE(writer.start({home.path()}, "2026-12-18_20-00-00", kHeader));
    }
    EXPECT_EQ(filesIn(home.path() / "dedaru" / "replays"), 0);
  }
  // Full in the middle of the match: the file ends inside a line.
  testing::TempFolder home;
  RecordingWriter writer;
  writer.setComplaint([](const std::string&) {});
  ASSERT_TRUE(writer.start({home.path()}, "2026-12-18_20-00-00", kHeader));
  {
    const FullDisk full(4000);
    for (int pass = 1; pass <= 2000; ++pass) writer.add({pass, ScriptEvent::Kind::Mouse, 337, 619});
    writer.flush();
  }
  writer.finish();
  const std::string text = readText(writer.path());
  ASSERT_EQ(text.size(), 4000u);
  ASSERT_NE(text.back(), '\n') << "the disk filled inside a line";
  const Recording r = readRecording(text);
  EXPECT_EQ(r.error, "");
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_EQ(r.notice, "the recording breaks off inside line " + std::to_string(lines + 1) +
                          " (it has no newline); it plays up to line " + std::to_string(lines));
  EXPECT_EQ(static_cast<int>(r.events.size()), lines - 6) << "every whole line after the six of the header";
}

}  // namespace
}  // namespace dedaru
