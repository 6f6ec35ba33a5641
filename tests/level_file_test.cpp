// The level reader: records in file order, 16-bit fields, the level art set,
// and every refusal, also through a whole start-up on the headless platform.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fonts/fonts.h"
#include "platform/headless_platform.h"
#include "support/level_files.h"
#include "support/test_game.h"
#include "world/world.h"

namespace dedaru {
namespace {

using testing::levelBytes;
using testing::LevelRecord;
using testing::ScratchFolder;
using testing::TestGame;

// Each 32-bit field of a record keeps its low 16 bits, read as a signed number: 70000 - 65536 =
// 4464, and 123456 - 131072 = -7616. Out-of-range values wrap and are not refused.
TEST(LevelFile, RecordsBecomeObjectsInFileOrderWithLow16BitsKept) {
  ScratchFolder folder;
  const std::vector<LevelRecord> records = {
      {10, 48, 96, 0},
      {70000, -1, 32768, -32769},           // 70000 -> 4464, 32768 -> -32768, -32769 -> 32767
      {0x12345678, 65535, -65536, 123456},  // 0x5678, -1, 0, 123456 -> -7616
      {9, -32768, 32767, 3},
  };
  folder.level(levelBytes(records, /*reserved=*/-77, /*artSet=*/5));
  TestGame t;
  t.add(11, 1, 2);  // anything already there is deleted first
  // The refusal counts as true when there is one, so `false` here means the level was accepted.
  ASSERT_FALSE(loadLevel(t.game));

  struct Expected {
    int type, x, y, owner;
  };
  const Expected expected[] = {
      {10, 48, 96, 0}, {4464, -1, -32768, 32767}, {0x5678, -1, 0, -7616}, {9, -32768, 32767, 3}};
  // Four objects, not five: the one added beforehand is gone. The loop below also relies on this
  // count when it indexes `expected`.
  ASSERT_EQ(t.game.world.count(), 4u);
  std::size_t k = 0;
  for (const WorldObject& o : t.game.world) {
    EXPECT_EQ(o.type, expected[k].type) << k;
    EXPECT_EQ(o.x, expected[k].x) << k;
    EXPECT_EQ(o.y, expected[k].y) << k;
    EXPECT_EQ(o.owner, expected[k].owner) << k;
    // A record has only type, position and owner, so the other fields must come out zero or empty.
    EXPECT_EQ(o.targetX, 0);
    EXPECT_EQ(o.health, 0);
    EXPECT_EQ(o.bobPhase, 0.0f);
    EXPECT_EQ(o.name, "");
    ++k;
  }
  EXPECT_EQ(t.game.levelReserved, -77);
  EXPECT_EQ(t.game.levelArtSet, 5);
  // The cursor is on the last object read.
  ASSERT_TRUE(t.game.world.hasCurrent());
  EXPECT_EQ(t.game.world.current().type, 9);
}

TEST(LevelFile, ManyRecordsKeepTheirOrder) {
  ScratchFolder folder;
  std::vector<LevelRecord> records;
  // The types run from 1000 to 1499 and so avoid 500 and 97, which must come in pairs. With x
  // growing by 3, at most 16 objects share a 48-px cell, well below the limit per cell.
  for (int i = 0; i < 500; ++i) records.push_back({1000 + i, i * 3, -i, i % 7});
  folder.level(levelBytes(records));
  TestGame t;
  ASSERT_FALSE(loadLevel(t.game));
  ASSERT_EQ(t.game.world.count(), 500u);
  int i = 0;
  for (const WorldObject& o : t.game.world) {
    ASSERT_EQ(o.type, 1000 + i);
    ASSERT_EQ(o.x, i * 3);
    ++i;
  }
}

// Writes a 2 x 2 opaque image, creating its folder first. It returns nothing because ASSERT_TRUE
// can only be used in a void function; a failure there leaves this helper but not the calling
// test.
void writeTinyPng(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  const std::uint32_t pixels[4] = {0xFF20A040u, 0xFF20A040u, 0xFF20A040u, 0xFF20A040u};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_BGRA;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr));
}

// The images are on disk for all three values, so a width of 0 for 1 and -1 means the art was not
// loaded and not that its files were absent. A width of 2 is that of the tiny image.
TEST(LevelFile, ArtSetIsLoadedOnlyWhenLevelArtSetIsZero) {
  for (const int artSet : {0, 1, -1}) {
    ScratchFolder folder;
    writeTinyPng("fon/fon1.png");
    for (int n : {200, 201, 202}) writeTinyPng("sprite/" + std::to_string(n) + ".png");
    folder.level(levelBytes({{10, 0, 0, 0}}, 0, artSet));
    TestGame t;
    ASSERT_FALSE(loadLevel(t.game));
    for (int id : {119, 136, 137, 138})
      EXPECT_EQ(t.platform.spriteWidth(id), artSet == 0 ? 2 : 0) << artSet << " " << id;
  }
}

// The reason loadLevel gives for Tur/1.txt holding `bytes`.
std::string refusalFor(const std::string& bytes) {
  // Each call gets its own folder and game, so no level file or object carries over between cases.
  // An empty result means the level was accepted.
  ScratchFolder folder;
  folder.level(bytes);
  TestGame t;
  return loadLevel(t.game).reason;
}

TEST(LevelFile, RefusesFilesThatCannotHoldRecords) {
  // One record of 16 bytes and the trailer of 8 make 24 bytes, the shortest length accepted. The
  // cases below cut this or add to it.
  const std::string one = levelBytes({{10, 0, 0, 0}});
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "the file is empty"},
      {std::string(8, '\0'), "8 bytes long, not 16 x N + 8"},  // trailer only: no record
      {std::string(16, '\0'), "16 bytes long"},
      {one.substr(0, 23), "23 bytes long"},
      {one + "x", "25 bytes long"},
      {one + std::string(15, '\0'), "39 bytes long"},
      {std::string(7, 'a'), "7 bytes long"},
  };
  for (const auto& c : cases) EXPECT_NE(refusalFor(c.bytes).find(c.reason), std::string::npos) << c.reason;
  EXPECT_EQ(refusalFor(one), "");
  // 24 + 16 = 40 bytes is 16 x 2 + 8, so it is accepted. The length alone decides how many records
  // there are, and the former trailer is then read as the first half of the second record.
  EXPECT_EQ(refusalFor(one + std::string(16, '\0')), "");
}

// Whole creature-and-body pairs load as they stand; halves are refused.
TEST(LevelFile, AcceptsUnitPairsAndRefusesHalves) {
  // A creature, type 500, must be followed directly by its body, type 97, after the types are cut
  // to 16 bits. The message names the first record that breaks this: with 500, 10, 97 it is record
  // 0, not the stray body at the end. Positions within a pair may differ.
  const struct {
    std::vector<LevelRecord> records;
    const char* reason;  // empty: accepted
  } cases[] = {
      {{{10, 0, 0, 0}, {500, 100, 56, 0}, {97, 124, 100, 0}}, ""},
      {{{500, 0, 0, 4}, {97, 0, 0, 4}, {500, 9, 9, 0}, {97 + 65536, 9, 9, 0}}, ""},  // two pairs; low 16 bits
      {{{10, 0, 0, 0}, {500, 0, 0, 1}}, "object record 1 (counting from 0), the last, is a creature"},
      {{{500, 0, 0, 0}, {10, 0, 0, 0}, {97, 0, 0, 0}},
       "object record 0 (counting from 0) is a creature (type 500) not"},
      {{{97 + 65536, 0, 0, 0}}, "object record 0 (counting from 0) is a body (type 97) without its creature"},
      {{{500, 0, 0, 0}, {97, 0, 0, 0}, {97, 0, 0, 0}}, "object record 2 (counting from 0) is a body"},
      {{{500, 0, 0, 0}, {500, 0, 0, 0}, {97, 0, 0, 0}}, "object record 0 (counting from 0) is a creature"},
  };
  for (const auto& c : cases) {
    const std::string reason = refusalFor(levelBytes(c.records));
    // Accepted levels need a comparison of their own, because searching for an empty text succeeds
    // in any reason.
    if (*c.reason == '\0') {
      EXPECT_EQ(reason, "") << c.records.size();
    } else {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
  }
}

TEST(LevelFile, MissingFileIsCreatedEmptyAndRefused) {
  ScratchFolder folder;
  // The folder has to exist for the file to be created; without it the refusal is a different one.
  std::filesystem::create_directory("Tur");
  TestGame t;
  EXPECT_EQ(loadLevel(t.game).reason, "the file was missing (it has now been created empty)");
  ASSERT_TRUE(std::filesystem::exists("Tur/1.txt"));
  EXPECT_EQ(std::filesystem::file_size("Tur/1.txt"), 0u);
  // The next start finds it empty.
  EXPECT_EQ(loadLevel(t.game).reason, "the file is empty");
}

// Levels at and just past the limits no real level reaches: the limit itself
// is read as usual, one more is refused with the limit named.
TEST(LevelFile, HostileLevelsBeyondTheLimitsAreRefused) {
  const auto level = [](int layers, int stacked, int walls) {
    std::vector<LevelRecord> records;
    // Types 280 and 110 both count as background layers. All of them lie on one spot, so accepting
    // 256 there also shows that layers do not count towards the 64 objects of a cell.
    for (int i = 0; i < layers; ++i) records.push_back({i % 2 == 0 ? 280 : 110, -100, 0, 0});
    // The point (-43, -8) belongs to the cell at (-48, -48) because cells are rounded down.
    // Rounding towards zero would put it in the cell at (0, 0).
    for (int i = 0; i < stacked; ++i) records.push_back({9, -48 + 5, -48 + 40, 0});  // all in the cell at (-48, -48)
    // One wall to a cell, 1000 to a row, so the record limit is reached without filling any cell.
    // Large x values wrap to negative ones, but a row spans less than 65536 px and its walls never
    // meet.
    for (int i = 0; i < walls; ++i) records.push_back({10, 48 * (i % 1000), 48 * (i / 1000), 0});
    return levelBytes(records);
  };
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {level(kMaxBackgroundLayers, 0, 1), ""},
      {level(kMaxBackgroundLayers + 1, 0, 1), "the level has more than 256 background layers, the limit of a level"},
      {level(0, kMaxObjectsInCell, 1), ""},
      {level(0, kMaxObjectsInCell + 1, 1),
       "the 48-px cell at (-48, -48) holds more than 64 objects, the limit of a level"},
      {level(0, 0, static_cast<int>(kMaxLevelRecords)), ""},
      {level(0, 0, static_cast<int>(kMaxLevelRecords) + 1),
       "the file holds 32769 object records, more than the limit of 32768"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusalFor(c.bytes), c.reason) << c.reason;
}

// Puts `what` in the place of Tur/1.txt in the working folder.
void plantInPlaceOfLevel(const std::string& what) {
  namespace fs = std::filesystem;
  // Returns before the folder is made, since its absence is the whole case.
  if (what == "no Tur folder") return;
  if (what == "a folder") {
    fs::create_directories("Tur/1.txt");
    return;
  }
  fs::create_directory("Tur");
  // Opening a FIFO for reading normally waits until someone writes to it, so a reader that did not
  // turn it away would hang here instead of failing.
  if (what == "a FIFO") mkfifo("Tur/1.txt", 0644);
  // Reading this device gives no bytes at all, so it could pass for an empty file; the test
  // expects it to be named as a device.
  if (what == "a device") fs::create_symlink("/dev/null", "Tur/1.txt");
  // A link's target is looked up from the folder the link is in, so this one leads to itself.
  if (what == "a link loop") fs::create_symlink("1.txt", "Tur/1.txt");
  // Seen from "Tur", the target is elsewhere.txt in the working folder, the very file the test
  // later checks was not created.
  if (what == "a dangling link") fs::create_symlink("../elsewhere.txt", "Tur/1.txt");
}

// Each thing that can stand in the file's place is refused with its own cause.
TEST(LevelFile, MissingFolderAndUnreadableFilesAreRefused) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    const char* reason;
    const char* shown;  // in the window
  } cases[] = {
      {"no Tur folder", "the file is missing and cannot be created: its folder \"Tur\" does not exist",
       "файла нет, и его не создать: нет папки \"Tur\""},
      {"a folder", "it is a folder, not a file", "это папка, а не файл"},
      {"a FIFO", "it is not a regular file (a FIFO, a device or a socket)",
       "это не обычный файл (канал, устройство или сокет)"},
      {"a device", "it is not a regular file (a FIFO, a device or a socket)",
       "это не обычный файл (канал, устройство или сокет)"},
      {"a link loop", "it is a loop of symbolic links", "это петля символьных ссылок"},
      {"a dangling link", "it is a symbolic link to a missing file; only a plain missing file is created",
       "это символьная ссылка на несуществующий файл; создаётся только сам отсутствующий файл"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    plantInPlaceOfLevel(c.what);
    TestGame t;
    const LevelRefusal refusal = loadLevel(t.game);
    EXPECT_EQ(refusal.reason, c.reason) << c.what;
    EXPECT_EQ(refusal.shown, c.shown) << c.what;
    // Creating a file through a dangling link creates the link's target, so the refusal has to
    // come before any attempt to create.
    EXPECT_FALSE(fs::exists("elsewhere.txt")) << "the level was created through a link";
  }
  if (geteuid() != 0) {  // permissions do not stop root
    ScratchFolder folder;
    fs::create_directory("Tur");
    // Without search permission on the folder the file inside cannot even be looked up, so this is
    // reported as unreadable and not as missing.
    chmod("Tur", 0);
    TestGame t;
    const LevelRefusal refusal = loadLevel(t.game);
    EXPECT_EQ(refusal.reason, "it cannot be read (Permission denied)");
    EXPECT_EQ(refusal.shown, "нет права читать файл");
    // Gives the permissions back while `folder` still exists, because a folder without them cannot
    // be listed.
    chmod("Tur", S_IRWXU);
  }
  if (geteuid() != 0) {  // permissions do not stop root
    ScratchFolder folder;
    const std::string bytes = levelBytes({{10, 0, 0, 0}, {9, 0, 0, 0}});
    folder.level(bytes);
    chmod("Tur/1.txt", S_IWUSR);  // write-only: must be refused, not emptied
    TestGame t;
    EXPECT_NE(loadLevel(t.game).reason.find("cannot be read"), std::string::npos);
    chmod("Tur/1.txt", S_IRUSR);  // read-only: read as usual
    EXPECT_EQ(loadLevel(t.game).reason, "");
    // The file still has its 2 x 16 + 8 = 40 bytes, so neither the refused start nor the accepted
    // one wrote to it.
    EXPECT_EQ(std::filesystem::file_size("Tur/1.txt"), bytes.size());
  }
}

// A whole start-up in a scratch folder: the refusal is a message box "Error"
// naming the file with the reason in the player's words, the reason in
// English on standard error, an orderly shutdown and status 1.
TEST(LevelFile, RefusedLevelsStopTheGameWithStatusOne) {
  // `write` separates a missing file from an empty one, as both have no bytes. The two texts go to
  // different places: `reason` to standard error and `shown` to the message box.
  const struct {
    bool write;
    std::string bytes;
    const char* reason;
    const char* shown;  // in the box
  } cases[] = {
      {false, "", "the file was missing (it has now been created empty)", "файла не было (теперь он создан пустым)"},
      {true, "", "the file is empty", "файл пуст"},
      {true, std::string(30, '\x01'), "the file is 30 bytes long, not 16 x N + 8 bytes with at least one object record",
       "это не файл уровня: длина файла в байтах — 30, а у уровня она 16 × N + 8"},
      {true, levelBytes({{9, 0, 0, 0}, {10, 0, 48, 0}}), "no spawn block (type 9) after its first object",
       "нет точки появления (тип 9) после первого объекта"},
      {true, levelBytes({{9, 0, 0, 0}}), "its only object is a spawn block", "в уровне только точка появления"},
      {true, levelBytes({{10, 0, 0, 0}, {500, 0, 0, 1}}), "is a creature (type 500) whose body",
       "объект 2 — последнее существо (тип 500), а его тела (тип 97) в файле нет"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    std::filesystem::create_directory("Tur");
    if (c.write) folder.level(c.bytes);
    HeadlessPlatform platform;
    Game game(platform);
    ::testing::internal::CaptureStderr();
    const int status = runGame(game);
    // Ends the capture before any check can leave the test; gtest allows only one capture of
    // standard error at a time.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << c.reason;
    ASSERT_EQ(platform.messages().size(), 1u) << c.reason;
    std::string message = platform.messages()[0];
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the title and first sentence.
    EXPECT_EQ(message.rfind("Ошибка: Этот уровень нельзя сыграть.", 0), 0u) << message;
    // Every line fits a small screen; unwrapped, the reason is there whole.
    std::size_t longest = 0;
    // Measures each line between newlines. The last one has no newline, so its end is set to the
    // message's size, and the next start then lies beyond it and ends the loop. Lengths are in
    // characters, since a Cyrillic letter takes two bytes in UTF-8.
    for (std::size_t start = 0, end = 0; start <= message.size(); start = end + 1) {
      end = message.find('\n', start);
      if (end == std::string::npos) end = message.size();
      longest =
          std::max<std::size_t>(longest, static_cast<std::size_t>(characterCount(message.substr(start, end - start))));
    }
    EXPECT_LE(longest, kMessageColumns + 8) << message;  // + the title's "Ошибка: " on the first
    // Wrapping may break a sentence at any space, so newlines become spaces before the searches.
    // This has to follow the measuring above, which needs the line breaks.
    std::replace(message.begin(), message.end(), '\n', ' ');
    EXPECT_NE(message.find("Файл уровня \"Tur/1.txt\": "), std::string::npos) << message;
    EXPECT_NE(message.find(c.shown), std::string::npos) << message;
    EXPECT_EQ(message.find(c.reason), std::string::npos) << message;  // no English in the box
    EXPECT_NE(err.find("The level file \"Tur/1.txt\" cannot be played: "), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(platform.stoppedLayers().size(), 10u);
    EXPECT_EQ(platform.flips(), 0) << "no frame is drawn for a refused level";
  }
}

TEST(LevelFile, PlayableLevelStartsWithStatusZero) {
  ScratchFolder folder;
  // The spawn block comes second because one in the first record would not count. Its y of 452 is
  // 48 px above the block at 500.
  folder.level(levelBytes({{10, 0, 500, 0}, {9, 0, 452, 0}, {10, 48, 500, 0}}));
  HeadlessPlatform platform;
  Game game(platform);
  ShellOptions options;
  // Limits the main loop to two passes, so that `runGame` returns by itself with no player to end
  // the game.
  options.maxPasses = 2;
  EXPECT_EQ(runGame(game, options), 0);
  EXPECT_TRUE(platform.messages().empty());
}

}  // namespace
}  // namespace dedaru
