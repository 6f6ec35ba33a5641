// The level compiler and the default level it builds: the binary layout, the
// placement rules the game's geometry needs, and the refusal of broken sources.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "level_decompile.h"
#include "level_source.h"
#include "support/temp_folder.h"
#include "world/level_format.h"

namespace dedaru::levelc {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, so this serves for compiled levels as well as text. A
// file that cannot be opened gives an empty string and no error, so a wrong path shows only when
// the result is compared or compiled.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Puts four bytes together with the lowest first, in an unsigned number so that the shift by 24
// cannot overflow a signed one. The bytes 29 FF FF FF give 0xFFFFFF29, which is -215. The caller
// must make sure that offset + 4 does not pass the end of b.
std::int32_t int32At(const std::vector<std::uint8_t>& b, std::size_t offset) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= std::uint32_t(b[offset + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

const fs::path kDefaultLevel = fs::path(DEDARU_SOURCE_DIR) / "levels" / "default.lvl";

CompiledLevel defaultLevel() { return compileLevel(readText(kDefaultLevel), kDefaultLevel.string()); }

bool isBackground(int t) { return (t >= 110 && t <= 119) || (t >= 280 && t <= 299); }
bool isLarge(int t) { return t == 34 || t == 37; }

// A floor a body stands on whose top row is `top`, under column x.
bool floorAt(const CompiledLevel& level, int x, int top) {
  // The row has to match exactly. A large block carries every column from its x to x + 43, so one
  // at 96 serves 96 to 139 but not 144; a small block counts only for its own x. Spawn blocks are
  // ruled out as floors.
  return std::any_of(level.records.begin(), level.records.end(), [&](const LevelRecord& r) {
    if (r.y != top) return false;
    if (isLarge(r.type)) return x >= r.x && x <= r.x + 43;
    return r.type != 9 && isSingleMarkerBlock(r.type) && r.x == x;
  });
}

TEST(DefaultLevel, BuildsTheFileTheGameReads) {
  CompiledLevel level = defaultLevel();
  std::vector<std::uint8_t> bytes = encodeLevel(level);
  const std::size_t n = level.records.size();
  ASSERT_EQ(bytes.size(), 16 * n + 8);
  EXPECT_EQ(int32At(bytes, 16 * n + 4), 0) << "levelArtSet 0 loads the level art set";
  for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(int32At(bytes, 16 * k), level.records[k].type);

  // The build compiled the same level into the run folder.
  std::string built = readText(fs::path(DEDARU_RUN_DIR) / "Tur" / "1.txt");
  // Compares all bytes with the file from the run folder, so the test needs a finished build and
  // fails if that file comes from an older source.
  EXPECT_EQ(built, std::string(bytes.begin(), bytes.end()));
}

TEST(DefaultLevel, SpawnBlocksAreFarApartOnFloors) {
  CompiledLevel level = defaultLevel();
  ASSERT_NE(level.records.front().type, 9) << "the spawn search never picks position 0";
  std::vector<LevelRecord> spawns;
  for (const LevelRecord& r : level.records)
    if (r.type == 9) spawns.push_back(r);
  ASSERT_GE(spawns.size(), 3u);
  for (const LevelRecord& s : spawns)
    EXPECT_TRUE(floorAt(level, s.x, s.y + 48)) << "spawn at " << s.x << "," << s.y << " has no floor below";
  // Every spawn has another at least ten cells away, so two sides rarely
  // start within one shot of each other.
  int farPairs = 0;
  // Visits each pair once and adds the x and y distances; 480 is ten cells of 48 px. Three spawn
  // blocks form just three pairs, so with that number all of them would have to be far apart.
  for (std::size_t i = 0; i < spawns.size(); ++i)
    for (std::size_t j = i + 1; j < spawns.size(); ++j)
      if (std::abs(spawns[i].x - spawns[j].x) + std::abs(spawns[i].y - spawns[j].y) >= 480) ++farPairs;
  EXPECT_GE(farPairs, 3);
}

TEST(DefaultLevel, SpringsPortalsAndBarrelsFollowTheGeometry) {
  CompiledLevel level = defaultLevel();
  int springs = 0, barrels = 0;
  // A multiset keeps repeats, so a channel used by two portals makes the final comparison fail; a
  // plain set would hide it.
  std::multiset<int> channels;
  for (const LevelRecord& r : level.records) {
    if (r.type == 250) {
      ++springs;
      // 52 is one cell of 48 px plus 4: a spring is placed 4 px higher than a block resting on the
      // same floor.
      EXPECT_TRUE(floorAt(level, r.x, r.y + 52)) << "spring at " << r.x << "," << r.y;
    } else if (r.type == 30) {
      channels.insert(r.owner);
      EXPECT_TRUE(floorAt(level, r.x, r.y + 96)) << "portal two cells above a floor: " << r.x << "," << r.y;
    } else if (r.type == 25) {
      ++barrels;
      EXPECT_TRUE(floorAt(level, r.x, r.y + 48)) << "barrel at " << r.x << "," << r.y;
    }
  }
  EXPECT_GE(springs, 2);
  EXPECT_GE(barrels, 2);
  // Two pairs, each channel exactly once, so the partner search is unambiguous.
  EXPECT_EQ(channels, (std::multiset<int>{0, 1, 2, 3}));
}

TEST(DefaultLevel, StaysInsideTheViewWithAClosedBottom) {
  CompiledLevel level = defaultLevel();
  bool backgroundsDone = false;
  int lowestTop = 0, minX = 1 << 30, maxX = -(1 << 30);
  std::set<int> types;
  for (const LevelRecord& r : level.records) {
    // Recorded before backgrounds are skipped below, because the list of required types includes
    // the background types 119 and 280. The skip itself frees backgrounds from the position
    // limits, which they may exceed.
    types.insert(r.type);
    if (isBackground(r.type)) {
      EXPECT_FALSE(backgroundsDone) << "background layers come first, so they are drawn behind";
      continue;
    }
    backgroundsDone = true;
    EXPECT_GE(r.x, 48);
    EXPECT_LE(r.x, 1850);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y, 1800);
    if (isSingleMarkerBlock(r.type) || isLarge(r.type)) {
      // y grows downwards, so the largest y is the lowest row. The starting values of minX and
      // maxX lie far outside the level, so the first block replaces both.
      lowestTop = std::max(lowestTop, r.y);
      minX = std::min(minX, r.x);
      maxX = std::max(maxX, r.x);
    }
  }
  // The lowest floor row runs from wall to wall: nobody falls out of the level.
  for (int x = minX; x <= maxX; x += 48) EXPECT_TRUE(floorAt(level, x, lowestTop)) << "hole in the bottom at " << x;
  // The kinds of object the arena is built from are all there.
  for (int t : {9, 10, 11, 12, 13, 16, 17, 18, 19, 21, 22, 25, 27, 28, 30, 34, 37, 58, 77, 119, 250, 280})
    EXPECT_TRUE(types.count(t)) << "type " << t;
  // For these three ranges a single type from each is enough, unlike the list above, where each
  // type must occur.
  EXPECT_TRUE(std::any_of(types.begin(), types.end(), [](int t) { return t >= 970 && t <= 987; }));
  EXPECT_TRUE(std::any_of(types.begin(), types.end(), [](int t) { return t >= 84 && t <= 91; }));
  EXPECT_TRUE(std::any_of(types.begin(), types.end(), [](int t) { return t >= 100 && t <= 107; }));
}

// A small valid source: the fixture the refusal cases below break one at a time.
const char* kSmallLevel =
    "legend X 10\n"
    "legend S 9\n"
    "object 119 -110 0\n"
    "grid 48 0\n"
    "....\n"
    ".S..\n"
    "XXXX\n"
    "end\n";

// Cells are 48 px wide and high, counted from the grid's origin at 96, 48, and the comment row
// takes up no row. Q in the fourth column lands at 96 + 3 x 48 = 240. The s in the third row
// starts at 48 + 2 x 48 = 144, and its offset of -4 makes that 140. Records keep source order,
// with grid cells read row by row between the two object lines.
TEST(LevelCompiler, PlacesCellsWithTheirOffsetsAndOwners) {
  CompiledLevel level = compileLevel(
      "legend X 10\nlegend s 250 0 -4\nlegend P 30 0 0 2\nlegend Q 30 0 0 3\nlegend S 9\n"
      "object 280 -215 360 7   # near layer\n"
      "grid 96 48\n"
      "# a comment row inside the grid\n"
      "P..Q\n"
      "....\n"
      "s.S.\n"
      "XXXX\n"
      "end\n"
      "object 975 100 -5\n"
      "reserved -1\n",
      "t.lvl");
  std::vector<std::array<int, 4>> got;
  for (const LevelRecord& r : level.records) got.push_back({r.type, r.x, r.y, r.owner});
  std::vector<std::array<int, 4>> want = {{280, -215, 360, 7}, {30, 96, 48, 2},  {30, 240, 48, 3},  {250, 96, 140, 0},
                                          {9, 192, 144, 0},    {10, 96, 192, 0}, {10, 144, 192, 0}, {10, 192, 192, 0},
                                          {10, 240, 192, 0},   {975, 100, -5, 0}};
  EXPECT_EQ(got, want);

  std::vector<std::uint8_t> bytes = encodeLevel(level);
  ASSERT_EQ(bytes.size(), 16 * want.size() + 8);
  // Little-endian, signed: -215 is 0xFFFFFF29.
  EXPECT_EQ(bytes[4], 0x29);
  // Bytes 4 to 7 are the x of the first record; the top byte is FF because the sign fills the
  // upper bits of a negative number.
  EXPECT_EQ(bytes[7], 0xFF);
  EXPECT_EQ(int32At(bytes, 16 * want.size()), -1);
  EXPECT_EQ(int32At(bytes, 16 * want.size() + 4), 0);
}

struct BrokenCase {
  // Becomes part of the test's name through the function at the end of the case list, so it must
  // be unique and made of characters GoogleTest allows there.
  const char* name;
  std::string source;
  // Counted from 1. Faults that belong to no single object still get a line: an unclosed grid is
  // reported at its grid directive, and a level without a spawn block at the last line of the
  // source.
  int line;
  const char* reason;  // a part of the reason
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

std::string smallWith(const std::string& extra) { return std::string(kSmallLevel) + extra; }

// `count` lines "object TYPE X Y", the k-th (from 0) at at(k): the crowded
// levels of the limit cases, made here rather than kept as big fixtures.
template <class At>
std::string objectLines(int count, int type, At at) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    const auto [x, y] = at(k);
    text += "object " + std::to_string(type) + ' ' + std::to_string(x) + ' ' + std::to_string(y) + '\n';
  }
  return text;
}
std::pair<long long, long long> cell480(int) { return {480, 480}; }
// A few objects in each cell over the whole coordinate range, so only the record count fills up.
std::pair<long long, long long> spread(int k) { return {-2976 + k % 120 * 48, -2976 + k / 120 % 120 * 48}; }
// A row of 100 background layers (type 119), for a grid.
std::string layerRow() { return std::string(100, 'L') + '\n'; }

class BrokenSource : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSource, IsRefusedWithLineAndReason) {
  const BrokenCase& c = GetParam();
  try {
    // Has to throw; if it returns, the FAIL after it reports that the source was accepted. An
    // exception of another type is not caught below and fails the test too.
    compileLevel(c.source, "broken.lvl");
    FAIL() << "accepted";
  } catch (const LevelError& e) {
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()), "broken.lvl:" + std::to_string(c.line) + ": " + e.reason());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSource,
    ::testing::Values(
        BrokenCase{"UnknownCharacter", "legend X 10\nlegend S 9\nobject 1 48 0\ngrid 48 0\n.S.\nXZX\nend\n", 6,
                   "unknown grid character 'Z' in column 2"},
        BrokenCase{"SpaceInGrid", "legend X 10\nlegend S 9\nobject 1 48 0\ngrid 48 0\n.S .\nXXXX\nend\n", 5,
                   "unknown grid character ' '"},
        BrokenCase{"RaggedGrid", "legend X 10\nlegend S 9\nobject 1 48 0\ngrid 48 0\n.S..\nXXX\nend\n", 6,
                   "ragged grid"},
        BrokenCase{"GridNotClosed", "legend X 10\nlegend S 9\nobject 1 48 0\ngrid 48 0\n.S.\nXXX\n", 4, "not closed"},
        BrokenCase{"EndWithoutGrid", smallWith("end\n"), 9, "'end' without a grid"},
        BrokenCase{"BadNumber", smallWith("object 10 4x8 0\n"), 9, "bad number '4x8'"},
        BrokenCase{"HugeNumber", smallWith("object 10 99999999999999999999 0\n"), 9, "too large"},
        BrokenCase{"CoordinateOutOfRange", smallWith("object 10 48 5000\n"), 9, "y 5000 out of range"},
        BrokenCase{"TypeZero", smallWith("object 0 48 0\n"), 9, "type 0 out of range"},
        BrokenCase{"TypeBeyond16Bits", smallWith("object 40000 48 0\n"), 9, "type 40000 out of range"},
        BrokenCase{"OwnerBeyond16Bits", smallWith("object 30 48 0 70000\n"), 9, "owner 70000 out of range"},
        BrokenCase{"WrongArgumentCount", smallWith("object 10 48\n"), 9, "object needs TYPE X Y"},
        BrokenCase{"UnknownDirective", smallWith("objet 10 48 0\n"), 9, "unknown directive 'objet'"},
        BrokenCase{"LegendTwice", "legend X 10\nlegend X 11\n", 2, "defined twice"},
        BrokenCase{"LegendReserved", "legend . 10\n", 1, "reserved"},
        BrokenCase{"NoObjects", "# nothing\n\n", 2, "no objects"},
        BrokenCase{"NoSpawnBlock", "legend X 10\nobject 1 48 0\ngrid 48 0\nXXX\nend\n", 5, "no spawn block"},
        // Its only spawn block heads the list, where the game's spawn search never looks.
        BrokenCase{"SpawnFirst", "legend X 10\nlegend S 9\ngrid 48 0\nS..\nXXX\nend\n", 6, "after its first object"},
        // The game's limits, named on the line of the record that crosses one.
        BrokenCase{"SixtyFiveInOneCell", smallWith(objectLines(65, 1, cell480)), 8 + 65,
                   "the game would refuse the level: the 48-px cell at (480, 480) holds more than 64 objects"},
        BrokenCase{"LayersInAGrid",
                   smallWith("legend L 119\ngrid -2400 0\n" + layerRow() + layerRow() + layerRow() + "end\n"), 13,
                   "more than 256 background layers"},
        BrokenCase{"RecordCount", smallWith(objectLines(32768 - 5, 1, spread)), 8 + 32768 - 5,
                   "the file holds 32769 object records, more than the limit of 32768"},
        // The game counts the 16-bit values it keeps: x = 66016 lands in the cell of x = 480.
        BrokenCase{"LimitsHoldUnderChecksOff", "checks off\n" + objectLines(64, 1, cell480) + "object 1 66016 480\n",
                   66, "the 48-px cell at (480, 480) holds more than 64"},
        // Half a unit (a creature, type 500, right before its body, type 97), named on the line of
        // the half that is there: the creature's, not that of the record that should have been its body.
        BrokenCase{"CreatureWithoutItsBody", smallWith("object 500 96 48\nobject 10 480 480\n"), 9,
                   "the game would refuse the level: object record 6 (counting from 0) is a creature (type 500) not "
                   "followed by its body (type 97)"},
        BrokenCase{"BodyWithoutItsCreature", smallWith("object 500 96 48\nobject 97 120 92\nobject 97 168 92\n"), 11,
                   "the game would refuse the level: object record 8 (counting from 0) is a body (type 97) without its "
                   "creature (type 500) right before it"},
        BrokenCase{"CreatureLast", smallWith("object 500 96 48\n# the body is missing\n\n"), 9,
                   "the game would refuse the level: object record 6 (counting from 0), the last, is a creature"},
        // As the game reads it, type 66036 is a creature, so its body follows; the creature at the end lacks one.
        BrokenCase{"PairsHoldUnderChecksOff", "checks off\nobject 66036 96 48\nobject 97 120 92\nobject 500 96 48\n", 4,
                   "object record 2 (counting from 0), the last, is a creature"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(LevelCompiler, TakesALevelRightAtTheGamesLimits) {
  const std::string layers = "legend L 119\ngrid -2400 0\n" + layerRow() + layerRow() + std::string(55, 'L') +
                             std::string(45, '.') + "\nend\n";
  for (const std::string& source :
       {smallWith(objectLines(64, 1, cell480)), smallWith(layers), smallWith(objectLines(32768 - 6, 1, spread))})
    EXPECT_NO_THROW(compileLevel(source, "full.lvl"));
}

TEST(LevelCompiler, TakesWholeUnitsAnywhereInTheLevel) {
  const CompiledLevel level = compileLevel(
      smallWith("object 500 96 48\nobject 97 120 92\nobject 975 100 -5\nobject 500 144 48\nobject 97 168 92\n"),
      "units.lvl");
  ASSERT_EQ(level.records.size(), 11u);
  EXPECT_EQ(level.records.back().type, 97);
}

TEST(LevelCompilerTool, RefusesABrokenSourceWithStatusOneAndWritesNothing) {
  const dedaru::testing::TempFolder scratch("dedaru_levelc_tool");
  const fs::path dir = scratch.path();
  { std::ofstream(dir / "bad.lvl") << smallWith("object 10 48 zz\n"); }
  // The paths are quoted so that spaces in them do not split the command, and standard error goes
  // to a file so that the message can be compared.
  const std::string cmd = std::string("\"") + DEDARU_LEVELC + "\" \"" + (dir / "bad.lvl").string() + "\" \"" +
                          (dir / "1.txt").string() + "\" 2> \"" + (dir / "err.txt").string() + "\"";
  // On POSIX systems std::system returns a wait status, not the exit code, so the code may be
  // taken out only after WIFEXITED confirms a normal end.
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readText(dir / "err.txt"), (dir / "bad.lvl").string() + ":9: bad number 'zz' for y\n");
  EXPECT_FALSE(fs::exists(dir / "1.txt"));

  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before the tool is started on it.
  std::ofstream(dir / "good.lvl") << kSmallLevel;
  const std::string ok = std::string("\"") + DEDARU_LEVELC + "\" \"" + (dir / "good.lvl").string() + "\" \"" +
                         (dir / "1.txt").string() + "\"";
  EXPECT_EQ(std::system(ok.c_str()), 0);
  // Six records: the background object, the spawn block and four floor blocks, so 104 bytes with
  // the trailer.
  EXPECT_EQ(fs::file_size(dir / "1.txt"), 16u * 6 + 8);
}

// Placement advice the game does not enforce: the level is written, and the
// advice comes with the line it is about.
TEST(LevelCompiler, PlacementAdviceIsAWarningAndTheLevelIsWritten) {
  struct Case {
    const char* name;
    std::string source;
    int line;
    const char* advice;
  };
  const Case cases[] = {
      {"FloorLeftOf48", smallWith("object 11 0 144\n"), 9, "left of x = 48"},
      {"SpawnInTheAir", smallWith("object 9 240 0\n"), 9, "no floor block directly below"},
      {"SpringOnTheGrid", smallWith("object 250 144 48\n"), 9, "not 52 px above a floor block"},
      {"PortalWithoutPartner", smallWith("object 30 96 48 2\n"), 9, "channel 2 has no partner"},
      {"PortalChannelOutOfRange", smallWith("object 30 96 48 4\n"), 9, "channel 4 is not 0..3"},
      {"SpawnFirstWithAnotherLater", "legend X 10\nlegend S 9\ngrid 48 0\nS.S\nXXX\nend\n", 4, "list position 0"},
  };
  for (const Case& c : cases) {
    CompiledLevel level;
    ASSERT_NO_THROW(level = compileLevel(c.source, "advice.lvl")) << c.name;
    ASSERT_EQ(level.warnings.size(), 1u) << c.name;
    EXPECT_EQ(level.warnings[0].line, c.line) << c.name;
    EXPECT_NE(level.warnings[0].reason.find(c.advice), std::string::npos) << c.name << ": " << level.warnings[0].reason;
    // `checks off` silences the advice.
    EXPECT_TRUE(compileLevel("checks off\n" + c.source, "quiet.lvl").warnings.empty()) << c.name;
  }
  EXPECT_TRUE(compileLevel(kSmallLevel, "good.lvl").warnings.empty());
}

// A level the editor saves and the game plays, with a floor block at x = 0:
// decompiled as it is (no `checks off`), the advice as a comment.
TEST(LevelDecompiler, ALevelTheGamePlaysIsNotCalledRefused) {
  const dedaru::LevelContents edited{{{10, 0, 500, 0}, {10, 48, 500, 0}, {9, 48, 452, 0}, {9, 0, 452, 0}}, 0, 0};
  const std::string text = decompileLevel(edited, "edited.txt");
  EXPECT_EQ(text.find("checks off"), std::string::npos) << text;
  EXPECT_EQ(text.find("refuse"), std::string::npos) << text;
  EXPECT_NE(text.find("# Advice: floor block"), std::string::npos) << text;
  EXPECT_EQ(encodeLevel(compileLevel(text, "back.lvl")), dedaru::encodeLevel(edited));
}

// Binary -> text -> binary: the default level and levels the compiler's design
// checks would refuse (kept byte for byte under `checks off`).
TEST(LevelDecompiler, WritesTextThatCompilesBackToTheSameBytes) {
  std::string built = readText(fs::path(DEDARU_RUN_DIR) / "Tur" / "1.txt");
  const std::vector<std::uint8_t> defaultBytes(built.begin(), built.end());
  const dedaru::LevelContents odd{{{250, 144, 48, 0}, {0, -70000, 2147483647, -1}, {9, 10, 10, 70000}}, -5, 3};
  struct Case {
    std::vector<std::uint8_t> bytes;
    bool unchecked;
  };
  for (const Case& c : {Case{defaultBytes, false}, Case{dedaru::encodeLevel(odd), true}}) {
    const dedaru::DecodedLevel decoded = dedaru::decodeLevel(c.bytes);
    ASSERT_EQ(decoded.lengthProblem, "");
    const std::string text = decompileLevel(decoded.contents, "Tur/1.txt");
    EXPECT_EQ(encodeLevel(compileLevel(text, "back.lvl")), c.bytes) << text.substr(0, 400);
    EXPECT_EQ(text.find("\nchecks off\n") != std::string::npos, c.unchecked);
  }
  EXPECT_NE(decompileLevel(odd, "odd").find("# The compiler's level checks would refuse it: "), std::string::npos);

  // A level the game refuses compiles back under no directive; its text names what to mend.
  struct Refused {
    dedaru::LevelContents level;
    const char* reason;
  };
  for (const Refused& c :
       {Refused{{std::vector<dedaru::LevelRecord>(65, {1, 480, 480, 0}), 0, 0}, "the 48-px cell at (480, 480)"},
        Refused{{{{10, 48, 0, 0}, {500, 96, 48, 0}, {10, 96, 0, 0}, {500, 96, 48, 0}, {97, 120, 92, 0}}, 0, 0},
                "object record 1 (counting from 0) is a creature (type 500) not followed by its body"},
        Refused{{{{10, 48, 0, 0}, {97, 120, 92, 0}}, 0, 0}, "object record 1 (counting from 0) is a body"},
        Refused{{{{10, 48, 0, 0}, {500, 96, 48, 0}}, 0, 0},
                "object record 1 (counting from 0), the last, is a creature"}}) {
    const std::string text = decompileLevel(c.level, "refused");
    EXPECT_NE(text.find(std::string("# The compiler will not write this level until it is mended, checks or not: "
                                    "the game would refuse the level: ") +
                        c.reason),
              std::string::npos)
        << text.substr(0, 400);
    EXPECT_THROW(compileLevel(text, "refused.lvl"), LevelError);
  }
}

TEST(LevelDecompiler, ChecksOffComesFirstAndTheToolRefusesANonLevel) {
  // The directive is refused once an object has been placed, and the next line shows that only the
  // word off is accepted after checks.
  EXPECT_THROW(compileLevel("object 10 48 0\nchecks off\n", "late.lvl"), LevelError);
  EXPECT_THROW(compileLevel("checks on\nobject 10 48 0\n", "on.lvl"), LevelError);

  const dedaru::testing::TempFolder scratch("dedaru_levelc_decompile");
  const fs::path dir = scratch.path();
  { std::ofstream(dir / "short.txt") << "1234567890"; }
  const std::string bad = std::string("\"") + DEDARU_LEVELC + "\" --decompile \"" + (dir / "short.txt").string() +
                          "\" \"" + (dir / "short.lvl").string() + "\" 2> \"" + (dir / "err.txt").string() + "\"";
  int status = std::system(bad.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(readText(dir / "err.txt").find("not a level file: the file is 10 bytes long"), std::string::npos);
  // A refused input must leave no output behind, in this direction as well as when compiling.
  EXPECT_FALSE(fs::exists(dir / "short.lvl"));

  // The tool both ways over the built default level.
  const std::string level = (fs::path(DEDARU_RUN_DIR) / "Tur" / "1.txt").string();
  const std::string there =
      std::string("\"") + DEDARU_LEVELC + "\" --decompile \"" + level + "\" \"" + (dir / "kept.lvl").string() + "\"";
  // Ends the test on failure, since the second command reads the kept.lvl that this one writes.
  ASSERT_EQ(std::system(there.c_str()), 0);
  const std::string back = std::string("\"") + DEDARU_LEVELC + "\" \"" + (dir / "kept.lvl").string() + "\" \"" +
                           (dir / "again.txt").string() + "\"";
  ASSERT_EQ(std::system(back.c_str()), 0);
  EXPECT_EQ(readText(dir / "again.txt"), readText(level));
}

}  // namespace
}  // namespace dedaru::levelc
