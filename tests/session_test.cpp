// The session in the game folder on the headless platform: a level opened in
// the settings window starts a match on it (from the setup and during a
// match), and the recordings list reads the replay folder newest first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/recordings_list.h"
#include "platform/headless_platform.h"
#include "replay/recording.h"
#include "shell/match_session.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace fs = std::filesystem;

namespace dedaru {
namespace {

// The simplest host: matches straight on the headless platform, no recorder.
class TestHost : public MatchHost {
 public:
  explicit TestHost(HeadlessPlatform& platform) : platform_(platform) {}
  Platform& machine() override { return platform_; }
  std::uint64_t newSeed() override { return 5; }
  Platform& matchPlatform(Platform& firstClick, const MatchSetup& setup, std::uint64_t) override {
    levels.push_back(fs::path(setup.levelFile).filename().string());
    return firstClick;
  }
  std::vector<ScriptEvent> lastMatchInput() override { return {}; }
  std::vector<std::string> levels;  // each match's level, in order

 private:
  HeadlessPlatform& platform_;
};

std::vector<ScriptEvent> script(const std::string& text) { return parseInputScript(text).events; }

TEST(Session, ALevelOpenedInTheSettingsWindowIsPlayed) {
  testing::InGameFolder inFolder;
  const std::string canyon = fs::absolute("levels/canyon.txt").string();
  ASSERT_TRUE(fs::exists(canyon));
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> levels;
  };
  const Case cases[] = {
      // From the setup: "Настройки", then the list's click (a double click or Enter).
      {"from the setup", "1 click 1\n2 click 0\n", {"canyon.txt"}},
      // Esc or the close box only ends the wait: the setup stays, Enter plays its level.
      {"closed", "1 click 1\n2 close 1\n3 key 28 down\n4 key 28 up\n", {"1.txt"}},
      // During a match: that match ends and the next plays the level opened.
      {"during a match", "1 key 28 down\n2 key 28 up\n6 click 1\n7 click 0\n", {"1.txt", "canyon.txt"}},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform(3);
    platform.setScript(script(c.input));
    platform.setPassLimit(20);
    platform.setChosenFile(canyon);
    TestHost host(platform);
    SessionOptions options;
    options.gameFolder = fs::current_path().string();
    EXPECT_EQ(runSession(host, options), 0) << c.name;
    EXPECT_EQ(host.levels, c.levels) << c.name;
  }
}

TEST(RecordingsList, NewestFirstWithLevelAndOutcome) {
  testing::TempFolder folder;
  const auto write = [&](const std::string& name, const std::string& started, const std::string& tail) {
    RecordingHeader h;
    h.version = "1";
    h.seed = 2;
    h.levelHash = "0123456789abcdef";
    h.levelFile = "/game/levels/canyon.txt";
    h.started = started;
    std::ofstream(folder.path() / name) << formatRecordingHeader(h) << "1 click 3\n" << tail;
  };
  write("2026-12-18_20-01-02.dedaru-replay", "2026-12-18 20:01:02",
        "90 time 3000\n# " + winnerComment(2, "Zuzuz") + "\n");
  write("2026-12-19_08-00-00.dedaru-replay", "2026-12-19 08:00:00", "# " + winnerComment(0, "") + "\n");
  write("2026-12-17_10-00-00.dedaru-replay", "2026-12-17 10:00:00", "");
  std::ofstream(folder.path() / "2026-12-20_00-00-00.dedaru-replay") << "# dedaru recording 1\ngarbage\n";
  std::ofstream(folder.path() / "notes.txt") << "not a recording\n";
  const std::vector<RecordingEntry> list = listRecordings(folder.path(), {{"/game/levels/canyon.txt", "Каньон"}});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].started, "2026-12-19 08:00:00");
  EXPECT_EQ(list[0].outcome, "Ничья");
  EXPECT_EQ(list[1].outcome, "Победа: Zuzuz");
  EXPECT_EQ(list[1].level, "Каньон");
  EXPECT_EQ(list[2].outcome, "не окончен");
  EXPECT_EQ(listRecordings(folder.path(), {}, 1).size(), 1u);
  EXPECT_TRUE(listRecordings(folder.path() / "missing", {}).empty());
}

// Only a recording's two ends are read. A long match's recording shows as a
// short one does; one whose middle is 200 MB of anything (a whole read would
// refuse it as a line too long, after reading it all) is listed by its header
// and its last line, and its body is left to the replay; one larger than a
// recording may be is still left out.
TEST(RecordingsList, ReadsARecordingsHeaderAndItsLastLineOnly) {
  testing::TempFolder folder;
  RecordingHeader h;
  h.version = "1";
  h.seed = 2;
  h.levelHash = "0123456789abcdef";
  h.levelFile = "/game/levels/canyon.txt";
  const auto path = [&](const std::string& day) {
    return folder.path() / ("2026-12-" + day + "_20-00-00.dedaru-replay");
  };
  const auto write = [&](const std::string& day, int events, const std::string& last) {
    h.started = "2026-12-" + day + " 20:00:00";
    std::ofstream out(path(day), std::ios::binary);
    out << formatRecordingHeader(h) << "1 click 3\n";
    for (int pass = 2; pass < events; ++pass) out << pass << " mouse " << pass % 800 << " 300\n";
    out << last;
  };
  const auto sparse = [&](const std::string& day, std::uintmax_t size, const std::string& last) {
    write(day, 0, "");
    fs::resize_file(path(day), size - last.size());
    std::ofstream(path(day), std::ios::binary | std::ios::app) << last;
  };
  write("10", 200000, "# " + winnerComment(2, "Zuzuz") + "\n");  // about 4 MB
  write("11", 200000, "");
  sparse("12", 200u << 20, "\n# " + winnerComment(3, "Far") + "\n");
  sparse("13", (256u << 20) + 1, "\n# " + winnerComment(1, "Huge") + "\n");
  const std::vector<RecordingEntry> list = listRecordings(folder.path(), {{"/game/levels/canyon.txt", "Каньон"}});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].started, "2026-12-12 20:00:00");
  EXPECT_EQ(list[0].outcome, "Победа: Far");
  EXPECT_EQ(list[1].started, "2026-12-11 20:00:00");
  EXPECT_EQ(list[1].outcome, "не окончен");
  EXPECT_EQ(list[2].started, "2026-12-10 20:00:00");
  EXPECT_EQ(list[2].outcome, "Победа: Zuzuz");
  for (const RecordingEntry& e : list) EXPECT_EQ(e.level, "Каньон");
}

}  // namespace
}  // namespace dedaru
