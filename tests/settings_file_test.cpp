// The settings file: missing, garbled, unreadable, unwritable, and a round
// trip; the settings' rows on the setup panel acting on the machine; the
// mixer's two volumes.
#include "frontend/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/settings_rows.h"
#include "platform/headless_platform.h"
#include "platform/sound/sound.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace dedaru {
namespace {

// Drives the settings code through real files in a temporary folder, then through a setup panel
// and the sound mixer. The file tests write a Settings or raw text, read it back, and judge the
// outcome by formatSettings text and by the problem string, where an empty string means success.
// The last two tests need no files: one picks choices on panel rows and looks at both the machine
// and the Settings, the other sums two playing sounds under different volumes. The stream here is
// a temporary, so the text is flushed and closed before the call returns.
void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string, with no error raised.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The level path holds a space and Cyrillic letters, so the round trip also covers values that are
// not plain ASCII words.
Settings changed() {
  Settings s;
  s.musicVolume = 30;
  s.effectsVolume = 0;
  s.fullscreen = true;
  s.language = "en";
  s.setup.levelFile = "/home/player/.local/share/dedaru/levels/моя арена.txt";
  s.setup.seats.set(2, Seat::ComputerStrong);
  s.setup.seats.set(3, Seat::ComputerEasy);
  s.setup.turnSeconds = 90;
  s.setup.ownSpawnBlocks = true;
  return s;
}

TEST(SettingsFile, RoundTripKeepsEverySetting) {
  testing::TempFolder folder;
  const fs::path path = folder.path() / "config" / "dedaru" / "settings.conf";
  // Neither config nor dedaru exists yet, so the write has to create both folders.
  ASSERT_EQ(writeSettings(path, changed()), "");
  std::string problem;
  const Settings back = readSettings(path, problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(formatSettings(back), formatSettings(changed()));
  // Checked on the struct itself, since the line above compares formatted text only.
  EXPECT_EQ(back.setup.seats.of(3), Seat::ComputerEasy);
  // Written whole in place of the old file: no temporary is left beside it.
  ASSERT_EQ(writeSettings(path, Settings{}), "");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path.parent_path())) ++files;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(formatSettings(readSettings(path, problem)), formatSettings(Settings{}));
}

TEST(SettingsFile, MissingGarbledOrUnreadableGivesTheDefaults) {
  testing::TempFolder folder;
  const std::string defaults = formatSettings(Settings{});
  struct Case {
    const char* name;
    std::string text;  // written as the file; empty: no file
    bool saysSo;
  };
  // The binary case passes its length, 6, because a plain literal would stop at the zero byte.
  const Case cases[] = {
      {"missing", "", false},
      {"comments and blanks only", "# nothing\n\n   \n", false},
      {"no equals sign", "music-volume 30\n", true},
      {"unknown key", "colour = blue\n", true},
      {"volume out of range", "music-volume = 130\n", true},
      {"turn limit not offered", "turn-seconds = 45\n", true},
      {"seat unknown", "side-2 = dragon\n", true},
      {"binary", std::string("\x01\x02\xff=\x00\x10", 6), true},
  };
  for (const Case& c : cases) {
    const fs::path path = folder.path() / "settings.conf";
    // The cases share one path, so a leftover file must not reach the case that needs none.
    fs::remove(path);
    // A good line comes first, so a refused file must drop it too: the result has to equal the
    // defaults, not carry the 40.
    if (!c.text.empty()) write(path, "music-volume = 40\n" + c.text);
    std::string problem;
    const Settings s = readSettings(path, problem);
    EXPECT_EQ(!problem.empty(), c.saysSo) << c.name << ": " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.name;
    if (c.saysSo) {
      EXPECT_EQ(formatSettings(s), defaults) << c.name;
    }
  }
  // A folder where the file should be, and a file that is too large.
  const fs::path folderInstead = folder.path() / "folder.conf";
  fs::create_directory(folderInstead);
  std::string problem;
  EXPECT_EQ(formatSettings(readSettings(folderInstead, problem)), defaults);
  EXPECT_NE(problem, "");
  // One long comment line, harmless in content, so only its size can cause the refusal.
  write(folder.path() / "big.conf", std::string(200000, '#'));
  EXPECT_EQ(formatSettings(readSettings(folder.path() / "big.conf", problem)), defaults);
  EXPECT_NE(problem, "");
}

TEST(SettingsFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  testing::TempFolder folder;
  // A file where the settings' folder should be: nothing can be made in it.
  write(folder.path() / "dedaru", "not a folder");
  EXPECT_NE(writeSettings(folder.path() / "dedaru" / "settings.conf", changed()), "");
  const fs::path readOnly = folder.path() / "ro";
  fs::create_directory(readOnly);
  write(readOnly / "settings.conf", "music-volume = 20\n");
  // Without write permission no entry can be added or replaced in the folder, while execute still
  // lets the old file be opened for the check below. The file's own permissions are unchanged.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  if (geteuid() != 0) {  // permissions do not hold the superuser back
    EXPECT_NE(writeSettings(readOnly / "settings.conf", changed()), "");
    EXPECT_EQ(read(readOnly / "settings.conf"), "music-volume = 20\n");
  }
  // Removing the file inside needs write permission on the folder, so it is given back before
  // cleanup.
  fs::permissions(readOnly, fs::perms::owner_all);
}

TEST(SettingsFile, TheFolderFollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards saved serves only
  // to tell unset from empty.
  const std::string keep = saved != nullptr ? saved : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(settingsPath(), fs::path("/tmp/cfg/dedaru/settings.conf"));
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  EXPECT_NE(settingsPath().string().find("/.config/dedaru/settings.conf"), std::string::npos);
  if (saved != nullptr)
    setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST(SettingsRows, ChoicesActOnTheMachineAtOnce) {
  HeadlessPlatform machine;
  Settings settings;
  SetupPanel panel({{"/a/Tur/1.txt", "Основной уровень"}}, MatchSetup{});
  panel.addRowMaker(settingsRows(settings, machine));
  const std::vector<SetupRow> rows = panel.buildRows();
  // An assertion that stops the test, as the indexes below would otherwise run past a shorter
  // list.
  ASSERT_EQ(rows.size(), 10u);
  // Choices count in tens: index 3 gives 30.
  rows[6].choose(3);  // music 30 %
  rows[7].choose(0);  // effects off
  EXPECT_EQ(machine.musicVolume(), 30);
  EXPECT_EQ(machine.effectsVolume(), 0);
  rows[8].choose(1);
  EXPECT_TRUE(machine.fullscreen());
  EXPECT_EQ(settings.musicVolume, 30);
  EXPECT_TRUE(settings.fullscreen);
}

TEST(SoundMixer, MusicAndEffectsHaveTheirOwnVolume) {
  SoundMixer mixer;
  auto sound = std::make_shared<SoundData>();
  // Long enough that the unlooped sound is still playing in the third mix.
  sound->samples.assign(200, 1000);
  mixer.setSound(1, sound);
  mixer.setSound(2, sound);
  mixer.play(1, kSoundLoop);  // the music loops
  mixer.play(2, 0);
  std::vector<std::int16_t> out(40);
  mixer.mix(out.data(), 20);
  // Both sounds at their starting volumes: 1000 + 1000.
  EXPECT_EQ(out[0], 2000);
  mixer.setVolumes(50, 0);
  mixer.mix(out.data(), 20);
  // Half the music and no effect: 500 + 0.
  EXPECT_EQ(out[0], 500);
  mixer.setVolumes(0, 100);
  mixer.mix(out.data(), 20);
  // The music is silent and the effect is back at 1000, so muting it had not stopped it.
  EXPECT_EQ(out[0], 1000);
}

}  // namespace
}  // namespace dedaru
