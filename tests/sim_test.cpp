// The simulator as a program: same seed, script and level give the same
// bytes; bad options and scripts are refused with status 2; a refused level
// gives the game's status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "replay/recording.h"
#include "support/level_files.h"

namespace dedaru {
namespace {

using testing::levelBytes;
using testing::ScratchFolder;

const std::string kSim = std::string(DEDARU_RUN_DIR) + "/dedaru-sim";

struct Result {
  int status = -1;
  std::string err;
};

// Runs the simulator in the working directory with `args`; standard error is kept.
Result sim(const std::string& args) {
  const std::string command = "'" + kSim + "' " + args + " >sim.out 2>sim.err";
  const int raw = std::system(command.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in("sim.err");
  std::ostringstream text;
  text << in.rdbuf();
  r.err = text.str();
  return r;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A small playable level with a portal, a spring, layers, walls and spawn blocks.
std::string fixtureLevel() {
  std::vector<testing::LevelRecord> records;
  for (int i = 0; i < 20; ++i) records.push_back({10, 48 * i, 500, 0});
  records.push_back({9, 96, 452, 0});
  records.push_back({9, 480, 452, 0});
  records.push_back({30, 288, 356, 0});
  records.push_back({251, 672, 448, 2});
  records.push_back({110, -110, 0, 0});
  records.push_back({280, -215, 100, 0});
  records.push_back({978, 800, 300, 0});
  return levelBytes(records);
}

TEST(Simulator, SameSeedScriptAndLevelGiveIdenticalOutput) {
  ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  testing::writeFile("input.txt", "1 click 3\n5 key 205 down\n9 key 205 up\n12 mouse 100 200\n");
  const std::string common =
      "--dir . --level level.bin --seed 5 --frames 20 --input input.txt --dump-frames all "
      "--shot-frames 0,20 ";
  ASSERT_EQ(sim(common + "--dump a.jsonl --screenshot shotsA").status, 0);
  ASSERT_EQ(sim(common + "--dump b.jsonl --screenshot shotsB").status, 0);
  const std::string a = contents("a.jsonl");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, contents("b.jsonl"));
  for (const char* shot : {"frame_000000.png", "frame_000020.png"}) {
    const std::string pngA = contents(std::string("shotsA/") + shot);
    ASSERT_FALSE(pngA.empty()) << shot;
    EXPECT_EQ(pngA, contents(std::string("shotsB/") + shot)) << shot;
  }
  // One line per pass 0..20, each with exactly the ten keys in order.
  std::istringstream lines(a);
  std::string line;
  int frame = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.rfind("{\"frame\":" + std::to_string(frame) + ",\"state\":{\"pausedFlag\":", 0), 0u);
    std::size_t at = 0;
    for (const char* key : {"\"world\":[", "\"ambient\":[", "\"sides\":[", "\"rings\":[", "\"projectiles\":[",
                            "\"bursts\":[", "\"smokeFire\":[", "\"floatingNumbers\":["}) {
      const std::size_t found = line.find(key, at);
      ASSERT_NE(found, std::string::npos) << key;
      at = found;
    }
    EXPECT_NE(line.find("\"weaponSlots\":[900,901,902,903,904,914,906,907]"), std::string::npos);
    EXPECT_NE(line.find("\"name\":\"Zuzuz Edir2\""), std::string::npos);
    ++frame;
  }
  EXPECT_EQ(frame, 21);
  // A different seed gives a different game (sparkles, crystals, spawn points).
  ASSERT_EQ(
      sim("--dir . --level level.bin --seed 6 --frames 20 --input input.txt --dump c.jsonl --dump-frames all").status,
      0);
  EXPECT_NE(a, contents("c.jsonl"));
  // The game folder's own level was never touched or created.
  EXPECT_FALSE(std::filesystem::exists("Tur/1.txt"));
}

// --weapon-slot stands in for the players' weapon choice: the side's own
// selected slot, which the side display restores at its turn's start.
TEST(Simulator, WeaponSlotSelectsTheSidesWeaponForItsTurns) {
  ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  ASSERT_EQ(
      sim("--level level.bin --play --frames 3 --weapon-slot 1:7 --weapon-slot 3:4 --dump d.jsonl --dump-frames 3")
          .status,
      0);
  const std::string line = contents("d.jsonl");
  EXPECT_NE(line.find("\"selectedWeapon\":907"), std::string::npos);  // side 1's slot 7
  EXPECT_NE(line.find("\"selectedAmmo\":100"), std::string::npos);
  std::size_t at = 0;
  std::vector<std::string> offsets;
  while ((at = line.find("\"selectedSlotOffset\":", at)) != std::string::npos) {
    at += 21;
    offsets.push_back(line.substr(at, line.find_first_of(",}", at) - at));
  }
  EXPECT_EQ(offsets, (std::vector<std::string>{"224", "0", "128"}));
}

TEST(Simulator, RefusesBadOptionsAndScriptsWithStatusTwo) {
  ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  testing::writeFile("bad.txt", "# fine\n1 click 3\n2 key 57 sideways\n");
  std::filesystem::create_directory("scripts");
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--frobnicate", "unknown option \"--frobnicate\""},
      {"--frames", "--frames needs a value"},
      {"--frames -3", "--frames needs a number"},
      {"--seed x", "--seed needs a number"},
      {"--dump out.jsonl", "--dump needs --dump-frames"},
      {"--dump-frames 1", "--dump-frames needs --dump"},
      {"--dump d --dump-frames 5-2", "\"5-2\""},
      {"--dump d --dump-frames 1,,2", "is not a frame number"},
      {"--screenshot s", "--screenshot needs --shot-frames"},
      {"--camera 5", "--camera needs X,Y"},
      {"--weapon-slot 2", "--weapon-slot needs SIDE:SLOT"},
      {"--weapon-slot 4:1", "--weapon-slot needs SIDE:SLOT"},
      {"--weapon-slot 2:8", "--weapon-slot needs SIDE:SLOT"},
      {"--level missing.bin", "cannot play the level file \"missing.bin\": it does not exist"},
      {"--level scripts", "cannot play the level file \"scripts\": it is a folder, not a file"},
      {"--level /dev/null", "\"/dev/null\": it is not a regular file"},
      {"--dir nowhere", "does not exist"},
      {"--level level.bin --input nothing.txt", "cannot read the input script \"nothing.txt\": it does not exist"},
      {"--level level.bin --input scripts", "cannot read the input script \"scripts\": it is a folder, not a file"},
      {"--level level.bin --input bad.txt", "bad.txt: line 3: expected down or up"},
  };
  for (const auto& c : cases) {
    const Result r = sim(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
  EXPECT_EQ(sim("--help").status, 0);
  EXPECT_NE(contents("sim.out").find("--dump-frames LIST"), std::string::npos);
}

// A screenshot folder that cannot be written is named before the run starts,
// not after a long run has played.
TEST(Simulator, UnwritableScreenshotFolderIsRefusedBeforeTheRun) {
  ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  const Result r = sim("--level level.bin --frames 100000000 --screenshot level.bin/shots --shot-frames all");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("cannot write screenshots into \""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("level.bin/shots\": Not a directory"), std::string::npos) << r.err;
}

// A short soak: random play on a seed with every check holding, and its figures.
TEST(Simulator, SoakPlaysRandomInputAndReportsItsChecks) {
  ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  ASSERT_EQ(sim("--level level.bin --seed 5 --soak 2000 --soak-check 250").status, 0) << contents("sim.err");
  const std::string out = contents("sim.out");
  EXPECT_NE(out.find("soak passes: 2000\nsoak checks: 9\nsoak matches: "), std::string::npos) << out;
  EXPECT_NE(out.find("soak result: every check held"), std::string::npos) << out;
  EXPECT_NE(out.find("largest lists: world "), std::string::npos) << out;
  EXPECT_EQ(sim("--level level.bin --soak 10 --play").status, 2);
}

// A soak of many matches holds no more heap at its end than at its first
// check: nothing the simulator or the game keeps grows with the passes or the
// matches played. The sanitizers' allocator is not measured this way.
TEST(Simulator, SoakHeapInUseStaysFlatOverManyMatches) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the heap in use is read from the C library's allocator";
#endif
  ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  ASSERT_EQ(sim("--level level.bin --seed 5 --soak 40000 --soak-check 1000").status, 0) << contents("sim.err");
  const std::string out = contents("sim.out");
  int matches = 0;
  long long first = 0, peak = 0, last = 0;
  ASSERT_EQ(std::sscanf(out.c_str() + out.find("soak matches: "), "soak matches: %d", &matches), 1) << out;
  ASSERT_EQ(std::sscanf(out.c_str() + out.find("heap in use KB: "),
                        "heap in use KB: first check %lld, peak %lld, last %lld", &first, &peak, &last),
            3)
      << out;
  EXPECT_GE(matches, 4) << out;
  // A few kilobytes move with what is on the level at a check; a vector that
  // grows by eight bytes a pass would add over 300 here.
  EXPECT_LT(last - first, 128) << out;
}

TEST(Simulator, RefusedLevelGivesTheGamesStatus) {
  ScratchFolder folder;
  testing::writeFile("short.bin", "0123456789");
  const Result r = sim("--level short.bin --frames 3");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot be played: the file is 10 bytes long"), std::string::npos) << r.err;
}

TEST(Simulator, BenchReportsFramesRun) {
  ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  ASSERT_EQ(sim("--level level.bin --play --sweep --frames 30 --bench").status, 0);
  const std::string out = contents("sim.out");
  EXPECT_NE(out.find("frames run: 30\n"), std::string::npos) << out;
  EXPECT_NE(out.find("median ms per frame: "), std::string::npos) << out;
  EXPECT_NE(out.find("worst ms per frame: "), std::string::npos) << out;
}

// The level editor on the simulator: the script places a block and saves; the
// pictures come out the same twice, and the level given is never changed.
TEST(Simulator, DrivesTheEditorOnACopyOfTheLevel) {
  ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  testing::writeFile("script.txt",
                     "1 mouse 400 300\n2 button left down\n3 button left up\n4 key 29 down\n5 key 31 down\n"
                     "6 key 31 up\n6 key 29 up\n");
  const std::string args = "--editor --dir '" + std::string(DEDARU_RUN_DIR) +
                           "' --level level.bin --input script.txt --frames 8 --shot-frames 8 --screenshot ";
  ASSERT_EQ(sim(args + "a").status, 0) << contents("sim.err");
  ASSERT_EQ(sim(args + "b").status, 0);
  EXPECT_EQ(contents("a/frame_000008.png"), contents("b/frame_000008.png"));
  EXPECT_GT(contents("a/frame_000008.png").size(), 1000u);
  EXPECT_EQ(contents("level.bin"), fixtureLevel());
  EXPECT_EQ(sim("--editor --play").status, 2);
}

// A recording replays on its own seed, and the match report names that seed.
TEST(Simulator, MatchReportOfARecordingNamesTheRecordingsSeed) {
  testing::ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  RecordingHeader header;
  header.version = std::string(gameVersion());
  header.seed = 77;
  header.levelHash = levelHash(fixtureLevel());
  header.levelFile = "level.bin";
  header.started = "2026-12-18 20:01:02";
  testing::writeFile("match.dedaru-replay", formatRecordingHeader(header) + "1 click 3\n40 time 1000\n");
  ASSERT_EQ(sim("--level level.bin --input match.dedaru-replay --match-report report.json").status, 0);
  EXPECT_NE(contents("report.json").find("{\"seed\":77,"), std::string::npos) << contents("report.json");
  // A seed given on the command line is the one played, and the one named.
  ASSERT_EQ(sim("--level level.bin --input match.dedaru-replay --seed 5 --match-report report.json").status, 0);
  EXPECT_NE(contents("report.json").find("{\"seed\":5,"), std::string::npos);
}

}  // namespace
}  // namespace dedaru

namespace dedaru {
namespace {

// "Настройки" waits for a close request; a script that never sends one still
// ends when its passes run out.
TEST(Simulator, FileWindowWaitEndsWithTheRun) {
  testing::ScratchFolder folder;
  testing::writeFile("level.bin", fixtureLevel());
  testing::writeFile("script.txt", "2 click 1\n");
  EXPECT_EQ(sim("--level level.bin --input script.txt --frames 10").status, 0);
}

}  // namespace
}  // namespace dedaru
