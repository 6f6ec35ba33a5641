// The end of a match: who has won (or that nobody has) as creatures die, and
// the banner that says so over the picture while play goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/asset_catalogue.h"
#include "shell/shell.h"
#include "sides/sides.h"
#include "support/recording_platform.h"
#include "support/test_game.h"

namespace dedaru {
namespace {

using testing::RecordingPlatform;
using testing::TextCall;

constexpr std::uint32_t kGold = rgb(255, 200, 100);

struct MatchGame : testing::BasicTestGame<RecordingPlatform> {
  MatchGame() {
    loadFonts(platform);
    testing::giveSprite(platform, 1010, 196, 100);
  }
  // One creature per listed side; `dead` marks those already killed.
  void creatures(const std::vector<int>& sides, const std::vector<int>& dead = {}) {
    for (int id : sides) {
      WorldObject& c = game.world.append();
      c.type = type::kCreature;
      c.owner = static_cast<i16>(id);
      c.health = 64;
      for (int d : dead)
        if (d == id) c.lifeState = kDeadState;
      game.world.append().type = type::kBody;
      game.world.back().owner = static_cast<i16>(id);
    }
  }
  void kill(int side) {
    for (WorldObject& o : game.world)
      if (o.type == type::kCreature && o.owner == side) o.lifeState = kDeadState;
  }
  std::vector<TextCall> bannerTexts() const {
    std::vector<TextCall> found;
    for (const TextCall& t : platform.texts)
      if (t.y == 70) found.push_back(t);
    return found;
  }
};

TEST(MatchEnd, TheLastSideWithALivingCreatureWins) {
  const struct {
    const char* name;
    std::vector<int> sides;
    std::vector<int> dead;
    int winner;
  } cases[] = {
      {"all three alive", {1, 2, 3}, {}, 0},
      {"one dead, two alive", {1, 2, 3}, {2}, 0},
      {"only side 3 alive", {1, 2, 3}, {1, 2}, 3},
      {"a two-side match won by side 1", {1, 2}, {2}, 1},
      {"nobody alive", {1, 2, 3}, {1, 2, 3}, kDrawnMatch},
      {"a side playing alone has nobody to beat", {2}, {}, 0},
      {"nor when it dies", {2}, {2}, 0},
      {"a creature of no side does not count", {1, 2, 0}, {2}, 1},
  };
  for (const auto& c : cases) {
    MatchGame m;
    m.creatures(c.sides, c.dead);
    decideWinner(m.game);
    EXPECT_EQ(m.game.winner, c.winner) << c.name;
  }
}

TEST(MatchEnd, TheDecisionStaysWhateverHappensAfterwards) {
  MatchGame m;
  m.creatures({1, 2, 3}, {2, 3});
  decideWinner(m.game);
  ASSERT_EQ(m.game.winner, 1);
  m.kill(1);  // the winner shoots itself: it has still won
  decideWinner(m.game);
  EXPECT_EQ(m.game.winner, 1);
}

TEST(MatchEnd, TheBannerNamesTheWinnerInItsColourOrSaysDraw) {
  MatchGame m;
  m.creatures({1, 2, 3}, {1, 3});
  m.game.turnStartLock = 0;
  sideDisplayStep(m.game);
  ASSERT_EQ(m.game.winner, 2);
  const Side& side = *m.game.findSide(2);
  const std::vector<TextCall> texts = m.bannerTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Победа: ");
  EXPECT_EQ(texts[0].colour, kGold);
  EXPECT_EQ(texts[1].text, side.name);
  EXPECT_EQ(texts[1].colour, static_cast<std::uint32_t>(side.colour));
  EXPECT_EQ(texts[0].mode & 1, 1);  // on the board, without a white box
  // The two parts follow each other, centred on the screen.
  const auto width = [&](const std::string& text) {  // in the default font of a fresh pass
    m.platform.beginScreenDrawing();
    const int w = m.platform.textWidth(text);
    m.platform.endScreenDrawing();
    return w;
  };
  const int lead = width("Победа: ");
  EXPECT_EQ(texts[1].x, texts[0].x + lead);
  const int total = lead + width(side.name);
  EXPECT_NEAR(texts[0].x + total / 2, 400, 1);
  bool board = false;
  for (const auto& s : m.platform.sprites) board = board || (s.id == 1010 && s.x == 302 && s.y == 40);
  EXPECT_TRUE(board);

  // It is drawn in every later frame, alone: the turns still go round, but no
  // turn banner says whose turn it is beside it.
  m.platform.forget();
  m.game.turnStartLock = 10;
  m.game.currentSide = 2;
  sideDisplayStep(m.game);
  EXPECT_EQ(m.bannerTexts().size(), 2u);
  EXPECT_FALSE(m.platform.text("Ходит "));
  // Nor in the frame that decides it, at a turn's start.
  MatchGame deciding;
  deciding.creatures({1, 2, 3}, {1, 3});
  deciding.game.turnStartLock = 10;
  deciding.game.currentSide = 2;
  sideDisplayStep(deciding.game);
  EXPECT_EQ(deciding.game.winner, 2);
  EXPECT_EQ(deciding.bannerTexts().size(), 2u);
  EXPECT_FALSE(deciding.platform.text("Ходит "));
  // While the match is open the turn banner shows as ever.
  MatchGame open;
  open.creatures({1, 2, 3}, {3});
  open.game.turnStartLock = 10;
  sideDisplayStep(open.game);
  EXPECT_TRUE(open.platform.text("Ходит "));

  MatchGame drawn;
  drawn.creatures({1, 2, 3}, {1, 2, 3});
  sideDisplayStep(drawn.game);
  const std::vector<TextCall> draw = drawn.bannerTexts();
  ASSERT_EQ(draw.size(), 1u);
  EXPECT_EQ(draw[0].text, "Ничья");
  EXPECT_EQ(draw[0].colour, kGold);

  MatchGame playing;
  playing.creatures({1, 2, 3}, {3});
  sideDisplayStep(playing.game);
  EXPECT_TRUE(playing.bannerTexts().empty());
}

// The scripted match of tools/sim/scripts/match_to_the_end.txt on the default
// level (seed 27): side 1 kills both other sides with two rockets, wins, and
// plays on under the banner.
TEST(MatchEnd, AScriptedMatchOnTheDefaultLevelEndsWithTheBanner) {
  namespace fs = std::filesystem;
  std::ifstream in(fs::path(DEDARU_SOURCE_DIR) / "tools" / "sim" / "scripts" / "match_to_the_end.txt");
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  ScriptParseResult script = parseInputScript(text.str());
  ASSERT_EQ(script.error, "");

  testing::InGameFolder folder;
  RecordingPlatform platform(27);
  platform.setScript(std::move(script.events));
  Game game(platform);
  ShellOptions options;
  options.maxPasses = 180;
  int checked = 0;
  const auto alive = [](const Game& g, int side) {
    for (const WorldObject& o : g.world)
      if (o.type == type::kCreature && o.owner == side) return o.lifeState != kDeadState;
    return false;
  };
  options.afterPass = [&](Game& g, int pass) {
    if (pass == 99) platform.forget();
    if (pass == 75) {
      ++checked;
      EXPECT_FALSE(alive(g, 2));
      EXPECT_TRUE(alive(g, 3));
      EXPECT_EQ(g.findSide(1)->experience, 10);
      EXPECT_EQ(g.winner, 0);
    }
    if (pass == 100) {
      ++checked;
      EXPECT_FALSE(alive(g, 3));
      EXPECT_TRUE(alive(g, 1));
      EXPECT_EQ(g.findSide(1)->experience, 20);
      EXPECT_EQ(g.winner, 1);
      bool banner = false;
      for (const TextCall& t : platform.texts) banner = banner || t.text == "Победа: ";
      EXPECT_TRUE(banner);
    }
    if (pass == 180) {
      ++checked;
      EXPECT_EQ(g.winner, 1);
      EXPECT_EQ(g.currentSide, 1);
      EXPECT_EQ(g.turnStartLock, 0);
      for (const WorldObject& o : g.world) {
        if (o.type == type::kBody && o.owner == 1) {
          EXPECT_GT(o.x, 96);  // it walked on after the win
        }
      }
    }
  };
  EXPECT_EQ(runGame(game, options), 0);
  EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace dedaru
