// How creatures are drawn: a side's creature with its side's mark over the
// picture the rules chose, a creature of no side as the training target in
// its place, for the still pictures and for the walking quads alike.
#include <gtest/gtest.h>

#include <vector>

#include "core/asset_catalogue.h"
#include "support/recording_platform.h"
#include "support/test_game.h"
#include "turns/turns.h"

namespace dedaru {
namespace {

using testing::RecordingPlatform;

std::vector<int> spritesDrawn(const RecordingPlatform& p) {
  std::vector<int> ids;
  for (const auto& s : p.sprites) ids.push_back(s.id);
  return ids;
}

TEST(CreatureLooks, EachSideWearsItsMarkAndATargetIsADummy) {
  testing::InGameFolder folder;
  RecordingPlatform platform;
  loadSprites(platform);
  createQuads(platform);
  Game game(platform);
  WorldObject creature;
  creature.type = type::kCreature;
  struct Case {
    int owner;
    std::vector<int> dead;     // creature picture 628 (lying, facing right)
    std::vector<int> walking;  // the walking quad 503: only the sprites are listed
  };
  const Case cases[] = {
      {1, {628, 3128}, {3003}},
      {2, {628, 3328}, {3203}},
      {3, {628, 3528}, {3403}},
      {0, {3728}, {3603}},  // no side: the target's pictures alone
  };
  for (const Case& c : cases) {
    creature.owner = static_cast<i16>(c.owner);
    platform.forget();
    drawCreaturePicture(platform, creature, 628, 10, 20);
    EXPECT_EQ(spritesDrawn(platform), c.dead) << "owner " << c.owner;
    platform.forget();
    platform.beginQuads();
    drawWalkingCreature(platform, creature, 503, 10, 20);
    platform.endQuads();
    EXPECT_EQ(spritesDrawn(platform), c.walking) << "owner " << c.owner;
  }
  for (int id : {3003, 3128, 3328, 3528, 3603, 3728}) EXPECT_GT(platform.spriteWidth(id), 0) << id;
}

// Without the target's art (an old game folder) a target is drawn as the
// creature it is to the rules.
TEST(CreatureLooks, ATargetWithoutItsArtShowsTheCreature) {
  RecordingPlatform platform;
  testing::giveStandardSprites(platform);
  Game game(platform);
  WorldObject creature;
  creature.type = type::kCreature;
  drawCreaturePicture(platform, creature, 628, 0, 0);
  EXPECT_EQ(spritesDrawn(platform), std::vector<int>{628});
}

}  // namespace
}  // namespace dedaru
