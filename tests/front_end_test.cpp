// The front end: the setup panel's choices and the match they start, the
// default setup playing the very match the game always started, the results
// against the match report, a rematch and a new game, the optional rules,
// and the wrapping of the panels' texts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "combat/weapon_table.h"
#include "core/asset_catalogue.h"
#include "frontend/help_panel.h"
#include "frontend/panel.h"
#include "frontend/setup_panel.h"
#include "frontend/weapon_hover.h"
#include "frontend/weapon_texts.h"
#include "replay/recording.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "world/level_format.h"
#include "world/world.h"

namespace dedaru {
namespace {

namespace fs = std::filesystem;

const std::string kRun = DEDARU_RUN_DIR;
const std::string kSim = kRun + "/dedaru-sim";

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Runs the simulator on the game folder with `args`; returns its exit status.
int sim(const std::string& args, const std::string& script, const testing::TempFolder& folder) {
  const std::string input = (folder.path() / "input.txt").string();
  std::ofstream(input) << script;
  const std::string command = "'" + kSim + "' --dir '" + kRun + "' --input '" + input + "' " + args + " >'" +
                              (folder.path() / "sim.out").string() + "' 2>'" + (folder.path() / "sim.err").string() +
                              "'";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A press of a key at `pass`, let go at the next.
std::string key(int pass, int code) {
  return std::to_string(pass) + " key " + std::to_string(code) + " down\n" + std::to_string(pass + 1) + " key " +
         std::to_string(code) + " up\n";
}
std::string click(int pass, int x, int y) {
  return std::to_string(pass) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" + std::to_string(pass) +
         " button left down\n" + std::to_string(pass + 1) + " button left up\n";
}

TEST(SetupPanel, KeysStepTheLevelAndThePlayers) {
  const std::vector<LevelChoice> levels = {
      {"/a/Tur/1.txt", "Основной уровень"}, {"/a/levels/canyon.txt", "Каньон"}, {"/a/levels/towers.txt", "Башни"}};
  struct Case {
    std::vector<int> keys;
    int level;
    std::array<Seat, 3> seats;
    SetupAction last;
  };
  const Case cases[] = {
      {{}, 0, {Seat::Person, Seat::Person, Seat::Person}, SetupAction::None},
      {{kKeyRight}, 1, {Seat::Person, Seat::Person, Seat::Person}, SetupAction::LevelChanged},
      {{kKeyLeft}, 2, {Seat::Person, Seat::Person, Seat::Person}, SetupAction::LevelChanged},
      {{kKeyRight, kKeyRight, kKeyRight}, 0, {Seat::Person, Seat::Person, Seat::Person}, SetupAction::LevelChanged},
      {{kKey2}, 0, {Seat::Person, Seat::ComputerStrong, Seat::Person}, SetupAction::Redraw},
      {{kKey3, kKey3}, 0, {Seat::Person, Seat::Person, Seat::ComputerEasy}, SetupAction::Redraw},
      {{kKey1, kKey1, kKey1}, 0, {Seat::Person, Seat::Person, Seat::Person}, SetupAction::Redraw},
      {{kKey1, kKeyEnter}, 0, {Seat::ComputerStrong, Seat::Person, Seat::Person}, SetupAction::Play},
      {{kKeyF1}, 0, {Seat::Person, Seat::Person, Seat::Person}, SetupAction::Help},
  };
  for (const Case& c : cases) {
    SetupPanel panel(levels, MatchSetup{});
    SetupAction last = SetupAction::None;
    for (const int code : c.keys) {
      PanelInput in;
      in.keys = {code};
      last = panel.handle(in);
    }
    EXPECT_EQ(panel.levelChoice(), c.level);
    EXPECT_EQ(panel.levelFile(), levels[static_cast<std::size_t>(c.level)].file.string());
    for (int side = 1; side <= 3; ++side) EXPECT_EQ(panel.setup().seats.of(side), c.seats[side - 1u]) << side;
    EXPECT_EQ(last, c.last);
  }
}

TEST(SetupPanel, ALevelFromTheCommandLineLeadsTheList) {
  MatchSetup setup;
  setup.levelFile = "/elsewhere/mine.txt";
  setup.seats.set(3, Seat::ComputerEasy);
  SetupPanel panel({{"/a/Tur/1.txt", "Основной уровень"}}, setup);
  EXPECT_EQ(panel.levelFile(), "/elsewhere/mine.txt");
  ASSERT_EQ(panel.levels().size(), 2u);
  EXPECT_EQ(panel.buildRows()[3].chosen, 2);  // side 3's row shows the easy computer
}

// The level list offers the files the level reader takes: not the editor's
// record dumps beside the level (records without the level's trailing
// values), nor an empty file or another file of the player's folder.
TEST(SetupPanel, TheLevelListOffersOnlyLevels) {
  testing::TempFolder game;
  testing::TempFolder data;
  const fs::path tur = game.path() / "Tur";
  const fs::path shipped = game.path() / "levels";
  const fs::path mine = data.path() / "dedaru" / "levels";
  for (const fs::path& folder : {tur, shipped, mine}) fs::create_directories(folder);
  const std::vector<LevelRecord> records = {{10, 48, 500, 0}, {9, 96, 452, 0}};
  const auto write = [](const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  const std::vector<std::uint8_t> level = encodeLevel({records, 0, 0});
  write(tur / "1.txt", level);
  write(tur / "2.txt", level);
  write(tur / "tur3.txt", encodeLevelRecords(records));           // the editor's F2
  write(tur / "tur1dubl.txt", encodeLevelRecords({records[0]}));  // and F3
  write(shipped / "canyon.txt", level);
  write(shipped / "empty.txt", {});
  write(mine / "arena.lvl", level);
  std::ofstream(mine / "notes") << "not a level, some text";

  const char* const before = std::getenv("XDG_DATA_HOME");
  const std::string kept = before != nullptr ? before : "";
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  const std::vector<LevelChoice> levels = findLevels(game.path());
  if (before != nullptr)
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  std::vector<std::string> offered;
  for (const LevelChoice& choice : levels) offered.push_back(choice.file.filename().string());
  EXPECT_EQ(offered, (std::vector<std::string>{"1.txt", "2.txt", "canyon.txt", "arena.lvl"}));
  // Each one offered is one the game's reader plays.
  for (const LevelChoice& choice : levels) {
    testing::TestGame t;
    EXPECT_FALSE(loadLevel(t.game, choice.file.string())) << choice.file;
  }
}

// The setup panel's choices, made with keys and the mouse in the simulator,
// and the match each starts (the session report's first line).
TEST(FrontEnd, SetupChoicesStartThatMatch) {
  struct Case {
    std::string script;
    std::string started;  // what the report's first line must hold
  };
  const Case cases[] = {
      {key(1, kKeyEnter),
       R"("level":"1.txt","seats":["person","person","person"],"turnSeconds":0,"ownSpawnBlocks":false)"},
      {key(1, kKey2) + key(3, kKeyRight) + key(5, kKeyEnter),
       R"("level":"canyon.txt","seats":["person","strong","person"],"turnSeconds":0,"ownSpawnBlocks":false)"},
      {key(1, kKey1) + key(3, kKey3) + key(5, kKey3) + key(7, kKeyLeft) + "9 click 3\n",
       R"("level":"towers.txt","seats":["strong","person","easy"],"turnSeconds":0,"ownSpawnBlocks":false)"},
      // The time limit's row and the spawn row by the mouse, "Играть" on the panel.
      {click(1, 600, 280) + click(3, 600, 280) + click(5, 600, 306) + click(7, 200, 512),
       R"("level":"1.txt","seats":["person","person","person"],"turnSeconds":60,"ownSpawnBlocks":true)"},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    const std::string report = (folder.path() / "report.jsonl").string();
    ASSERT_EQ(sim("--front-end --frames 20 --session-report '" + report + "'", c.script, folder), 0)
        << contents((folder.path() / "sim.err").string());
    const std::vector<std::string> out = lines(contents(report));
    ASSERT_FALSE(out.empty()) << c.script;
    EXPECT_NE(out[0].find(c.started), std::string::npos) << c.script << "\n" << out[0];
  }
}

// The state of a final dump without what the clock and the last wait put in
// (the setup's passes take time, and the run's last wait is its close).
std::string matchState(std::string dump) {
  for (const char* field : {"frame", "frameStartTicks", "lastEvent"})
    dump = std::regex_replace(dump, std::regex("\"" + std::string(field) + "\":-?[0-9.e+-]+,?"), "");
  return dump;
}

TEST(FrontEnd, TheDefaultSetupPlaysTheMatchTheGameAlwaysStarted) {
  // The scripted hot-seat round, once as it stands (its "Играть" at pass 1)
  // and once through the setup panel (Enter at pass 1, up at 2: every later
  // event one pass on).
  const std::string round = contents(std::string(DEDARU_SOURCE_DIR) + "/tools/sim/scripts/hotseat_round.txt");
  std::string shifted = key(1, kKeyEnter);
  for (const std::string& line : lines(round)) {
    std::smatch m;
    if (!std::regex_match(line, m, std::regex(R"(^(\d+)\s+(.*)$)")) || m[2].str().rfind("click 3", 0) == 0) continue;
    shifted += std::to_string(std::stoi(m[1].str()) + 1) + " " + m[2].str() + "\n";
  }
  const std::string args =
      "--level '" + kRun + "/fixtures/hotseat_round.txt' --seed 10 --weapon-slot 2:7 --weapon-slot 3:4 --frames 471 ";
  testing::TempFolder folder;
  const std::string a = (folder.path() / "a.json").string();
  const std::string b = (folder.path() / "b.json").string();
  ASSERT_EQ(sim(args + "--final-dump '" + a + "'", round, folder), 0);
  ASSERT_EQ(sim(args + "--front-end --final-dump '" + b + "'", shifted, folder), 0);
  const std::string today = matchState(contents(a));
  ASSERT_GT(today.size(), 1000u);
  EXPECT_EQ(today, matchState(contents(b)));
}

// A figure of a JSON object, found by its name after `from`.
int figure(const std::string& text, const std::string& name, std::size_t from = 0) {
  const std::size_t at = text.find("\"" + name + "\":", from);
  if (at == std::string::npos) return -12345;
  return std::stoi(text.substr(at + name.size() + 3));
}

TEST(FrontEnd, ResultsAgreeWithTheMatchReportAndARematchTakesANewSeed) {
  testing::TempFolder folder;
  const std::string level = "--level '" + kRun + "/levels/canyon.txt' --seed 3 --bots 1,2,3 ";
  const std::string matchReport = (folder.path() / "match.json").string();
  ASSERT_EQ(sim(level + "--play --end-when-won --frames 20000 --match-report '" + matchReport + "'", "", folder), 0);
  const std::string expected = contents(matchReport);
  const int winner = figure(expected, "winner");
  ASSERT_GE(winner, 1) << expected;
  // Through the front end: the same match and its results; then again with
  // "Ещё раз" (Enter) on the results.
  const std::string report = (folder.path() / "session.jsonl").string();
  const std::string sessionArgs = level + "--front-end --frames 12000 --session-report '" + report + "'";
  ASSERT_EQ(sim(sessionArgs, key(1, kKeyEnter), folder), 0);
  const std::vector<std::string> first = lines(contents(report));
  ASSERT_EQ(first.size(), 2u);
  const int ended = figure(first[1], "passes");
  ASSERT_GT(ended, 100);
  EXPECT_EQ(figure(first[1], "winner"), winner);
  for (int side = 1; side <= 3; ++side) {
    const std::size_t inReport = expected.find("{\"side\":" + std::to_string(side));
    const std::size_t inSession = first[1].find("{\"side\":" + std::to_string(side));
    EXPECT_EQ(figure(first[1], "shots", inSession), figure(expected, "shots", inReport)) << side;
    EXPECT_EQ(figure(first[1], "hits", inSession), figure(expected, "hits", inReport)) << side;
    EXPECT_EQ(figure(first[1], "damageDealt", inSession), figure(expected, "damage", inReport)) << side;
    // Every side is the computer's: its turns are the turns its player played,
    // none of those that go round under the winner's banner.
    EXPECT_EQ(figure(first[1], "turns", inSession), figure(expected, "botTurns", inReport)) << side;
  }
  // The two sides that lost were both shot dead.
  int kills = 0;
  for (int side = 1; side <= 3; ++side)
    kills += figure(first[1], "kills", first[1].find("{\"side\":" + std::to_string(side)));
  EXPECT_EQ(kills, 2);

  // The match's passes, the setup's two, and the results panel's first pass
  // come before the choices.
  const int results = ended + 2;
  std::string script = key(1, kKeyEnter) + key(results + 1, kKeyEnter);  // "Ещё раз"
  ASSERT_EQ(sim(sessionArgs, script, folder), 0);
  std::vector<std::string> out = lines(contents(report));
  ASSERT_GE(out.size(), 3u) << contents(report);
  EXPECT_NE(out[2].find("\"seed\":4,\"level\":\"1.txt\",\"seats\":[\"strong\",\"strong\",\"strong\"]"),
            std::string::npos)
      << out[2];
}

TEST(PanelText, WrapsToTheWidthAndSplitsOnlyBetweenCharacters) {
  testing::InGameFolder inFolder;
  HeadlessPlatform p;
  p.startLayer(Layer::Font);
  loadFonts(p);
  const std::string text =
      "Уровень нельзя сыграть: в нём нет точки появления после первого объекта, поэтому ни один отряд не встанет. "
      "Очень_длинное_имя_файла_без_пробелов_которое_не_помещается_в_одну_строку.txt";
  for (const int width : {120, 300, 700}) {
    const std::vector<std::string> wrapped = wrapText(p, text, width);
    ASSERT_GT(wrapped.size(), 1u);
    std::string joined;
    for (const std::string& line : wrapped) {
      p.beginScreenDrawing();
      p.setFont(kPanelFont);
      EXPECT_LE(p.textWidth(line), width) << line;
      p.endScreenDrawing();
      // Every line is whole UTF-8: no character cut in two.
      for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t n = lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        ASSERT_LE(i + n, line.size()) << line;
        i += n;
      }
      std::string piece = line;
      std::erase(piece, ' ');
      joined += piece;
    }
    std::string words = text;
    std::erase(words, ' ');
    EXPECT_EQ(joined, words);  // nothing lost, nothing added but the breaks
  }
  EXPECT_EQ(wrapText(p, "один\nдва", 700).size(), 2u);
}

TEST(MatchRules, RecordingsCarryTheOptionalRulesAndTheDefaultHeaderStaysAsItWas) {
  RecordingHeader header;
  header.version = "1";
  header.seed = 5;
  header.levelHash = "0123456789abcdef";
  header.levelFile = "/x/1.txt";
  header.started = "2026-12-18 20:01:02";
  const std::string plain = formatRecordingHeader(header);
  EXPECT_EQ(plain.find("rules"), std::string::npos);
  header.turnSeconds = 30;
  header.ownSpawnBlocks = true;
  const Recording back = readRecording(formatRecordingHeader(header) + "1 click 3\n");
  ASSERT_EQ(back.error, "");
  EXPECT_EQ(back.header.turnSeconds, 30);
  EXPECT_TRUE(back.header.ownSpawnBlocks);
  EXPECT_EQ(back.events.size(), 1u);
  const Recording garbled = readRecording(plain + "# rules turn-seconds -4 own-spawn-blocks 7\n");
  EXPECT_NE(garbled.error.find("line 7"), std::string::npos) << garbled.error;
}

TEST(MatchRules, OwnSpawnBlocksDrawATakenBlockAgainWhileAFreeOneIsLeft) {
  // Two spawn blocks and three sides: with the rule on, the first two sides
  // stand apart and the third shares; off, seeds exist where two share at once.
  int sharedWithoutRule = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    for (const bool own : {false, true}) {
      testing::TestGame t(seed);
      t.add(10, 0, 500);
      t.add(9, 96, 452);
      for (int i = 0; i < 6; ++i) t.add(10, 48 * i, 500);
      t.add(9, 480, 452);
      t.game.rules.ownSpawnBlocks = own;
      spawnSides(t.game);
      std::vector<int> xs;
      for (const WorldObject& o : t.game.world)
        if (o.type == type::kCreature) xs.push_back(o.x);
      ASSERT_EQ(xs.size(), 3u);
      if (own) {
        EXPECT_NE(xs[0], xs[1]) << seed;
      } else if (xs[0] == xs[1]) {
        ++sharedWithoutRule;
      }
    }
  }
  EXPECT_GT(sharedWithoutRule, 0);
}

TEST(MatchRules, ATurnWhoseTimeIsUpPassesOn) {
  testing::TestGame t;
  t.game.pausedFlag = 0;
  t.game.turnStartLock = 0;
  t.game.currentSide = 1;
  t.game.rules.turnFrameLimit = 3;
  EXPECT_FALSE(countTurnFrame(t.game));
  EXPECT_FALSE(countTurnFrame(t.game));
  EXPECT_TRUE(countTurnFrame(t.game));
  endTurn(t.game);
  EXPECT_EQ(t.game.currentSide, 2);
  EXPECT_FALSE(countTurnFrame(t.game));  // the next turn's clock starts again
  t.game.turnStartLock = 5;              // the banner's frames do not count
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(countTurnFrame(t.game));
  t.game.rules.turnFrameLimit = 0;
  t.game.turnStartLock = 0;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(countTurnFrame(t.game));
}

TEST(Help, EveryWeaponHasItsTextsAndThePagesStepRound) {
  // Every id with a row of its own in the weapon table (any other id reads
  // the empty row) has a name and a flight.
  int named = 0;
  for (int id = 900; id <= 920; ++id) {
    if (&weaponRow(id) == &weaponRow(0)) continue;
    const WeaponTexts* texts = weaponTextsOf(id);
    ASSERT_NE(texts, nullptr) << id;
    EXPECT_GT(std::string(texts->name).size(), 2u) << id;
    EXPECT_GT(std::string(texts->flight).size(), 10u) << id;
    ++named;
  }
  EXPECT_EQ(named, static_cast<int>(weaponTexts().size()));
  HelpPanel help;
  PanelInput in;
  in.keys = {kKeyRight};
  EXPECT_TRUE(help.handle(in));
  EXPECT_EQ(help.page(), HelpPanel::Page::Weapons);
  in.keys = {kKeyLeft, kKeyLeft};
  EXPECT_TRUE(help.handle(in));
  EXPECT_EQ(help.page(), HelpPanel::Page::Skills);
  for (const int close : {kKeyEsc, kKeyEnter, kKeyF1}) {
    in.keys = {close};
    EXPECT_FALSE(help.handle(in)) << close;
  }
}

TEST(WeaponHover, TheSlotUnderThePointerIsTheIconTheSideDisplayDraws) {
  struct Case {
    int x, y, slot;
  };
  const Case cases[] = {{20, 492, 0},   {51, 523, 0},  {52, 500, 1},  {275, 500, 7},
                        {276, 500, -1}, {19, 500, -1}, {30, 491, -1}, {30, 524, -1}};
  for (const Case& c : cases) EXPECT_EQ(weaponSlotAt(c.x, c.y, 600), c.slot) << c.x << "," << c.y;
}

}  // namespace
}  // namespace dedaru
