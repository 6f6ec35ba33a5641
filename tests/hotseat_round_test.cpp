// The scripted hot-seat round of tools/sim/scripts/hotseat_round.txt, played
// by runGame on the headless platform with the generated art and the fixture
// level tests/levels/hotseat_round.lvl (the default level as it was when the
// round was scripted), as dedaru-sim plays it with --seed 10 --weapon-slot 2:7
// --weapon-slot 3:4: each side's turn ends where and with what the script says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless_platform.h"
#include "shell/shell.h"
#include "support/test_game.h"

namespace dedaru {
namespace {

const WorldObject* bodyOf(const Game& game, int side) {
  for (const WorldObject& o : game.world)
    if (o.type == type::kBody && o.owner == side) return &o;
  return nullptr;
}

int countAt(const Game& game, int type, int x, int y) {
  int n = 0;
  for (const WorldObject& o : game.world)
    if (o.type == type && o.x == x && o.y == y) ++n;
  return n;
}

TEST(HotseatRound, EachSideEndsItsTurnWhereTheScriptTakesIt) {
  namespace fs = std::filesystem;
  std::ifstream in(fs::path(DEDARU_SOURCE_DIR) / "tools" / "sim" / "scripts" / "hotseat_round.txt");
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  ScriptParseResult script = parseInputScript(text.str());
  ASSERT_EQ(script.error, "");

  // The round was scripted on the default level as it was then; it plays that copy.
  testing::LevelInGameFolder folder(fs::path(DEDARU_RUN_DIR) / "fixtures" / "hotseat_round.txt");
  HeadlessPlatform platform(10);
  platform.setScript(std::move(script.events));
  Game game(platform);
  ShellOptions options;
  options.maxPasses = 475;
  int checked = 0;
  options.afterPass = [&](Game& g, int pass) {
    if (pass == 0) {  // the weapons sides 2 and 3 have chosen
      g.findSide(2)->selectedSlotOffset = 32 * 7;
      g.findSide(3)->selectedSlotOffset = 32 * 4;
    }
    if (pass == 330) {
      ++checked;
      EXPECT_EQ(g.currentSide, 2);
      const WorldObject* body = bodyOf(g, 1);
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->x, 1602);  // through the portal, over the crate, two springs, a jump
      EXPECT_EQ(body->y, 1057);
      EXPECT_EQ(g.findSide(1)->crystals, 10);
      EXPECT_EQ(countAt(g, type::kCrystal, 1248, 1632), 0);
      EXPECT_EQ(countAt(g, type::kSpringAtRest, 1632, 1628), 1);  // released and at rest again
      EXPECT_EQ(countAt(g, type::kSpringAtRest, 1584, 1436), 1);
    }
    if (pass == 380) {
      ++checked;
      EXPECT_EQ(g.currentSide, 3);
      EXPECT_EQ(countAt(g, type::kBrick, 480, 1632), 1);
      EXPECT_EQ(countAt(g, type::kFloorMarker, 480, 1632), 1);
      EXPECT_EQ(g.findSide(2)->ammo[7], 54);
    }
    if (pass == 470) {
      ++checked;
      EXPECT_EQ(g.currentSide, 1);
      EXPECT_EQ(g.turnStartLock, 10);  // Enter at this pass: side 1's banner
      const WorldObject* body = bodyOf(g, 3);
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->y, 1585);  // on the crate at (1296, 1632)
      EXPECT_GT(body->x, 1248);
      EXPECT_LT(body->x, 1344);
      EXPECT_EQ(g.findSide(3)->ammo[4], 88);  // the heal at full health used nothing
    }
  };
  const int status = runGame(game, options);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace dedaru
