// The scripted round of tools/sim/scripts/training_yard_round.txt on the
// default level (seed 13): side 2 plays for the training yards from the right
// fort and reaches the level-up board in its third turn, then takes a skill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless_platform.h"
#include "shell/shell.h"
#include "support/test_game.h"

namespace dedaru {
namespace {

int deadTargets(const Game& game) {
  int n = 0;
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner == 0 && o.lifeState == kDeadState) ++n;
  return n;
}

int countOf(const Game& game, int type) {
  int n = 0;
  for (const WorldObject& o : game.world)
    if (o.type == type) ++n;
  return n;
}

TEST(TrainingYardRound, TheYardsBringSideTwoToTheLevelUpBoard) {
  namespace fs = std::filesystem;
  std::ifstream in(fs::path(DEDARU_SOURCE_DIR) / "tools" / "sim" / "scripts" / "training_yard_round.txt");
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  ScriptParseResult script = parseInputScript(text.str());
  ASSERT_EQ(script.error, "");

  testing::InGameFolder folder;
  HeadlessPlatform platform(13);
  platform.setScript(std::move(script.events));
  Game game(platform);
  ShellOptions options;
  options.maxPasses = 412;
  int barrels = -1;
  int checked = 0;
  options.afterPass = [&](Game& g, int pass) {
    if (pass == 0) {
      barrels = countOf(g, type::kBarrel);
      EXPECT_EQ(deadTargets(g), 0);
      EXPECT_EQ(g.findSide(2)->skillSlots[0], 0);
    }
    if (pass == 66) {  // one shot from the fort: the right yard's barrel and its five targets
      ++checked;
      EXPECT_EQ(countOf(g, type::kBarrel), barrels - 1);
      EXPECT_EQ(deadTargets(g), 5);
      EXPECT_EQ(g.findSide(2)->experience, 50);
    }
    if (pass == 391) {  // the tenth target: the board opens for side 2
      ++checked;
      EXPECT_EQ(g.currentSide, 2);
      EXPECT_EQ(deadTargets(g), 10);
      EXPECT_EQ(g.findSide(2)->experience, 100);
      EXPECT_EQ(g.levelUpPending, 1);
      EXPECT_EQ(g.skillChoiceOpen, 1);
      for (const Side& s : g.sides) EXPECT_EQ(s.id == 2 ? 100 : 0, s.experience);
    }
    if (pass == 410) {  // the right option chosen, the turn ended
      ++checked;
      const Side& side = *g.findSide(2);
      EXPECT_EQ(side.skillSlots[0], 1100 + g.offerRight);
      EXPECT_EQ(side.skillLevels[0], 1);
      EXPECT_EQ(g.levelUpPending, 0);
      EXPECT_EQ(g.skillChoiceOpen, 0);
      EXPECT_EQ(g.currentSide, 3);
      EXPECT_EQ(g.winner, 0);  // every side still has its creature
    }
  };
  EXPECT_EQ(runGame(game, options), 0);
  EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace dedaru
