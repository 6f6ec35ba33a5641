// World preparation: floor markers, crystals, portal sparkles, the walk order,
// and the sides' first units on reachable spawn points.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "effects/effects.h"
#include "support/test_game.h"
#include "world/world.h"

namespace dedaru {
namespace {

using testing::TestGame;

using Placed = std::tuple<int, int, int>;  // type, x, y

std::vector<Placed> placed(const Game& game) {
  std::vector<Placed> out;
  for (const WorldObject& o : game.world) out.emplace_back(o.type, o.x, o.y);
  return out;
}

TEST(Preparation, MarkersFollowTheirBlocksByTheTable) {
  TestGame t;
  std::vector<Placed> expected;
  int x = 0;
  for (int source : {9, 11, 12, 13, 16, 17, 18, 19, 21, 22, 23, 24, 42}) {
    t.add(source, x, 100);
    expected.emplace_back(source, x, 100);
    expected.emplace_back(96, x, 100);
    x += 48;
  }
  t.add(25, 1000, 200);  // barrel: marker 8 px lower
  expected.emplace_back(25, 1000, 200);
  expected.emplace_back(96, 1000, 208);
  for (int large : {34, 37}) {
    t.add(large, 2000, 300);
    expected.emplace_back(large, 2000, 300);
    for (const auto& [dx, dy] : {std::pair{0, 0}, {43, 0}, {0, 1}, {43, 1}, {0, 2}, {43, 2}})
      expected.emplace_back(96, 2000 + dx, 300 + dy);
  }
  // No marker for decoration, water, springs, portals, layers or items.
  for (int other : {14, 20, 26, 30, 58, 67, 77, 96, 100, 110, 250, 280, 970, -9}) {
    t.add(other, 5, 6);
    expected.emplace_back(other, 5, 6);
  }
  prepareWorld(t.game);
  EXPECT_EQ(placed(t.game), expected);
}

TEST(Preparation, LargeBlockThenWallKeepTheirMarkersTogether) {
  // 34, six markers, 10, its marker; a crystal, when drawn, only at the end.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    TestGame t(seed);
    t.add(34, 100, 500);
    t.add(10, 300, 500);
    prepareWorld(t.game);
    std::vector<Placed> expected = {{34, 100, 500}, {96, 100, 500}, {96, 143, 500}, {96, 100, 501}, {96, 143, 501},
                                    {96, 100, 502}, {96, 143, 502}, {10, 300, 500}, {96, 300, 500}};
    std::vector<Placed> got = placed(t.game);
    if (got.size() == expected.size() + 1) expected.emplace_back(67, 300, 452);
    EXPECT_EQ(got, expected) << seed;
  }
}

TEST(Preparation, CrystalsGoToTheEndAboutOneWallInSix) {
  TestGame t(3);
  const int walls = 600;
  for (int i = 0; i < walls; ++i) t.add(10, i * 48, 1000 + i % 5);
  t.add(9, 0, 952);
  prepareWorld(t.game);
  // Walls with markers, the spawn block with its marker, then crystals only.
  const std::vector<Placed> got = placed(t.game);
  ASSERT_GE(got.size(), static_cast<std::size_t>(2 * walls + 2));
  for (int i = 0; i < walls; ++i) {
    ASSERT_EQ(got[2 * i], Placed(10, i * 48, 1000 + i % 5));
    ASSERT_EQ(got[2 * i + 1], Placed(96, i * 48, 1000 + i % 5));
  }
  int previousX = -1;
  const std::size_t crystals = got.size() - (2 * walls + 2);
  for (std::size_t k = 2 * walls + 2; k < got.size(); ++k) {
    const auto [type, x, y] = got[k];
    EXPECT_EQ(type, 67);
    EXPECT_EQ(y, 1000 + (x / 48) % 5 - 48) << "48 px above its wall";
    EXPECT_GT(x, previousX) << "in wall order";
    previousX = x;
  }
  EXPECT_GT(crystals, 60u);  // expected 100 of 600
  EXPECT_LT(crystals, 140u);
}

TEST(Preparation, PortalsGetThirtyTwoSparklesAndNoMarker) {
  TestGame t;
  t.add(30, 200, 300);
  t.add(30, -50, 10);
  prepareWorld(t.game);
  EXPECT_EQ(t.game.world.count(), 2u);
  ASSERT_EQ(t.game.ambient.count(), 64u);
  int index = 0;
  for (const AmbientParticle& p : t.game.ambient) {
    const int px = index < 32 ? 200 : -50;
    const int py = index < 32 ? 300 : 10;
    EXPECT_EQ(p.originX, px - 8);
    EXPECT_EQ(p.originY, py + 16);
    EXPECT_EQ(p.y, py + 16);
    EXPECT_GE(p.x, px - 8);
    EXPECT_LE(p.x, px + 40);
    EXPECT_EQ(p.frame, 1);
    EXPECT_GE(p.life, 16);
    EXPECT_LE(p.life, 143);
    EXPECT_GE(p.frameDelay, 0);
    EXPECT_LE(p.frameDelay, 8);
    EXPECT_EQ(p.framePeriod, p.frameDelay);
    EXPECT_GE(p.drift, 0);
    EXPECT_LE(p.drift, 3);
    ++index;
  }
}

TEST(Preparation, RespawnedSparkleTakesThePlaceAfterTheCursor) {
  TestGame t;
  AmbientParticle& a = t.game.ambient.append();
  a.life = 1;
  t.game.ambient.append().life = 2;
  t.game.ambient.rewind();
  t.game.ambient.next();  // on the first; it dies and is replaced in its place
  t.game.ambient.erase();
  respawnSparkle(t.game, 10, 20);
  ASSERT_EQ(t.game.ambient.count(), 2u);
  EXPECT_EQ(t.game.ambient.front().originX, 10);
  EXPECT_EQ(t.game.ambient.front().y, 20);
  EXPECT_GE(t.game.ambient.front().x, 10);
  EXPECT_LE(t.game.ambient.front().x, 58);
  EXPECT_EQ(t.game.ambient.back().life, 2);
}

TEST(Preparation, EachSideGetsCreatureThenBodyAtTheEnd) {
  TestGame t(11);
  t.add(10, 0, 500);
  t.add(9, 96, 452);
  t.add(10, 96, 500);
  t.add(9, 480, 452);
  prepareWorld(t.game);
  const std::size_t before = t.game.world.count();
  spawnSides(t.game);
  ASSERT_EQ(t.game.world.count(), before + 6);

  std::vector<const WorldObject*> tail;
  std::size_t k = 0;
  for (const WorldObject& o : t.game.world)
    if (k++ >= before) tail.push_back(&o);
  int sideIndex = 0;
  for (const Side& side : t.game.sides) {
    const WorldObject& creature = *tail[2 * sideIndex];
    const WorldObject& body = *tail[2 * sideIndex + 1];
    EXPECT_EQ(creature.type, 500);
    EXPECT_EQ(body.type, 97);
    EXPECT_TRUE((creature.x == 96 || creature.x == 480) && creature.y == 452);
    EXPECT_EQ(body.x, creature.x);
    EXPECT_EQ(body.y, creature.y);
    EXPECT_EQ(creature.targetX, creature.x);
    EXPECT_EQ(body.targetX, body.x);
    EXPECT_EQ(creature.owner, side.id);
    EXPECT_EQ(body.owner, side.id);
    EXPECT_EQ(creature.name, side.name);
    EXPECT_EQ(creature.health, 64);
    EXPECT_EQ(creature.armourCounter, 0);
    EXPECT_EQ(creature.armour, side.armour);
    EXPECT_EQ(creature.colour, side.colour);
    EXPECT_EQ(body.walkStep, 3);
    EXPECT_EQ(body.name, "");
    EXPECT_EQ(body.health, 0);
    EXPECT_EQ(creature.walkStep, 0);
    ++sideIndex;
  }
  // Copied after the equipment pass: side 1 has armour 1.
  EXPECT_EQ(tail[0]->armour, 1);
  EXPECT_EQ(tail[2]->armour, 0);
}

TEST(Preparation, HeadOfTheListIsNeverASpawnPoint) {
  std::set<int> used;
  TestGame t;
  for (int run = 0; run < 300; ++run) {
    t.game.world.clear();
    t.add(9, 1000, 100);  // position 0
    t.add(9, 2000, 100);
    t.add(10, 3000, 100);
    prepareWorld(t.game);
    spawnSides(t.game);
    for (const WorldObject& o : t.game.world)
      if (o.type == 500) used.insert(o.x);
  }
  EXPECT_EQ(used, std::set<int>{2000});
}

TEST(Preparation, SpawnCheckAcceptsOnlyReachableSpawnBlocks) {
  const struct {
    std::vector<int> types;
    bool playable;
  } cases[] = {
      {{9}, false},      // gets its marker behind it: only position 1 can be drawn
      {{9, 10}, false},  // position 0 is never drawn
      {{10}, false},    {{10, 9}, true}, {{9, 9}, true}, {{10, 11, 12, 9}, true}, {{30, 250, 280}, false},
  };
  for (const auto& c : cases) {
    TestGame t;
    for (int type : c.types) t.add(type, 0, 0);
    EXPECT_EQ(!checkSpawnPoints(t.game), c.playable) << c.types.size();
    // The same answer after preparation, when the markers are in the list.
    prepareWorld(t.game);
    EXPECT_EQ(!checkSpawnPoints(t.game), c.playable) << c.types.size();
    // Without a reachable spawn block no unit is placed rather than searching for ever.
    spawnSides(t.game);
    int units = 0;
    for (const WorldObject& o : t.game.world) units += o.type == 500;
    EXPECT_EQ(units, c.playable ? 3 : 0);
  }
}

TEST(Preparation, OneObjectListPicksPositionZeroOnce) {
  // With a single object the draw 0..1 always ends on position 0; after the
  // first unit the spawn block is the head of a longer list and out of reach,
  // so the other sides are not placed (instead of a search without end).
  TestGame t;
  t.add(9, 7, 8);
  spawnSides(t.game);  // without preparation, so no marker follows it
  const std::vector<Placed> expected = {{9, 7, 8}, {500, 7, 8}, {97, 7, 8}};
  EXPECT_EQ(placed(t.game), expected);
}

}  // namespace
}  // namespace dedaru
