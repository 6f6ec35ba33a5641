// dedaru [LEVEL]: the command line, and the game playing the level it names.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "platform/headless_platform.h"
#include "shell/shell.h"
#include "support/level_files.h"
#include "world/world.h"

namespace dedaru {
namespace {

// One command line with everything the parser should give back for it. A refused line is described
// in full too: "Two" expects an empty level although a.txt came first, so a row with an error also
// pins the other fields.
struct LineCase {
  const char* name;
  std::vector<std::string> args;
  std::string level;
  bool help;
  std::string error;
  // Rows that stop at the error text leave this and the next member empty, and the test then
  // requires both to be empty in the result.
  std::string replay = {};
  std::string finalDump = {};
};

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, Parse) {
  std::string error;
  // The result is compared even when an error is expected, so a refusal must not leave half-parsed
  // values behind.
  const CommandLine line = parseCommandLine(GetParam().args, error);
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(line.levelFile, GetParam().level);
  EXPECT_EQ(line.help, GetParam().help);
  EXPECT_EQ(line.replay, GetParam().replay);
  EXPECT_EQ(line.finalDump, GetParam().finalDump);
}

// The last argument turns each row's name into part of the test's name, so names must be unique
// and hold only characters GoogleTest accepts there, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineCases,
    ::testing::Values(LineCase{"None", {}, "", false, ""}, LineCase{"Level", {"maps/a.txt"}, "maps/a.txt", false, ""},
                      LineCase{"DashedAfterEnd", {"--", "-odd.txt"}, "-odd.txt", false, ""},
                      LineCase{"Help", {"--help"}, "", true, ""},
                      LineCase{"UnknownOption", {"--fast"}, "", false, "unknown option \"--fast\""},
                      LineCase{
                          "Two", {"a.txt", "b.txt"}, "", false, "more than one level file (\"a.txt\" and \"b.txt\")"},
                      LineCase{"Empty", {""}, "", false, "the level file name is empty"},
                      LineCase{"Replay", {"--replay", "r.dedaru-replay"}, "", false, "", "r.dedaru-replay"},
                      LineCase{"ReplayOnALevel",
                               {"--final-dump", "end.json", "--replay", "r", "mine.txt"},
                               "mine.txt",
                               false,
                               "",
                               "r",
                               "end.json"},
                      LineCase{"ReplayWithoutFile", {"--replay"}, "", false, "--replay needs a file name"},
                      LineCase{"DumpWithoutFile", {"--final-dump", ""}, "", false, "--final-dump needs a file name"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The network options: what each line means, and the lines refused.
TEST(CommandLineNetwork, HostJoinWatchAndWhatTheyExclude) {
  // One string serves all the calls below, so each check has to come before the next parse
  // overwrites it.
  std::string error;
  CommandLine host = parseCommandLine({"--host", "--sides", "1,3", "--bots", "2", "--password", "w", "m.txt"}, error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(host.host);
  // The word after --host here is another option, not a port, so the default port stands.
  EXPECT_EQ(host.hostPort, 27960);
  // Side n sets bit n: sides 1 and 3 give 2 + 8 = 0x0a, and side 2 alone gives 0x04 further down.
  EXPECT_EQ(host.sides, 0x0a);
  EXPECT_EQ(host.password, "w");
  EXPECT_EQ(host.levelFile, "m.txt");
  CommandLine port = parseCommandLine({"--host", "0"}, error);
  EXPECT_EQ(error, "");
  // An explicit 0 is kept as the port and not mistaken for a missing one.
  EXPECT_EQ(port.hostPort, 0);
  CommandLine watcher = parseCommandLine({"--join", "example.org:4000", "--watch", "--name", "Оля"}, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(watcher.join, "example.org:4000");
  EXPECT_TRUE(watcher.watch);
  EXPECT_EQ(watcher.name, "Оля");
  CommandLine roomer = parseCommandLine({"--join", "server.example.org", "--room", "Пятница", "--sides", "2"}, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(roomer.room, "Пятница");
  EXPECT_EQ(roomer.sides, 0x04);
  // Each row breaks one rule and pins the exact message. The 33-byte room name is one byte over
  // the limit.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } refused[] = {
      {{"--host", "--join", "h"}, "--host and --join exclude each other"},
      {{"--sides", "2"}, "--sides, --watch, --password and --name belong to a network match (--host or --join)"},
      {{"--join", "h", "--watch", "--sides", "2"}, "--watch joins as a spectator: no --host or --sides"},
      {{"--join", "h", "m.txt"}, "--join plays the host's level with the host's computer players: no LEVEL or --bots"},
      {{"--host", "--sides", "2", "--bots", "2"}, "side 2 is in both --sides and --bots"},
      {{"--host", "--replay", "r"}, "--replay watches a recording: no --host or --join"},
      {{"--join"}, "--join needs the host, as in --join 192.168.1.5 or --join example.org:27960"},
      {{"--host", "--name", "a\x01"}, "--name must not hold control characters"},
      {{"--host", "--room", "a"}, "--room names a room at the server --join connects to"},
      {{"--join", "h", "--room"}, "--room needs the room's name"},
      {{"--join", "h", "--room", std::string(33, 'r')}, "--room needs 1 to 32 bytes"},
  };
  // Only the message matters here; the returned value is dropped. A failure prints just the first
  // argument, which several rows share, so tell them apart by the expected text.
  for (const auto& c : refused) {
    parseCommandLine(c.args, error);
    EXPECT_EQ(error, c.error) << c.args[0];
  }
}

TEST(GameLevelArgument, PlaysTheNamedLevelAndNeverCreatesAMissingOne) {
  testing::ScratchFolder folder;
  // The first object has type 10, which the check on the front of the world later uses to
  // recognise this level.
  testing::writeFile(folder.path() / "mine.txt",
                     testing::levelBytes({{10, 48, 288, 0}, {9, 48, 240, 0}, {21, 96, 288, 0}}, 0, 1));
  {
    // The inner scope ends this game and platform before the second run, whose message count must
    // start from zero. The platform is declared first because the game refers to it and has to be
    // destroyed before it.
    HeadlessPlatform platform;
    Game game(platform);
    ShellOptions options;
    options.levelFile = (folder.path() / "mine.txt").string();
    options.maxPasses = 1;
    ASSERT_EQ(runGame(game, options), 0);
    // A fatal check, because front() on an empty world would be undefined. It asks for at least
    // three objects, so extra ones are allowed.
    ASSERT_GE(game.world.count(), 3u);
    EXPECT_EQ(game.world.front().type, 10);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Tur" / "1.txt")) << "the folder's own level is not read";
  }
  HeadlessPlatform platform;
  Game game(platform);
  ShellOptions options;
  // Nothing has written this file, so the run must fail with 1 instead of 0.
  options.levelFile = (folder.path() / "gone.txt").string();
  EXPECT_EQ(runGame(game, options), 1);
  // Fatal as well, since the first message is indexed below.
  ASSERT_EQ(platform.messages().size(), 1u);
  // What to do in Russian, then the reason, wrapped to fit a small screen.
  std::string message = platform.messages()[0];
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(message.rfind("Ошибка: Этот уровень нельзя сыграть.", 0), 0u) << message;
  // Wrapping may break the line between any two words, so line breaks become spaces before the
  // search for a phrase that contains one.
  std::replace(message.begin(), message.end(), '\n', ' ');
  EXPECT_NE(message.find("gone.txt\": файла нет"), std::string::npos) << message;  // in the player's words
  // Naming a missing level must not leave a new file in its place.
  EXPECT_FALSE(std::filesystem::exists(options.levelFile));
}

}  // namespace
}  // namespace dedaru
