// The editor's save (Ctrl+S, F5) never loses or mangles the player's file: a
// table of what stands at the level's name (mode, owner, links, a file the
// editor did not open) and what the save leaves there, bytes, mode, owner and
// link kind, with the question it asks and the notice it shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/editor_session.h"

namespace dedaru::editor {
namespace {

namespace fs = std::filesystem;
using testing::chord;
using testing::EditorSession;
using testing::tap;
using Question = Editor::SaveQuestion;

constexpr int kKeyS = 31, kKeyY = 21, kKeyN = 49, kCtrl = 29, kKeyF5 = 63;

// A floor of three walls with a spawn block above the middle one.
const std::vector<testing::LevelRecord> kOldLevel = {
    {10, 48, 288, 0}, {10, 96, 288, 0}, {10, 144, 288, 0}, {9, 96, 240, 0}, {30, 240, 144, 2}};
std::vector<testing::LevelRecord> newLevel() {
  std::vector<testing::LevelRecord> level = kOldLevel;
  level.push_back({10, 192, 288, 0});
  return level;
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct stat lstatOf(const fs::path& p) {
  struct stat info {};
  lstat(p.c_str(), &info);
  return info;
}

struct SaveCase {
  const char* name;
  // Makes the folder's files; returns the name the editor opens and saves.
  std::function<std::string(EditorSession&)> prepare;
  // After the editor has opened the level, before the save.
  std::function<void(EditorSession&)> meanwhile;
  Question question;           // the question the save asks (None: it saves at once)
  bool answer;                 // the player's answer to it
  bool saved;                  // the new level is in the file afterwards
  mode_t mode;                 // the file's mode afterwards
  const char* notice;          // the notice starts so
  const char* file = nullptr;  // where the bytes are checked, when not the name saved
  bool staysLink = false;      // the name saved is a symbolic link, before and after
  bool needsRoot = false;
};

std::string levelFile(EditorSession& s, const char* name, mode_t mode) {
  testing::writeFile(s.path(name), testing::levelBytes(kOldLevel));
  chmod(s.path(name).c_str(), mode);
  return name;
}

std::vector<SaveCase> saveCases() {
  const auto plain = [](mode_t mode) { return [mode](EditorSession& s) { return levelFile(s, "level.txt", mode); }; };
  const auto none = [](EditorSession&) {};
  return {
      {"Plain0644", plain(0644), none, Question::None, false, true, 0644, "Сохранено"},
      {"Private0600", plain(0600), none, Question::None, false, true, 0600, "Сохранено"},
      {"Group0640", plain(0640), none, Question::None, false, true, 0640, "Сохранено"},
      {"GroupWritable0664", plain(0664), none, Question::None, false, true, 0664, "Сохранено"},
      {"ReadOnlySavedWhenConfirmed", plain(0444), none, Question::SaveReadOnly, true, true, 0444, "Сохранено"},
      {"ReadOnlyKeptWhenNot", plain(0444), none, Question::SaveReadOnly, false, false, 0444, "Не сохранено: файл"},
      {"SymbolicLinkWritesItsTarget",
       [](EditorSession& s) {
         levelFile(s, "real.txt", 0640);
         fs::create_symlink("real.txt", s.path("link.txt"));
         return std::string("link.txt");
       },
       none, Question::None, false, true, 0640, "Сохранено", "real.txt", true},
      {"HardLinksAllSeeTheNewLevel",
       [](EditorSession& s) {
         levelFile(s, "level.txt", 0644);
         fs::create_hard_link(s.path("level.txt"), s.path("other-name.txt"));
         return std::string("level.txt");
       },
       none, Question::None, false, true, 0644, "Сохранено", "other-name.txt"},
      {"NameOf244Bytes", [](EditorSession& s) { return levelFile(s, (std::string(240, 'n') + ".txt").c_str(), 0644); },
       none, Question::None, false, true, 0644, "Сохранено"},
      {"FileItRefusedToOpenIsKept",
       [](EditorSession& s) {
         testing::writeFile(s.path("big.txt"), std::string(600 * 1024, 'x'));
         return std::string("big.txt");
       },
       none, Question::ReplaceUnopened, false, false, 0644, "Не сохранено: файл"},
      {"FileItRefusedToOpenIsReplacedWhenConfirmed",
       [](EditorSession& s) {
         testing::writeFile(s.path("big.txt"), std::string(600 * 1024, 'x'));
         return std::string("big.txt");
       },
       none, Question::ReplaceUnopened, true, true, 0644, "Сохранено"},
      {"FilePutInItsPlaceSinceOpening", plain(0644),
       [](EditorSession& s) {
         testing::writeFile(s.path("elsewhere.txt"), "not a level");
         fs::rename(s.path("elsewhere.txt"), s.path("level.txt"));
       },
       Question::ReplaceUnopened, false, false, 0644, "Не сохранено: файл"},
      {"FileMadeWhereANewLevelWasStarted", [](EditorSession&) { return std::string("new.txt"); },
       [](EditorSession& s) { testing::writeFile(s.path("new.txt"), "someone else's"); }, Question::ReplaceUnopened,
       false, false, 0644, "Не сохранено: файл"},
      {"AnotherOwnerIsKept",
       [](EditorSession& s) {
         levelFile(s, "level.txt", 0640);
         if (chown(s.path("level.txt").c_str(), 4242, 4343) != 0) ADD_FAILURE() << "chown";
         return std::string("level.txt");
       },
       none, Question::None, false, true, 0640, "Сохранено", nullptr, false, true},
      {"AnotherOwnersReadOnlyFileKeepsBoth",
       [](EditorSession& s) {
         levelFile(s, "level.txt", 0400);
         if (chown(s.path("level.txt").c_str(), 4242, 4343) != 0) ADD_FAILURE() << "chown";
         return std::string("level.txt");
       },
       none, Question::SaveReadOnly, true, true, 0400, "Сохранено", nullptr, false, true},
  };
}

class EditorSaving : public ::testing::TestWithParam<SaveCase> {};

TEST_P(EditorSaving, KeepsThePlayersFile) {
  const SaveCase& c = GetParam();
  if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  EditorSession s;
  const std::string name = c.prepare(s);
  const fs::path saved = s.path(name);
  const fs::path checked = c.file ? s.path(c.file) : saved;
  const struct stat before = lstatOf(checked);
  ASSERT_EQ(s.run(name, "", 1), 0);
  c.meanwhile(s);
  const std::string bytesBeforeSave = readBytes(checked);
  s.editor.records.clear();
  s.game.levelReserved = 0;
  s.game.levelArtSet = 1;
  for (const auto& r : newLevel()) s.editor.records.push_back({r.type, r.x, r.y, r.owner});

  const bool savedAtOnce = saveLevel(s.editor);
  EXPECT_EQ(savedAtOnce, c.question == Question::None);
  EXPECT_EQ(s.editor.saveQuestion, c.question);
  if (c.question != Question::None) {
    EXPECT_EQ(readBytes(checked), bytesBeforeSave) << "nothing is written before the answer";
    answerQuestion(s.editor, c.answer, !c.answer, false, 0, 0);
    EXPECT_EQ(s.editor.saveQuestion, Question::None);
  }
  const std::string expected = c.saved ? testing::levelBytes(newLevel()) : bytesBeforeSave;
  EXPECT_EQ(readBytes(checked), expected);
  EXPECT_EQ(readBytes(saved), expected) << "the name saved shows the same bytes";
  const struct stat after = lstatOf(checked);
  EXPECT_EQ(after.st_mode & 07777, c.mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(S_ISLNK(lstatOf(saved).st_mode), c.staysLink) << "a symbolic link stays a link";
  EXPECT_EQ(after.st_nlink, before.st_nlink == 0 ? 1 : before.st_nlink) << "hard links stay";
  EXPECT_EQ(s.editor.notice.rfind(c.notice, 0), 0u) << s.editor.notice;
  for (const auto& entry : fs::directory_iterator(saved.parent_path()))
    EXPECT_EQ(entry.path().filename().string().rfind(".dedaru-", 0), std::string::npos)
        << "no temporary or backup is left: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorSaving, ::testing::ValuesIn(saveCases()),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(EditorSaveRefusals, WhatCannotHoldALevelIsNamedAndLeftAlone) {
  struct Row {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const Row rows[] = {
      {"dangling.txt", [](const fs::path& p) { fs::create_symlink("nowhere.txt", p); },
       "символьная ссылка на несуществующий файл"},
      {"loop.txt", [](const fs::path& p) { fs::create_symlink("loop.txt", p); }, "петля символьных ссылок"},
      {"fifo.txt", [](const fs::path& p) { mkfifo(p.c_str(), 0644); }, "это не обычный файл"},
      {"folder.txt", [](const fs::path& p) { fs::create_directory(p); }, "это папка"},
  };
  for (const Row& row : rows) {
    EditorSession s;
    row.make(s.path(row.name));
    ASSERT_EQ(s.run(row.name, "", 1), 0);
    for (const auto& r : newLevel()) s.editor.records.push_back({r.type, r.x, r.y, r.owner});
    EXPECT_FALSE(saveLevel(s.editor)) << row.name;
    EXPECT_EQ(s.editor.saveQuestion, Question::None) << row.name;
    EXPECT_EQ(s.editor.notice, std::string("Не сохранено \"") + s.path(row.name).string() + "\": " + row.reason);
    EXPECT_FALSE(fs::exists(s.path("nowhere.txt"))) << "nothing is made at a link's target";
  }
}

TEST(EditorSaveTemporaries, AKilledSavesLeftoverGoesAtTheNextSaveAndNothingElseDoes) {
  EditorSession s;
  levelFile(s, "level.txt", 0644);
  const auto make = [&](const char* name) { testing::writeFile(s.path(name), "left"); };
  make(".dedaru-save-a1B2c3");    // a killed save's
  make(".dedaru-save-new001");    // another save's, made this instant, not yet locked
  make(".dedaru-save-busy01");    // a save in progress holds its lock
  make(".dedaru-save-toolong1");  // not a name the editor gives
  make(".dedaru-backup-x1y2z3");  // a backup is never removed for the player
  for (const char* old : {".dedaru-save-a1B2c3", ".dedaru-save-busy01"})
    fs::last_write_time(s.path(old), fs::file_time_type::clock::now() - std::chrono::minutes(2));
  const int busy = open(s.path(".dedaru-save-busy01").c_str(), O_RDONLY);
  ASSERT_EQ(flock(busy, LOCK_EX), 0);
  ASSERT_EQ(s.run("level.txt", "", 1), 0);
  s.editor.records.push_back({10, 192, 288, 0});
  EXPECT_TRUE(saveLevel(s.editor)) << s.editor.notice;
  close(busy);
  EXPECT_FALSE(fs::exists(s.path(".dedaru-save-a1B2c3")));
  EXPECT_TRUE(fs::exists(s.path(".dedaru-save-new001")));
  EXPECT_TRUE(fs::exists(s.path(".dedaru-save-busy01")));
  EXPECT_TRUE(fs::exists(s.path(".dedaru-save-toolong1")));
  EXPECT_TRUE(fs::exists(s.path(".dedaru-backup-x1y2z3")));
}

TEST(EditorSaveQuestions, AppearInTheWindowAndF5PlaysOnceAnsweredYes) {
  // A read-only level: F5 asks, N keeps the file and starts nothing; F5 again
  // and Y saves and plays. Ctrl+S after that asks no more this session.
  EditorSession s;
  levelFile(s, "level.txt", 0444);
  std::vector<bool> questionShown;
  const auto observe = [&](int pass) {
    if (pass == 6 || pass == 14) questionShown.push_back(s.platform.drew("Файл только для чтения:"));
  };
  std::string script = "1 mouse 100 110\n2 button left down\n3 button left up\n";
  script += tap(5, kKeyF5) + tap(8, kKeyN) + tap(12, kKeyF5) + tap(16, kKeyY);
  ASSERT_EQ(s.run("level.txt", script, 20, observe), 0);
  EXPECT_EQ(questionShown, (std::vector<bool>{true, true}));
  ASSERT_EQ(s.launched.size(), 1u);
  EXPECT_FALSE(s.editor.dirty);
  EXPECT_EQ(lstatOf(s.path("level.txt")).st_mode & 07777, 0444u);

  EditorSession again;
  levelFile(again, "level.txt", 0444);
  script = "1 mouse 100 110\n2 button left down\n3 button left up\n" + tap(5, kKeyF5) + tap(8, kKeyY);
  script += "10 mouse 150 110\n11 button left down\n12 button left up\n" + chord(14, kCtrl, kKeyS);
  ASSERT_EQ(again.run("level.txt", script, 20), 0);
  EXPECT_EQ(again.editor.saveQuestion, Question::None) << "asked once a session";
  EXPECT_FALSE(again.editor.dirty);
}

}  // namespace
}  // namespace dedaru::editor

namespace dedaru::editor {
namespace {

TEST(EditorSaveKills, AKilledSaveLeavesTheOldOrTheNewFileAndTheNextSaveClearsItsLeftover) {
  testing::TempFolder folder;
  const fs::path level = folder.path() / "level.txt";
  const std::string oldBytes = testing::levelBytes(kOldLevel);
  const std::vector<std::uint8_t> newBytes = [] {
    const std::string text = testing::levelBytes(newLevel());
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }();
  const std::string newText(newBytes.begin(), newBytes.end());
  testing::writeFile(level, oldBytes);
  int leftBehind = 0;
  for (int round = 0; round < 30; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) saveFile(inspectSaveTarget(level), newBytes);  // saves until it is killed
    }
    usleep(static_cast<useconds_t>(200 + 97 * round));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = readBytes(level);
    EXPECT_TRUE(now == oldBytes || now == newText) << "round " << round << ": " << now.size() << " bytes";
    // A leftover goes once it is older than another save's could be: as if the
    // player saved again a while later.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().filename().string().rfind(kSaveTemporaryPrefix, 0) != 0) continue;
      ++leftBehind;
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    EXPECT_TRUE(saveFile(inspectSaveTarget(level), newBytes).problem.empty());
    for (const auto& entry : fs::directory_iterator(folder.path()))
      EXPECT_NE(entry.path().filename().string().rfind(".dedaru-", 0), 0u) << "round " << round << ": " << entry.path();
  }
  // Most kills land inside a save and leave its temporary, which the next save cleared.
  RecordProperty("temporariesLeftByKills", leftBehind);
}

}  // namespace
}  // namespace dedaru::editor
