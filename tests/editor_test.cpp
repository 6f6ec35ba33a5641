// The level editor driven through the headless platform with scripted input:
// the palette, placing and deleting, undo and redo, the record writers, the
// playable save and its refusals, opening broken levels, leaving, playing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/units.h"
#include "support/editor_session.h"
#include "support/unit_fixture.h"
#include "world/object_types.h"
#include "world/world.h"

namespace dedaru::editor {
namespace {

namespace fs = std::filesystem;
using testing::chord;
using testing::click;
using testing::EditorSession;
using testing::tap;

// Key numbers as the script lines carry them, passed to tap and chord. Scripts that spell out a
// key line by hand repeat the bare number, as "key 42 down" for Shift and "key 29 down" for Ctrl,
// so a change here must be made there too.
constexpr int kKeyW = 17, kKeyS = 31, kKeyY = 21, kKeyZ = 44, kKeyN = 49, kCtrl = 29, kShift = 42;
constexpr int kKeyF2 = 60, kKeyF3 = 61, kKeyF5 = 63, kKeyEquals = 13;
constexpr int kPaletteX = 740;                           // inside the palette column
// Row 2 gives 22 + 100 + 25 = 147. The row counts from the top of the visible column, so it equals
// a palette index only while the list is not scrolled.
int paletteRowY(int row) { return 22 + 50 * row + 25; }  // the middle of a visible entry

// A floor of three walls with a spawn block above the middle one.
const std::vector<testing::LevelRecord> kSmallLevel = {
    {10, 48, 288, 0}, {10, 96, 288, 0}, {10, 144, 288, 0}, {9, 96, 240, 0}, {30, 240, 144, 2}};

// Reads in binary so that the comparisons are exact to the byte. A file that cannot be opened
// gives an empty string, which then fails the comparison instead of throwing.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The test support and the editor each have their own LevelRecord. This copies field by field and
// keeps the order, so that expected lists can be compared with the editor's records by ==.
std::vector<LevelRecord> asRecords(const std::vector<testing::LevelRecord>& records) {
  std::vector<LevelRecord> out;
  for (const auto& r : records) out.push_back({r.type, r.x, r.y, r.owner});
  return out;
}

// The expected content goes through the editor's own encoder, so a comparison with it shows which
// records were written and in what order, not that the encoding is right. The save tests compare
// with testing::levelBytes for that.
std::string recordsOnly(const std::vector<LevelRecord>& records) {
  const std::vector<std::uint8_t> bytes = encodeLevelRecords(records);
  return {bytes.begin(), bytes.end()};
}

// The expected text is spelled in bytes because the Latin H and its Cyrillic twin look the same in
// source: the Latin one is the single byte 0x48, the Cyrillic one would be the pair D0 9D.
TEST(EditorReadout, IsWrittenWithALatinCapitalHThenCyrillic) {
  EXPECT_EQ(std::string(kReadoutText),
            "H\xD0\xBE\xD0\xBC\xD0\xB5\xD1\x80 \xD0\xBE\xD0\xB1\xD1\x8C\xD0\xB5\xD0\xBA\xD1\x82\xD0\xB0 -");
}

TEST(EditorPalette, TheMouseSelectsWAndSMoveTheWheelScrolls) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
  std::string script = click(1, kPaletteX, paletteRowY(2));  // third entry
  script += tap(5, kKeyS) + tap(7, kKeyS) + tap(9, kKeyW);   // two down, one up
  script += "11 wheel -3\n";                                 // towards the player: further down the list
  ASSERT_EQ(s.run("level.txt", script, 13), 0);
  const Editor& e = s.editor;
  ASSERT_GT(e.palette.size(), 60u) << "every type with art is offered";
  EXPECT_EQ(e.palette.front().type, 9);
  EXPECT_EQ(e.selected, 3);
  EXPECT_EQ(e.paletteTop, 3);
  EXPECT_TRUE(s.platform.drew(std::string(kReadoutText) + " " + std::to_string(e.palette[3].type) + " (" +
                              objectTypeName(e.palette[3].type) + ")"))
      << "the readout names the chosen type";
  int artifacts = 0;
  int units = 0;
  for (const PaletteEntry& entry : e.palette) {
    const int t = entry.type;
    if (entry.unit) {  // the training target, a whole unit (below)
      EXPECT_EQ(t, 500);
      ++units;
      continue;
    }
    EXPECT_GT(s.platform.spriteWidth(entry.sprite), 0) << t;
    EXPECT_STRNE(objectTypeName(t), objectTypeName(0)) << t << ": a name of its own, not plain decoration";
    EXPECT_TRUE(t < 300 || (t >= 970 && t <= 987)) << t << ": effects, units, weapons and panels are not level objects";
    EXPECT_FALSE((t > 58 && t <= 66) || (t > 67 && t <= 76) || (t > 77 && t <= 83) || (t > 92 && t <= 95))
        << t << ": an animation frame";
    EXPECT_FALSE(t == 96 || t == 97 || (t > 250 && t <= 255)) << t << ": the game makes these itself";
    artifacts += t >= 970 ? 1 : 0;
  }
  EXPECT_EQ(artifacts, 18);
  EXPECT_EQ(units, 1);
}

TEST(EditorPlacement, OnTheGridOnThePixelAndARowByDragging) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
  // Nothing has been picked in the palette, so the first entry is the one placed. The grid step is
  // 48: 100 and 110 both round down to 96.
  std::string script = click(1, 100, 110);  // the selected spawn block (9) into the cell at (96, 96)
  script += "5 key 42 down\n" + click(6, 205, 131) + "10 key 42 up\n";  // with Shift: on the pixel
  // A drag along a row paints one block per cell it crosses, as one undo step.
  script += "12 mouse 300 400\n13 button left down\n14 mouse 350 400\n15 mouse 400 400\n16 mouse 410 400\n";
  // Releasing the button ends the stroke. The pointer was at x 300, 350, 400 and 410, which round
  // down to 288, 336, 384 and 384 again, so the last move adds no second block to its cell.
  script += "17 button left up\n";
  ASSERT_EQ(s.run("level.txt", script, 19), 0);
  const auto& r = s.editor.records;
  // Five new records: one from the plain click, one from the click with Shift, three from the
  // drag. They are appended, so they start at index n.
  ASSERT_EQ(r.size(), kSmallLevel.size() + 5);
  const std::size_t n = kSmallLevel.size();
  EXPECT_EQ(r[n], (LevelRecord{9, 96, 96, 0}));
  EXPECT_EQ(r[n + 1], (LevelRecord{9, 205, 131, 0}));
  EXPECT_EQ(r[n + 2], (LevelRecord{9, 288, 384, 0}));
  EXPECT_EQ(r[n + 3], (LevelRecord{9, 336, 384, 0}));
  EXPECT_EQ(r[n + 4], (LevelRecord{9, 384, 384, 0}));
  EXPECT_EQ(s.editor.undo.size(), 3u) << "a click, a click, a stroke";
  EXPECT_TRUE(s.editor.dirty);
}

// The empty script with a single pass just opens the level; the records are then placed by direct
// calls, without the pointer or the palette.
TEST(EditorPlacement, BackgroundLayersJoinTheLayersAtTheHeadOfTheList) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel, 0, 0));
  ASSERT_EQ(s.run("level.txt", "", 1), 0);
  // The order of placing is mixed on purpose to show the sorting: 119 goes ahead of the 280
  // already there, 281 after it, and 118 between 119 and 280. The wall (10) is no layer and goes
  // to the end of the list.
  for (int type : {280, 119, 281, 10, 118}) placeRecord(s.editor, {type, 0, 0, 0});
  std::vector<int> order;
  for (const LevelRecord& r : s.editor.records) order.push_back(r.type);
  EXPECT_EQ(order, (std::vector<int>{119, 118, 280, 281, 10, 10, 10, 9, 30, 10}));
  const auto far = std::find_if(s.editor.palette.begin(), s.editor.palette.end(),
                                [](const PaletteEntry& e) { return e.type == 119; });
  EXPECT_NE(far, s.editor.palette.end()) << "a level with the level art set offers its far layer";
}

TEST(EditorPlacement, ASpringOnTheGridStandsWhereItLaunches) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
  ASSERT_EQ(s.run("level.txt", "", 1), 0);
  const auto spring = std::find_if(s.editor.palette.begin(), s.editor.palette.end(),
                                   [](const PaletteEntry& e) { return e.type == 250; });
  ASSERT_NE(spring, s.editor.palette.end());
  selectEntry(s.editor, static_cast<int>(spring - s.editor.palette.begin()));
  // 52 px above the top of the block in the cell below, not on the plain grid.
  EXPECT_EQ(placementAt(s.editor, 150, 250, false), (std::vector<LevelRecord>{{250, 144, 236, 0}}));
}

// The training target: a whole unit of no side, its creature over its body
// where the game keeps it, as the default level's yards hold them.
void selectTarget(Editor& e) {
  const auto target = std::find_if(e.palette.begin(), e.palette.end(), [](const PaletteEntry& p) { return p.unit; });
  ASSERT_NE(target, e.palette.end());
  selectEntry(e, static_cast<int>(target - e.palette.begin()));
}

TEST(EditorTarget, PlacedOnTheGridAndThePixelItSavesAsPairsTheGameTakesAndStandsStill) {
  std::string saved;
  {
    EditorSession s;
    testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
    // Into the cell above the wall at (144, 288), then with Shift its picture at (400, 60).
    std::string script = click(2, 150, 250) + "5 key 42 down\n" + click(6, 400, 60) + "10 key 42 up\n";
    script += chord(12, kCtrl, kKeyS);
    const auto observe = [&](int pass) {
      if (pass == 1) selectTarget(s.editor);
    };
    ASSERT_EQ(s.run("level.txt", script, 16, observe), 0);
    EXPECT_TRUE(s.platform.drew(std::string(kReadoutText) + " 500 + 97 (" + kTargetLabel + ")"));
    EXPECT_TRUE(s.platform.drew(kTargetLabel)) << "the palette names the entry";
    EXPECT_FALSE(s.editor.dirty) << s.editor.notice;
    saved = readBytes(s.path("level.txt"));
  }
  // The body's bottom row on the wall's top (288), the creature 44 px above it and
  // its 96-px picture centred 24 px right of the body's left edge.
  std::vector<testing::LevelRecord> expected = kSmallLevel;
  expected.insert(expected.end(), {{500, 120, 197, 0}, {97, 144, 241, 0}, {500, 400, 60, 0}, {97, 424, 104, 0}});
  EXPECT_EQ(saved, testing::levelBytes(expected));

  testing::ScratchFolder folder;
  folder.level(saved);
  testing::TestGame t;
  ASSERT_EQ(loadLevel(t.game).reason, "");
  ASSERT_FALSE(checkSpawnPoints(t.game));
  prepareWorld(t.game);
  spawnSides(t.game);
  WorldObject* creature = nullptr;
  for (auto it = t.game.world.begin(); it != t.game.world.end(); ++it)
    if (it->type == type::kCreature && it->owner == 0 && it->y == 197) creature = &*it;
  ASSERT_NE(creature, nullptr);
  const WorldObject* body = bodyOf(t.game, *creature);
  ASSERT_NE(body, nullptr);
  testing::startActiveTurn(t);
  for (int i = 0; i < 60; ++i) testing::playFrame(t);
  // It stood from the first frame, and the game left its creature where the editor put it.
  EXPECT_EQ((LevelRecord{body->type, body->x, body->y, body->owner}), (LevelRecord{97, 144, 241, 0}));
  EXPECT_EQ((LevelRecord{creature->type, creature->x, creature->y, creature->owner}), (LevelRecord{500, 120, 197, 0}));
}

TEST(EditorTarget, ARowPaintsWholePairsAndUndoTakesBothHalvesBack) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
  std::string script = click(2, 150, 250);  // one target
  script += "5 mouse 300 400\n6 button left down\n7 mouse 350 400\n8 mouse 400 400\n9 button left up\n";
  script += chord(11, kCtrl, kKeyZ);  // the row goes whole
  std::vector<LevelRecord> afterRow;
  const auto observe = [&](int pass) {
    if (pass == 1) selectTarget(s.editor);
    if (pass == 10) afterRow = s.editor.records;
  };
  ASSERT_EQ(s.run("level.txt", script, 15, observe), 0);
  std::vector<LevelRecord> expected = asRecords(kSmallLevel);
  expected.insert(expected.end(), {{500, 120, 197, 0}, {97, 144, 241, 0}});
  std::vector<LevelRecord> row = expected;
  for (int x : {288, 336, 384}) row.insert(row.end(), {{500, x - 24, 341, 0}, {97, x, 385, 0}});
  EXPECT_EQ(afterRow, row);
  EXPECT_EQ(s.editor.records, expected);
  ASSERT_EQ(s.editor.undo.size(), 1u);
  ASSERT_TRUE(undoStep(s.editor));
  EXPECT_EQ(s.editor.records, asRecords(kSmallLevel)) << "one click's pair is one step";
  ASSERT_TRUE(redoStep(s.editor));
  EXPECT_EQ(s.editor.records, expected);
  EXPECT_EQ(refusalOf(s.editor).reason, "");
}

// One record short of the limit: a single object still fits, the pair does not
// and leaves nothing, not even its creature.
TEST(EditorTarget, APairThatDoesNotFitTheRecordLimitIsRefusedWhole) {
  EditorSession s;
  std::vector<testing::LevelRecord> level = kSmallLevel;
  for (int i = 0; level.size() < static_cast<std::size_t>(kMaxLevelRecords - 1); ++i)
    level.push_back({10, -48 * (1 + i % 256), -48 * (1 + i / 256), 0});
  testing::writeFile(s.path("level.txt"), testing::levelBytes(level));
  const auto observe = [&](int pass) {
    if (pass == 1) selectTarget(s.editor);
  };
  ASSERT_EQ(s.run("level.txt", click(2, 150, 250), 5, observe), 0);
  EXPECT_EQ(s.editor.records.size(), level.size());
  EXPECT_TRUE(s.editor.undo.empty());
  EXPECT_FALSE(s.editor.dirty);
  EXPECT_EQ(s.editor.notice.rfind("Не поставлено, игра не примет уровень: ", 0), 0u) << s.editor.notice;
  EXPECT_NE(s.editor.notice.find("объектов в уровне: 32769, а можно не больше 32768"), std::string::npos)
      << s.editor.notice;
  EXPECT_TRUE(placeRecord(s.editor, {10, 144, 240, 0})) << "one record still fits";
}

// The first two clicks hit the same spot: the first takes the type 21 record, which is later in
// the list, and the second the wall it covered.
TEST(EditorDeletion, RightClickDeletesTheObjectDrawnOnTop) {
  EditorSession s;
  std::vector<testing::LevelRecord> level = kSmallLevel;
  level.push_back({21, 96, 288, 0});   // drawn over the wall at (96, 288)
  level.push_back({500, 400, 96, 0});  // a whole unit: its body's box is on top
  level.push_back({97, 400, 96, 0});
  testing::writeFile(s.path("level.txt"), testing::levelBytes(level));
  std::string script = click(1, 110, 300, "right") + click(5, 110, 300, "right");
  script += click(9, 500, 500, "right");   // nothing there but sky: nothing goes
  script += click(13, 420, 110, "right");  // the body: the unit goes whole, in one step
  ASSERT_EQ(s.run("level.txt", script, 16), 0);
  // Four right clicks but three steps, because the click on empty sky records nothing. The count
  // falls from 8 to 4: one, one, then both records of the unit together.
  EXPECT_EQ(s.editor.undo.size(), 3u);
  const auto& r = s.editor.records;
  ASSERT_EQ(r.size(), kSmallLevel.size() - 1);
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const LevelRecord& x) { return x.x == 96 && x.y == 288; }), 0);
  EXPECT_EQ(r[0], (LevelRecord{10, 48, 288, 0}));
  EXPECT_EQ(r[1], (LevelRecord{10, 144, 288, 0}));
}

// Water and fences are drawn in front of the whole world, backgrounds behind it.
TEST(EditorDeletion, ThePointerFindsWhatEachPassDrawsOnTop) {
  EditorSession s;
  testing::writeFile(
      s.path("level.txt"),
      testing::levelBytes({{280, 0, 0, 0}, {77, 240, 240, 0}, {10, 240, 240, 0}, {9, 96, 240, 0}, {10, 96, 288, 0}}, 0,
                          1));
  ASSERT_EQ(s.run("level.txt", "", 1), 0);
  // Record 2, the wall, is later in the list at the same place, so list order alone would give 2.
  EXPECT_EQ(topRecordAt(s.editor, 250, 250, false), 1) << "the water over the later wall";
  EXPECT_EQ(topRecordAt(s.editor, 600, 100, false), -1);
  EXPECT_EQ(topRecordAt(s.editor, 600, 100, true), 0) << "with Shift, the layer behind everything";
  // Shift only adds the background to the search: where something stands in front of it, that is
  // still what is found.
  EXPECT_EQ(topRecordAt(s.editor, 100, 300, true), 4);
}

TEST(EditorHistory, CtrlZAndCtrlYUndoAndRedoPlacementsDeletionsAndValues) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
  std::string script = click(1, 100, 110);             // place 9 at (96, 96)
  script += click(4, 60, 300, "right");                // delete the wall at (48, 288)
  // The pointer is moved over the portal first, because the key changes the value of the object
  // under it.
  script += "7 mouse 250 150\n" + tap(8, kKeyEquals);  // the portal's channel 2 -> 3
  // Four undos for three changes; the fourth finds an empty history and must leave both the
  // records and the redo list as they are.
  script += chord(10, kCtrl, kKeyZ) + chord(14, kCtrl, kKeyZ) + chord(18, kCtrl, kKeyZ) + chord(22, kCtrl, kKeyZ);
  ASSERT_EQ(s.run("level.txt", script, 26), 0);
  EXPECT_EQ(s.editor.records, asRecords(kSmallLevel)) << "every change taken back, one extra undo does nothing";
  EXPECT_EQ(s.editor.redo.size(), 3u);

  // A script plays from the first pass, so the redo half needs a new session on an untouched file,
  // which repeats the edits and undos before the three redos.
  EditorSession again;
  testing::writeFile(again.path("level.txt"), testing::levelBytes(kSmallLevel));
  script += chord(26, kCtrl, kKeyY) + chord(30, kCtrl, kKeyY) + chord(34, kCtrl, kKeyY);
  ASSERT_EQ(again.run("level.txt", script, 38), 0);
  std::vector<LevelRecord> expected = asRecords(kSmallLevel);
  expected.erase(expected.begin());
  // The portal was at index 4 and moved to 3 when the first wall was erased on the line above.
  expected[3].owner = 3;
  expected.push_back({9, 96, 96, 0});
  EXPECT_EQ(again.editor.records, expected);
}

TEST(EditorWriters, StoreTheRecordsInListOrderWithoutTheTrailingValues) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel, 77, 1));
  // F2 comes between the two clicks and F3 after both, so the first file must hold one added block
  // and the second file two.
  std::string script = click(1, 100, 110) + tap(4, kKeyF2) + click(6, 200, 110) + tap(9, kKeyF3);
  ASSERT_EQ(s.run("level.txt", script, 11), 0);
  std::vector<LevelRecord> first = asRecords(kSmallLevel);
  first.push_back({9, 96, 96, 0});
  std::vector<LevelRecord> second = first;
  second.push_back({9, 192, 96, 0});
  EXPECT_EQ(readBytes(s.path("Tur/tur3.txt")), recordsOnly(first));
  EXPECT_EQ(readBytes(s.path("Tur/tur1dubl.txt")), recordsOnly(second));
  EXPECT_EQ(readBytes(s.path("level.txt")), testing::levelBytes(kSmallLevel, 77, 1)) << "the level is not saved";
  // Writing the record files does not count as saving: the level still has unsaved changes.
  EXPECT_TRUE(s.editor.dirty);
}

// The level starts with the trailing values 77 and 1, which the editor has to carry through the
// save unchanged.
TEST(EditorSave, CtrlSWritesALevelTheGameReadsBackToTheSameObjects) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel, 77, 1));
  std::string script = click(1, 100, 110) + "4 mouse 250 150\n" + tap(5, kKeyEquals) + chord(7, kCtrl, kKeyS);
  ASSERT_EQ(s.run("level.txt", script, 11), 0);
  EXPECT_FALSE(s.editor.dirty);
  EXPECT_TRUE(s.platform.drew("Сохранено"));
  std::vector<LevelRecord> expected = asRecords(kSmallLevel);
  expected[4].owner = 3;
  expected.push_back({9, 96, 96, 0});
  EXPECT_EQ(
      readBytes(s.path("level.txt")),
      testing::levelBytes(
          {{10, 48, 288, 0}, {10, 96, 288, 0}, {10, 144, 288, 0}, {9, 96, 240, 0}, {30, 240, 144, 3}, {9, 96, 96, 0}},
          77, 1));
  // The game's own reader and refusal checks take it.
  HeadlessPlatform platform;
  Game game(platform);
  // Both calls return something that tests true on a refusal, so false means the level was
  // accepted.
  ASSERT_FALSE(loadLevel(game, s.path("level.txt").string()));
  ASSERT_FALSE(checkSpawnPoints(game));
  // The counts have to match before the loop below, which advances the world's iterator once per
  // expected record without checking for the end.
  ASSERT_EQ(game.world.count(), expected.size());
  auto it = game.world.begin();
  for (const LevelRecord& r : expected) {
    EXPECT_EQ((LevelRecord{it->type, it->x, it->y, it->owner}), r);
    ++it;
  }
  EXPECT_EQ(game.levelReserved, 77);
  EXPECT_EQ(game.levelArtSet, 1);
  for (const auto& entry : fs::directory_iterator(s.folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << "no temporary file is left";
}

// A quick chord: Ctrl already let go in the poll that first sees S.
TEST(EditorSave, AQuickCtrlChordStillSaves) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
  // Ctrl goes up and S goes down in the same pass, 5, so S arrives when Ctrl is no longer held.
  const std::string script = click(1, 100, 110) + "4 key 29 down\n5 key 29 up\n5 key 31 down\n6 key 31 up\n";
  ASSERT_EQ(s.run("level.txt", script, 8), 0);
  EXPECT_FALSE(s.editor.dirty);
  EXPECT_EQ(s.editor.selected, 0) << "S went with Ctrl, not to the palette";
  // 16 bytes for each record and 8 for the two trailing values: 6 records make 104 bytes.
  EXPECT_EQ(fs::file_size(s.path("level.txt")), 16u * (kSmallLevel.size() + 1) + 8);
}

// A chord whose four key events all fall inside one frame is still the chord;
// a letter tapped inside one frame alone is still the letter.
TEST(EditorSave, KeysPressedAndLetGoWithinOneFrameKeepTheirModifiers) {
  struct Case {
    const char* name;
    const char* keys;
    bool saved;
    int selected;
  };
  for (const Case& c : {Case{"Ctrl+S", "4 key 29 down\n4 key 31 down\n4 key 31 up\n4 key 29 up\n", true, 0},
                        Case{"S", "4 key 31 down\n4 key 31 up\n", false, 1}}) {
    SCOPED_TRACE(c.name);
    EditorSession s;
    testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
    ASSERT_EQ(s.run("level.txt", click(1, 100, 110) + c.keys, 6), 0);
    EXPECT_EQ(s.editor.dirty, !c.saved);
    EXPECT_EQ(fs::file_size(s.path("level.txt")), 16u * (kSmallLevel.size() + (c.saved ? 1 : 0)) + 8);
    EXPECT_EQ(s.editor.selected, c.selected);
  }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The reason is a piece of text that the editor's notice has to contain.
struct RefusalCase {
  const char* name;
  std::vector<testing::LevelRecord> level;
  const char* reason;
};

class EditorRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EditorRefusal, ShowsWhatTheGameWouldRefuseAndSavesNothing) {
  EditorSession s;
  const std::string before = testing::levelBytes(GetParam().level);
  testing::writeFile(s.path("level.txt"), before);
  // Saves without any edit, so the refusal comes from the level as opened.
  ASSERT_EQ(s.run("level.txt", chord(1, kCtrl, kKeyS), 6), 0);
  EXPECT_EQ(readBytes(s.path("level.txt")), before);
  EXPECT_NE(s.editor.notice.find(GetParam().reason), std::string::npos) << s.editor.notice;
  EXPECT_TRUE(s.editor.noticeIsError);
  EXPECT_TRUE(s.platform.drew("Не сохранено")) << "the reason is on screen";
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, EditorRefusal,
    ::testing::Values(
        RefusalCase{"NoReachableSpawn", {{9, 96, 240, 0}, {10, 96, 288, 0}}, "нет точки появления (тип 9)"},
        RefusalCase{"UnitHalf", {{10, 96, 288, 0}, {9, 96, 240, 0}, {97, 96, 240, 1}}, "без своего существа"},
        RefusalCase{"NoRecordsBadLength", {}, "нет ни одного объекта"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The game's limits of a level. A level at a limit opens and plays; a stroke
// painted into it places nothing past the limit (in one undo step with what it
// did place); records pushed past it are refused by Ctrl+S and both record
// writers, each with the game's reason.
struct LimitCase {
  const char* name;
  std::vector<testing::LevelRecord> atLimit;
  int paintType;                   // painted from surface (300, 110) across the cells at (288..384, 96)
  std::size_t placed;              // of the stroke's three cells
  testing::LevelRecord overLimit;  // one more record than the limit allows
  const char* reason;
};

LimitCase recordsCase() {
  std::vector<testing::LevelRecord> level = kSmallLevel;
  for (int i = 0; level.size() < static_cast<std::size_t>(kMaxLevelRecords); ++i)
    level.push_back({10, -48 * (1 + i % 256), -48 * (1 + i / 256), 0});  // one wall a cell, off the map's view
  return {"Records", level, 9, 0, {10, -48, 480, 0}, "а можно не больше 32768"};
}

LimitCase layersCase() {
  std::vector<testing::LevelRecord> level;
  for (int i = 0; i < kMaxBackgroundLayers; ++i) level.push_back({280, 0, 0, 0});
  level.insert(level.end(), kSmallLevel.begin(), kSmallLevel.end());
  return {"Layers", level, 280, 0, {281, 0, 0, 0}, "слоёв фона больше, чем можно в уровне: 256"};
}

LimitCase cellCase() {
  std::vector<testing::LevelRecord> level = kSmallLevel;
  for (int i = 0; i < kMaxObjectsInCell; ++i) level.push_back({21, 288 + i % 40, 96 + i % 7, 0});
  return {"Cell", level, 9, 2, {10, 300, 120, 0}, "в клетке (288, 96) объектов больше, чем можно: 64"};
}

class EditorLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(EditorLimits, NeitherPlacementNorAnyWriterGoesPastALimitOfALevel) {
  const LimitCase& c = GetParam();
  EditorSession s;
  const std::string bytes = testing::levelBytes(c.atLimit);
  testing::writeFile(s.path("level.txt"), bytes);
  std::string script = "2 mouse 300 110\n3 button left down\n4 mouse 350 110\n5 mouse 400 110\n6 button left up\n";
  script += chord(8, kCtrl, kKeyZ) + chord(12, kCtrl, kKeyY);
  std::string noticeAfterStroke;
  const auto observe = [&](int pass) {
    if (pass == 1) {
      const auto& palette = s.editor.palette;
      const auto entry =
          std::find_if(palette.begin(), palette.end(), [&](const PaletteEntry& e) { return e.type == c.paintType; });
      ASSERT_NE(entry, palette.end());
      selectEntry(s.editor, static_cast<int>(entry - palette.begin()));
    }
    if (pass == 7) noticeAfterStroke = s.editor.notice;
  };
  ASSERT_EQ(s.run("level.txt", script, 16, observe), 0);
  EXPECT_EQ(s.editor.levelProblem.reason, "") << "a level at the limit plays";
  EXPECT_EQ(s.editor.records.size(), c.atLimit.size() + c.placed) << "undone and done again";
  EXPECT_EQ(s.editor.undo.size(), c.placed > 0 ? 1u : 0u);
  EXPECT_TRUE(s.editor.redo.empty());
  EXPECT_EQ(noticeAfterStroke.rfind("Не поставлено, игра не примет уровень: ", 0), 0u) << noticeAfterStroke;
  EXPECT_NE(noticeAfterStroke.find(c.reason), std::string::npos) << noticeAfterStroke;

  // As an editor without the placement check would have left it.
  s.editor.records.push_back({c.overLimit.type, c.overLimit.x, c.overLimit.y, c.overLimit.owner});
  EXPECT_FALSE(saveLevel(s.editor));
  EXPECT_EQ(s.editor.notice.rfind("Не сохранено, игра не примет уровень: ", 0), 0u) << s.editor.notice;
  EXPECT_NE(s.editor.notice.find(c.reason), std::string::npos) << s.editor.notice;
  for (const char* writer : {kRecordFileA, kRecordFileB}) {
    EXPECT_FALSE(writeRecords(s.editor, writer));
    EXPECT_FALSE(fs::exists(s.path(writer))) << writer;
    EXPECT_EQ(s.editor.notice.rfind("Не записано, игра не примет уровень: ", 0), 0u) << s.editor.notice;
    EXPECT_NE(s.editor.notice.find(c.reason), std::string::npos) << s.editor.notice;
  }
  EXPECT_EQ(readBytes(s.path("level.txt")), bytes);
}

INSTANTIATE_TEST_SUITE_P(Limits, EditorLimits, ::testing::Values(recordsCase(), layersCase(), cellCase()),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(EditorOpening, ARefusedFileOpensForRepairAndAMissingOneStartsEmpty) {
  EditorSession s;
  // Two records and three stray bytes: the game refuses the length.
  std::string bytes = testing::levelBytes({{10, 96, 288, 0}, {9, 96, 240, 0}}) + "xyz";
  testing::writeFile(s.path("broken.txt"), bytes);
  ASSERT_EQ(s.run("broken.txt", "", 2), 0);
  EXPECT_EQ(s.editor.records.size(), 2u) << "every whole record is kept";
  EXPECT_TRUE(s.platform.drew(
      "Игра не примет файл в этом виде: это не файл уровня: длина файла в байтах — 43, а у уровня она 16 × N + 8"));

  EditorSession fresh;
  ASSERT_EQ(fresh.run("new.txt", click(1, 100, 300) + chord(4, kCtrl, kKeyS), 8), 0);
  EXPECT_EQ(fresh.editor.records.size(), 1u);
  EXPECT_FALSE(fs::exists(fresh.path("new.txt"))) << "a level without a reachable spawn block is not saved";
  EXPECT_NE(fresh.editor.notice.find("точка появления"), std::string::npos) << fresh.editor.notice;
}

TEST(EditorLeaving, AsksFirstWithUnsavedChanges) {
  // Unchanged: Esc leaves at once.
  EditorSession quiet;
  testing::writeFile(quiet.path("level.txt"), testing::levelBytes(kSmallLevel));
  ASSERT_EQ(quiet.run("level.txt", tap(1, 1), 50), 0);
  // The limit was 50 passes, so a count under 5 shows that Esc ended the run and not the limit.
  EXPECT_LT(quiet.platform.passes(), 5);

  // Changed: Esc asks, N stays, the close box asks again, Y leaves without saving.
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
  // The Y has to follow the close box: N has already dismissed the question that Esc raised, and
  // only an open question takes Y as an answer.
  std::string script = click(1, 100, 110) + tap(4, 1) + tap(7, kKeyN) + "10 close\n" + tap(12, kKeyY);
  ASSERT_EQ(s.run("level.txt", script, 50), 0);
  EXPECT_EQ(s.platform.passes(), 12) << "Y answered at pass 12";
  // The flag stays set because the run ended while the question was still open.
  EXPECT_TRUE(s.editor.askingToLeave);
  EXPECT_EQ(readBytes(s.path("level.txt")), testing::levelBytes(kSmallLevel));
}

TEST(EditorPlay, F5SavesThenStartsTheGameOnTheLevel) {
  EditorSession s;
  testing::writeFile(s.path("level.txt"), testing::levelBytes(kSmallLevel));
  // F5 is pressed with the placed block still unsaved, so the file size checked below shows that
  // the save took place.
  ASSERT_EQ(s.run("level.txt", click(1, 100, 110) + tap(4, kKeyF5), 6), 0);
  ASSERT_EQ(s.launched.size(), 1u);
  EXPECT_EQ(s.launched[0], s.path("level.txt").string());
  EXPECT_FALSE(s.editor.dirty);
  EXPECT_EQ(fs::file_size(s.path("level.txt")), 16u * (kSmallLevel.size() + 1) + 8);
}

}  // namespace
}  // namespace dedaru::editor
