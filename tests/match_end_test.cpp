// The end of a match: who has won (or that nobody has) as creatures die, and
// the banner that says so over the picture while play goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/asset_catalogue.h"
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

  // It is drawn in every later frame, also over another side's turn banner.
  m.platform.forget();
  m.game.turnStartLock = 10;
  m.game.currentSide = 2;
  sideDisplayStep(m.game);
  EXPECT_EQ(m.bannerTexts().size(), 2u);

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

}  // namespace
}  // namespace dedaru
