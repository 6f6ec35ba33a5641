// The command line of dedaru.
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace dedaru {
namespace {

TEST(CommandLine, TakesItsOptionsAndNamesWhatItRefuses) {
  struct Case {
    std::vector<std::string> args;
    std::string replay, finalDump, error;
    bool help = false;
  } cases[] = {
      {{}, "", "", ""},
      {{"--replay", "a.dedaru-replay"}, "a.dedaru-replay", "", ""},
      {{"--final-dump", "end.json", "--replay", "r"}, "r", "end.json", ""},
      {{"--help"}, "", "", "", true},
      {{"--replay"}, "", "", "--replay needs a file name"},
      {{"--replay", ""}, "", "", "--replay needs a file name"},
      {{"--frames", "3"}, "", "", "unknown argument \"--frames\""},
  };
  for (const Case& c : cases) {
    std::string error;
    const CommandLine line = parseCommandLine(c.args, error);
    EXPECT_EQ(error, c.error);
    if (!c.error.empty()) continue;
    EXPECT_EQ(line.replay, c.replay);
    EXPECT_EQ(line.finalDump, c.finalDump);
    EXPECT_EQ(line.help, c.help);
  }
}

}  // namespace
}  // namespace dedaru
