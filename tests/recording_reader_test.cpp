// The recording reader (`dedaru --replay`, `dedaru-sim --input`) against a
// hostile or careless file: a table of recordings read from memory and from a
// file, which must agree, a table of files that are no recording, a table of
// the levels a replay is decided on, and the simulator end to end. No
// recording hangs, floods or tricks the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/files/game_file.h"
#include "platform/files/safe_file.h"
#include "replay/recording.h"
#include "support/level_files.h"
#include "support/temp_folder.h"
#include "world/level_format.h"

namespace dedaru {
namespace {

namespace fs = std::filesystem;

std::string header(const std::string& version = std::string(gameVersion()), const std::string& hash = levelHash("")) {
  return "# dedaru recording 1\n# version " + version + "\n# seed 7\n# level " + hash +
         "\n# level-file /nowhere/level.txt\n# started 2026-12-18 20:01:02\n";
}

// Puts a CR before each LF. Text after the last LF stays as it is, so a recording cut inside its
// last line would remain cut.
std::string withCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Writes the events back as text, so that a whole list compares as one string. The last event gets
// a newline too: a script ending in "2 close" without one comes back as "2 close" with one.
std::string events(const Recording& r) {
  std::string text;
  for (const ScriptEvent& e : r.events) text += formatScriptEvent(e) + "\n";
  return text;
}

// Binary mode keeps CR, NUL and odd bytes as given. The stream closes when the function returns,
// so the bytes are in the file before a test opens it.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// In this table a refusal comes with no events, even when good lines stood before the bad one,
// while a notice comes with the events read up to the break.
struct TextCase {
  const char* name;
  std::string bytes;
  std::string error;   // the reader's refusal
  std::string notice;  // said before the replay
  std::string events;  // the events read, one formatted line each
  bool hasHeader = true;
};

// A recording whose event line starts a few bytes before the file reader's
// first part ends (1 MiB) and goes on in the next: comment lines fill the rest.
std::string acrossThePartBoundary() {
  std::string text = header();
  // 2^20 - 4 = 1048572, so the bytes "1234" fall into the first part and "5 mouse 10 20" into the
  // next. A reader that failed to join them would see pass 1234 or pass 5 instead of 12345.
  const std::size_t lineStart = (std::size_t{1} << 20) - 4;
  while (text.size() < lineStart) {
    const std::size_t room = lineStart - text.size();
    // Capped at 60000 to keep each comment line below the limit of 65536 bytes; one long filler
    // line would be refused before the event was reached.
    const std::size_t filler = std::min<std::size_t>(room, 60000);
    // The '#' and the newline take two of the bytes, hence filler - 2. A last gap of one byte is
    // filled with an empty line, since 1 - 2 would wrap round to a huge unsigned count.
    text += filler < 2 ? std::string(filler, '\n') : "#" + std::string(filler - 2, 'c') + "\n";
  }
  return text + "12345 mouse 10 20\n";
}

std::vector<TextCase> textCases() {
  const std::string longNumber(1000, '7');
  // The limit of 3024000 passes is 35 a second for 86400 seconds, and that pass itself is still
  // accepted. "337 mouse 619 2" would read as a complete event with a wrong coordinate, so under a
  // header an unfinished last line is dropped; a plain script keeps it. The NUL row gives its
  // length, 13, because a string built from the bare literal would end at the NUL. In the chat row
  // an unescaped newline would turn "5 close" into an event.
  return {
      {"AWholeRecording", header() + "1 time 0\n3 click 3\n9 close\n", "", "", "1 time 0\n3 click 3\n9 close\n"},
      {"CrLfLineEndsAreLf", withCrLf(header() + "1 time 0\n3 click 3\n9 close\n"), "", "",
       "1 time 0\n3 click 3\n9 close\n"},
      {"APassBeyondTheLongestMatch", header() + "1 time 0\n1000000000 close\n",
       "line 8: pass 1000000000 is beyond the longest match a recording may hold (3024000 passes, a day of play)", "",
       ""},
      {"TheLongestMatchPlays", header() + "3024000 close\n", "", "", "3024000 close\n"},
      {"ALastLineCutInsideANumber", header() + "1 time 0\n337 mouse 619 2", "",
       "the recording breaks off inside line 8 (it has no newline); it plays up to line 7", "1 time 0\n"},
      {"ALongNumberIsCutInTheMessage", header() + longNumber + " close\n",
       "line 7: frame \"" + std::string(40, '7') + "…\" is not a number", "", ""},
      {"ALineLongerThanTheLimit", header() + "1 close " + std::string(70000, ' ') + "\n",
       "line 7: the line is longer than 65536 bytes", "", ""},
      {"ControlCharactersAreEscaped", header() + "5 k\x1b]0;pwned\x07 1 down\n",
       "line 7: unknown event \"k\\x1b]0;pwned\\x07\"", "", ""},
      {"ANulIsEscaped", header() + std::string("5 k\0y 1 down\n", 13), "line 7: unknown event \"k\\x00y\"", "", ""},
      {"AHeaderCutShort", "# dedaru recording 1\n# version 1\n", "line 3: the recording's header lacks its seed", "",
       ""},
      {"ASeedTooLongIsCut", "# dedaru recording 1\n# version 1\n# seed " + longNumber + "\n",
       "line 3: the seed \"" + std::string(40, '7') + "…\" is not a number", "", ""},
      {"APlainScriptMayEndWithoutANewline", "1 click 3\n2 close", "", "", "1 click 3\n2 close\n", false},
      {"AnEmptyFileIsAPlainScript", "", "", "", "", false},
      {"ARulesLineWithCrLf", withCrLf(header() + "# rules turn-seconds 30 own-spawn-blocks 1\n1 close\n"), "", "",
       "1 close\n"},
      {"ABrokenRulesLineIsCut", header() + "# rules " + std::string(100, 'x') + "\n1 close\n",
       "line 7: the rules \"" + std::string(40, 'x') + "…\" are not \"turn-seconds N own-spawn-blocks 0|1\"", "", ""},
      {"ALineAcrossTheReadersParts", acrossThePartBoundary(), "", "", "12345 mouse 10 20\n"},
      // A network match's chat, whatever a player typed: comments every reader passes by.
      {"ChatLinesArePassedBy",
       header() + "# " + chatComment("two\n5 close", "side-name 1 Воры\r\n9 key 1 down \x1b[2J\xff") +
           "\n1 time 0\n# " + chatComment("host", "привет \\ 3 click 3") + "\n9 close\n",
       "", "", "1 time 0\n9 close\n"},
  };
}

// The parameter is one table row. The instantiation below names this suite Cases/RecordingReader,
// so the plain TEST that also uses the name RecordingReader does not clash with it.
class RecordingReader : public ::testing::TestWithParam<TextCase> {};

TEST_P(RecordingReader, ReadsFromMemoryAndFromAFileAlike) {
  const TextCase& c = GetParam();
  testing::TempFolder folder;
  const fs::path file = folder.path() / "match.dedaru-replay";
  writeFile(file, c.bytes);
  // `problem` says why a file could not be read at all; `error` in the recording says why its
  // contents were refused. These rows are wrong in their contents at most, so `problem` has to
  // stay empty even for a refused one.
  std::string problem;
  const Recording fromFile = readRecordingFile(file.string(), problem);
  const Recording fromText = readRecording(c.bytes);
  EXPECT_EQ(problem, "");
  for (const Recording* r : {&fromText, &fromFile}) {
    EXPECT_EQ(r->error, c.error);
    EXPECT_EQ(r->notice, c.notice);
    EXPECT_EQ(events(*r), c.events);
    EXPECT_EQ(r->hasHeader, c.hasHeader);
  }
  EXPECT_EQ(fromFile.header.levelFile, fromText.header.levelFile);
  // The rows hold tokens of 1000 digits and a line of 70000 spaces, so a message that repeated its
  // input would break this bound. The two errors were compared with the same text above, so
  // measuring one is enough.
  EXPECT_LT(fromText.error.size(), 200u) << "a message never echoes a whole token";
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecordingReader, ::testing::ValuesIn(textCases()),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(RecordingReader, AChatLineIsOneCommentLineWithItsOddBytesEscaped) {
  EXPECT_EQ(chatComment("Зарпо", "привет, всем!"), "chat Зарпо: привет, всем!");
  // The name is escaped as well as the text. The bytes c2 85 are valid UTF-8, but for a control
  // character (U+0085), so they are escaped like the lone ff, while the Cyrillic above passes
  // unchanged.
  EXPECT_EQ(chatComment("a\nb", "x\ry\x1b\xff\xc2\x85z"), "chat a\\x0ab: x\\x0dy\\x1b\\xff\\xc2\\x85z");
  const Recording r = readRecording(header() + "# " + chatComment("two", "side-name 1 Воры") + "\n1 close\n");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.header.sideNames[1], "") << "a chat line never passes for a header line";
}

// Each row puts something different at the same path. The FIFO has no writer, so a reader that
// simply opened it for reading would block and the test would hang.
TEST(RecordingReaderFiles, WhatIsNoRecordingFileIsNamed) {
  testing::TempFolder folder;
  const fs::path p = folder.path() / "r";
  struct Row {
    const char* name;
    std::function<void()> make;
    std::string problem;
  };
  const Row rows[] = {
      {"fifo", [&] { mkfifo(p.c_str(), 0644); }, "it is not a regular file (a FIFO, a device or a socket)"},
      {"folder", [&] { fs::create_directory(p); }, "it is a folder, not a file"},
      {"missing", [] {}, "it does not exist"},
      {"beyond the limit",
       [&] {
         writeFile(p, "");
         fs::resize_file(p, kLargestRecording + 1);  // sparse: no disk is used
       },
       "it is larger than 256 MB"},
      {"at the limit",
       [&] {
         writeFile(p, header());
         fs::resize_file(p, kLargestRecording);
       },
       ""},
  };
  for (const Row& row : rows) {
    // Clears what the row before left, a folder included; a path that does not exist is no error
    // here. The "missing" row depends on it, as the folder row comes just before.
    fs::remove_all(p);
    row.make();
    std::string problem;
    const Recording r = readRecordingFile(p.string(), problem);
    EXPECT_EQ(problem, row.problem) << row.name;
    if (row.problem.empty()) {
      EXPECT_EQ(r.error, "line 7: the line is longer than 65536 bytes") << row.name;
    }
  }
}

TEST(RecordingReaderFiles, AnUnreadableRecordingIsRefusedUnlessRootMayReadIt) {
  testing::TempFolder folder;
  const fs::path p = folder.path() / "locked.dedaru-replay";
  writeFile(p, header() + "1 close\n");
  chmod(p.c_str(), 0000);
  std::string problem;
  const Recording r = readRecordingFile(p.string(), problem);
  // Mode 0000 does not stop root, so the expected result depends on who runs the test: root gets
  // the event, another user gets the system's reason in `problem`.
  if (geteuid() == 0) {
    EXPECT_EQ(problem, "") << "root reads any file, whatever its mode bits";
    EXPECT_EQ(events(r), "1 close\n");
  } else {
    EXPECT_EQ(problem, "it cannot be read (Permission denied)");
  }
}

// Candidates are tried in order and the first whose hash is the recorded one is taken. Those that
// are missing or hold other bytes are passed over if a later one fits; if none fits, the refusal
// names the file and the reason.
TEST(ReplayDecision, NamesTheLevelAndWhatIsWrongWithIt) {
  testing::TempFolder folder;
  const std::string levelText = testing::levelBytes({{10, 48, 288, 0}, {9, 48, 240, 0}});
  const fs::path level = folder.path() / "level.txt";
  writeFile(level, levelText);
  const fs::path other = folder.path() / "other.txt";
  writeFile(other, "other bytes");
  const fs::path fifo = folder.path() / "fifo.txt";
  mkfifo(fifo.c_str(), 0644);
  const fs::path huge = folder.path() / "huge.txt";
  writeFile(huge, "");
  fs::resize_file(huge, kLargestLevelFile + 1);
  const std::string missing = (folder.path() / "missing.txt").string();
  // Carries this build's version and the hash of level.txt, so the rows using it differ in their
  // candidates alone.
  const Recording good = readRecording(header(std::string(gameVersion()), levelHash(levelText)) + "1 close\n");

  struct Row {
    const char* name;
    Recording recording;
    std::vector<std::string> candidates;
    std::string levelFile;
    std::string refusal;
    // The default serves the four rows whose candidate cannot be used or is another level; the
    // other rows name their problem.
    ReplayDecision::Problem problem = ReplayDecision::Problem::NoLevel;
  };
  using Problem = ReplayDecision::Problem;
  const std::string cannot = "the level file \"";
  // The last row also shows the order of the checks: its header holds the hash of an empty level,
  // which level.txt does not match, yet the expected refusal is the reader's own error.
  const Row rows[] = {
      {"the recorded level", good, {level.string()}, level.string(), "", Problem::None},
      {"the first that holds it", good, {missing, other.string(), level.string()}, level.string(), "", Problem::None},
      {"a FIFO",
       good,
       {fifo.string()},
       "",
       cannot + fifo.string() + "\" cannot be used: it is not a regular file (a FIFO, a device or a socket)"},
      {"larger than a level",
       good,
       {huge.string()},
       "",
       cannot + huge.string() + "\" cannot be used: it is larger than 524296 bytes"},
      {"missing", good, {missing}, "", cannot + missing + "\" cannot be used: it does not exist"},
      {"another level",
       good,
       {other.string()},
       "",
       "the recording was made on another level (\"/nowhere/level.txt\", hash " + levelHash(levelText) +
           "), the level \"" + other.string() + "\" has hash " + levelHash("other bytes")},
      {"another version",
       readRecording(header("0.0\x1b]0;pwned\x07", levelHash(levelText)) + "1 close\n"),
       {level.string()},
       "",
       "the recording was made by version 0.0\\x1b]0;pwned\\x07 of the game, this is version " +
           std::string(gameVersion()),
       Problem::OtherVersion},
      {"a plain script",
       readRecording("1 close\n"),
       {level.string()},
       "",
       "it has no recording header",
       Problem::NoHeader},
      {"refused by the reader",
       readRecording(header() + "1 jump\n"),
       {level.string()},
       "",
       "line 7: unknown event \"jump\"",
       Problem::Broken},
  };
  for (const Row& row : rows) {
    const ReplayDecision decision = decideReplay(row.recording, row.candidates, kLargestLevelFile);
    EXPECT_EQ(decision.levelFile, row.levelFile) << row.name;
    EXPECT_EQ(decision.refusal, row.refusal) << row.name;
    EXPECT_EQ(decision.problem, row.problem) << row.name;
  }
}

// The access mode of the open descriptor of `path`, from /proc.
int openMode(const fs::path& path) {
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // The kernel's link holds the resolved path, so `path` must be absolute and free of symbolic
    // links. A descriptor that has gone meanwhile gives an empty path through the error_code
    // overload, not an exception, and is skipped.
    if (fs::read_symlink(entry.path(), error) != path) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    for (std::string line; std::getline(info, line);)
      if (line.rfind("flags:", 0) == 0) return static_cast<int>(std::stol(line.substr(6), nullptr, 8)) & O_ACCMODE;
  }
  // O_RDONLY is 0 on Linux, so "not open" needs a value that no access mode has.
  return -1;
}

TEST(ReplayDecision, LevelsAreOpenedForReadingOnly) {
  // Root may write any file, so the open itself is looked at, not a refusal.
  testing::TempFolder folder;
  const fs::path level = folder.path() / "level.txt";
  writeFile(level, "level");
  GameFile file;
  ASSERT_TRUE(file.open(level.string(), false));
  EXPECT_EQ(openMode(level), O_RDONLY);
  // The search returns the first descriptor it meets on the path, so this one must be gone before
  // the next check, or that check might look at it again.
  file.close();
  const SafeFile safe = SafeFile::open(level.string(), 100);
  EXPECT_EQ(openMode(level), O_RDONLY);
}

// --- the simulator end to end ---------------------------------------------------

const std::string kSim = std::string(DEDARU_RUN_DIR) + "/dedaru-sim";

struct SimRun {
  int status = -1;
  std::string err;
  double seconds = 0;
};

// The shell changes into the folder first, so `args` may use bare file names. The folder and
// program paths stand in single quotes and must not contain one; `args` is left for the shell to
// split.
SimRun sim(const fs::path& folder, const std::string& args) {
  const std::string command = "cd '" + folder.string() + "' && '" + kSim + "' " + args + " >sim.out 2>sim.err";
  const auto start = std::chrono::steady_clock::now();
  const int raw = std::system(command.c_str());
  SimRun r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // system() returns a wait status, not the exit code. A run that did not end by exiting becomes
  // -1, which no row expects.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(folder / "sim.err");
  std::ostringstream text;
  text << in.rdbuf();
  r.err = text.str();
  return r;
}

TEST(SimulatorReplays, RefuseWhatNoMatchCouldHaveWrittenAndNameTheLevelGiven) {
  testing::TempFolder folder;
  const std::string levelText = testing::levelBytes({{10, 48, 288, 0}, {9, 48, 240, 0}});
  writeFile(folder.path() / "level.txt", levelText);
  const std::string level = (folder.path() / "level.txt").string();
  const std::string broken = (folder.path() / "broken.txt").string();
  writeFile(broken, "not a level at all");
  mkfifo((folder.path() / "fifo.txt").c_str(), 0644);
  // The header names a real level path, because the runs with --input pass no --level and the
  // simulator has to find the level through the recording.
  const auto recording = [&](const std::string& name, const std::string& hash, const std::string& levelFile,
                             const std::string& body) {
    writeFile(folder.path() / name, "# dedaru recording 1\n# version " + std::string(gameVersion()) +
                                        "\n# seed 7\n# level " + hash + "\n# level-file " + levelFile +
                                        "\n# started now\n" + body);
  };
  recording("far.rec", levelHash(levelText), level, "1 time 0\n1000000000 mouse 3 4\n");
  // The hash fits the broken file, so the level is accepted as the recorded one and fails later,
  // when it is to be played: status 1. A refused recording or a FIFO gives status 2.
  recording("broken.rec", levelHash("not a level at all"), broken, "1 close\n");
  recording("fifo.rec", levelHash(""), (folder.path() / "fifo.txt").string(), "1 close\n");

  const struct {
    const char* args;
    int status;
    std::string message;
  } rows[] = {
      {"--input far.rec", 2, "far.rec: line 8: pass 1000000000 is beyond the longest match"},
      {"--input broken.rec", 1, "The level file \"" + broken + "\" cannot be played"},
      {"--level broken.txt --frames 2", 1, "The level file \"broken.txt\" cannot be played"},
      {"--input fifo.rec", 2, "cannot be used: it is not a regular file (a FIFO, a device or a socket)"},
      {"--level fifo.txt --frames 2", 2, "\"fifo.txt\": it is not a regular file"},
  };
  for (const auto& row : rows) {
    const SimRun r = sim(folder.path(), row.args);
    EXPECT_EQ(r.status, row.status) << row.args << ": " << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.args << ": " << r.err;
    EXPECT_EQ(r.err.find("dedaru-sim-"), std::string::npos) << "the scratch copy is never named: " << r.err;
  }
}

TEST(SimulatorReplays, ACrLfRecordingPlaysAsItsLfTwin) {
  testing::TempFolder folder;
  const std::string levelText = testing::levelBytes({{10, 48, 288, 0}, {10, 96, 288, 0}, {9, 48, 240, 0}});
  writeFile(folder.path() / "level.txt", levelText);
  // With CRLF ends the level-file line gains a CR. If it stayed in the path, the simulator would
  // look for a level that does not exist, so this also tests the header lines.
  const std::string text = "# dedaru recording 1\n# version " + std::string(gameVersion()) + "\n# seed 7\n# level " +
                           levelHash(levelText) + "\n# level-file " + (folder.path() / "level.txt").string() +
                           "\n# started now\n1 click 1\n4 mouse 100 100\n9 key 57 down\n10 key 57 up\n30 close\n";
  writeFile(folder.path() / "lf.rec", text);
  writeFile(folder.path() / "crlf.rec", withCrLf(text));
  const SimRun lf = sim(folder.path(), "--input lf.rec --final-dump lf.json");
  const SimRun crlf = sim(folder.path(), "--input crlf.rec --final-dump crlf.json");
  EXPECT_EQ(lf.status, 0) << lf.err;
  EXPECT_EQ(crlf.status, 0) << crlf.err;
  std::ifstream a(folder.path() / "lf.json"), b(folder.path() / "crlf.json");
  std::string lfDump, crlfDump;
  std::getline(a, lfDump);
  std::getline(b, crlfDump);
  // The last event is at pass 30 and the dump then stands at frame 31. A dump that was never
  // written leaves an empty string and fails here, so two missing dumps cannot pass as equal
  // below.
  EXPECT_EQ(lfDump.rfind("{\"frame\":31,", 0), 0u)
      << "the recording's 30 passes, not a plain script's 100: " << lfDump.substr(0, 80);
  EXPECT_EQ(lfDump, crlfDump) << "same seed, same passes, same state";
}

}  // namespace
}  // namespace dedaru
