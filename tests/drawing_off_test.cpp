// A frame with its drawing switched off: the scripted hot-seat round (walks,
// jumps, a portal, a crystal, springs, a built block, a heal) reaches the same
// state pass for pass as when it draws, and after start-up nothing is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "platform/input/scripted_input.h"
#include "shell/shell.h"
#include "shell/state_dump.h"
#include "support/level_files.h"

namespace dedaru {
namespace {

// The headless platform counting every call that puts something on the surface.
class CountingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  int draws = 0;
  void clearScreen(std::uint32_t colour) override {
    ++draws;
    HeadlessPlatform::clearScreen(colour);
  }
  void flipBuffers() override {
    ++draws;
    HeadlessPlatform::flipBuffers();
  }
  void drawSprite(int id, int x, int y) override {
    ++draws;
    HeadlessPlatform::drawSprite(id, x, y);
  }
  void drawQuad(int quad, int x, int y, int opacity) override {
    ++draws;
    HeadlessPlatform::drawQuad(quad, x, y, opacity);
  }
  void drawText(int x, int y, std::string_view text, std::uint32_t colour) override {
    ++draws;
    HeadlessPlatform::drawText(x, y, text, colour);
  }
  void fillBox(int x, int y, int w, int h, std::uint32_t colour) override {
    ++draws;
    HeadlessPlatform::fillBox(x, y, w, h, colour);
  }
};

struct RoundRun {
  std::vector<std::string> dumps;  // one per pass, 0 the first frame
  int drawsAfterStartUp = 0;
};

// The round as tools/sim/scripts/hotseat_round.txt plays it, seed 10, with
// sides 2 and 3 starting on weapon slots 7 (build) and 4 (heal).
RoundRun playHotseatRound(bool drawing) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(DEDARU_RUN_DIR);
  const ScriptParseResult script =
      parseInputScript(testing::readFile(std::string(DEDARU_SOURCE_DIR) + "/tools/sim/scripts/hotseat_round.txt"));
  EXPECT_EQ(script.error, "");
  CountingPlatform platform(10);
  platform.setScript(script.events);
  Game game(platform);
  game.drawing = drawing;
  RoundRun run;
  int drawsAtStart = 0;
  ShellOptions options;
  options.maxPasses = 500;
  options.levelFile = std::string(DEDARU_RUN_DIR) + "/fixtures/hotseat_round.txt";
  options.afterPass = [&](Game& g, int pass) {
    if (pass == 0) {
      drawsAtStart = platform.draws;
      g.findSide(2)->selectedSlotOffset = 32 * 7;
      g.findSide(3)->selectedSlotOffset = 32 * 4;
    }
    run.dumps.push_back(dumpState(g, pass));
  };
  EXPECT_EQ(runGame(game, options), 0);
  run.drawsAfterStartUp = platform.draws - drawsAtStart;
  std::filesystem::current_path(previous);
  return run;
}

TEST(DrawingOff, TheHotseatRoundReachesTheSameStatesAndDrawsNothing) {
  const RoundRun drawn = playHotseatRound(true);
  const RoundRun blind = playHotseatRound(false);
  EXPECT_GT(drawn.drawsAfterStartUp, 500);
  EXPECT_EQ(blind.drawsAfterStartUp, 0);
  ASSERT_EQ(drawn.dumps.size(), blind.dumps.size());
  ASSERT_EQ(drawn.dumps.size(), 501u);
  for (std::size_t pass = 0; pass < drawn.dumps.size(); ++pass)
    ASSERT_EQ(drawn.dumps[pass], blind.dumps[pass]) << "the states part at pass " << pass;
}

}  // namespace
}  // namespace dedaru
