// The default level as the game ships it: started by runGame on the headless
// platform in the run folder (the generated art decides every overlap, the
// level is the one the build compiled from levels/default.lvl), then side 1's
// unit is put at each spring, portal, water tile and spawn point in turn and
// the movement step plays out what happens. A broken level fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "shell/shell.h"
#include "support/test_game.h"
#include "turns/turns.h"
#include "world/object_types.h"

namespace dedaru {
namespace {

// Frames a unit may take to land after a launch or a teleport (a spring's
// 280-pixel rise and fall take about 80).
constexpr int kSettleFrames = 400;
// A body counts as at rest once its y has not changed for this many frames.
constexpr int kRestFrames = 4;

struct Outcome {
  bool rested = false;
  bool insideBlock = false;  // came to rest with its box inside a solid block
  int restX = 0, restY = 0;
  int highestY = 0;  // smallest y reached
  bool teleported = false;
};

// The default level after start-up, with side 1's unit to move around.
class DefaultLevel {
 public:
  explicit DefaultLevel(Game& game) : game_(game) {
    for (WorldObject& o : game.world) {
      if (o.type == type::kBody && o.owner == 1 && body_ == nullptr) body_ = &o;
      if (o.type == type::kSpringAtRest) springs_.push_back(&o);
      if (o.type == type::kFloorMarker || o.type == type::kWater) lowestY_ = std::max<int>(lowestY_, o.y);
    }
  }

  WorldObject* body() const { return body_; }
  const std::vector<WorldObject*>& springs() const { return springs_; }

  // Puts the unit at rest-free (x, y), falling, and runs the movement step
  // until it rests, or falls below every floor, or the frames run out.
  Outcome drop(int x, int y, int watchX = -1) {
    for (WorldObject* s : springs_) s->type = type::kSpringAtRest;  // springs fired earlier are ready again
    game_.currentSide = 1;
    WorldObject& b = *body_;
    b.x = b.targetX = low16(x);
    b.y = low16(y);
    b.vertCounter = b.rising = b.pushLeft = b.pushRight = b.animFrame = 0;
    Outcome out;
    out.highestY = y;
    int still = 0;
    int lastY = y;
    for (int frame = 0; frame < kSettleFrames; ++frame) {
      movementStep(game_);
      if (watchX >= 0 && b.x == watchX && b.x != x) out.teleported = true;
      out.highestY = std::min<int>(out.highestY, b.y);
      if (b.y > lowestY_ + 48) return out;  // fell out of the level
      still = (b.y == lastY && b.vertCounter == 0) ? still + 1 : 0;
      lastY = b.y;
      if (still >= kRestFrames) {
        out.rested = true;
        out.restX = b.x;
        out.restY = b.y;
        out.insideBlock = insideBlock(b);
        return out;
      }
    }
    return out;
  }

 private:
  // A body standing on a floor has its bottom row inside the block below, so
  // the test is made one pixel higher, as the walking test makes it.
  bool insideBlock(const WorldObject& b) const {
    for (const WorldObject& o : game_.world)
      if (objectType(o.type).solid && game_.platform.spritesOverlap(type::kBody, b.x, b.y - 1, o.type, o.x, o.y))
        return true;
    return false;
  }

  Game& game_;
  WorldObject* body_ = nullptr;
  std::vector<WorldObject*> springs_;
  int lowestY_ = 0;
};

std::string where(const WorldObject& o) {
  std::ostringstream text;
  text << "type " << o.type << " at (" << o.x << ", " << o.y << ") owner " << o.owner;
  return text.str();
}

// Runs start-up in the run folder and hands the prepared game to `check`.
void withDefaultLevel(std::uint64_t seed, const std::function<void(Game&)>& check) {
  testing::InGameFolder folder;
  HeadlessPlatform platform(seed);
  Game game(platform);
  ShellOptions options;
  options.maxPasses = 0;
  bool ran = false;
  options.afterPass = [&](Game& g, int pass) {
    if (pass != 0 || ran) return;
    ran = true;
    check(g);
  };
  const int status = runGame(game, options);
  EXPECT_EQ(status, 0) << "the default level was refused";
  EXPECT_TRUE(ran);
}

TEST(DefaultLevelPlay, EverySpringLaunchesTheUnitAndItLandsOnSomething) {
  withDefaultLevel(1, [](Game& game) {
    DefaultLevel level(game);
    ASSERT_NE(level.body(), nullptr);
    ASSERT_FALSE(level.springs().empty());
    for (WorldObject* spring : level.springs()) {
      const WorldObject s = *spring;
      // A spring fires for a body over any of its columns: the body stands on
      // the block under the spring, as when it has walked there, at the
      // spring's edges and middle (the spring comes before the block's marker).
      for (const int dx : {-45, -24, 0, 24, 45}) {
        const Outcome out = level.drop(s.x + dx, s.y + 52 - 47);
        EXPECT_LT(out.highestY, s.y - 200) << "no launch from the spring " << where(s) << ", body dx " << dx;
        EXPECT_TRUE(out.rested) << "the unit launched by " << where(s) << ", dx " << dx << ", never came to rest";
        EXPECT_FALSE(out.insideBlock) << "the unit launched by " << where(s) << ", dx " << dx
                                      << ", is stuck in a block at (" << out.restX << ", " << out.restY << ")";
      }
    }
  });
}

TEST(DefaultLevelPlay, EveryPortalCarriesTheUnitToItsPartnerWhereItLands) {
  withDefaultLevel(1, [](Game& game) {
    DefaultLevel level(game);
    ASSERT_NE(level.body(), nullptr);
    std::vector<WorldObject> portals;
    for (const WorldObject& o : game.world)
      if (o.type == type::kPortal) portals.push_back(o);
    ASSERT_EQ(portals.size(), 4u);
    for (const WorldObject& portal : portals) {
      const int partnerChannel = portal.owner ^ 1;  // 0 <-> 1, 2 <-> 3
      const WorldObject* partner = nullptr;
      for (const WorldObject& o : portals)
        if (o.owner == partnerChannel) {
          partner = &o;
          break;
        }
      ASSERT_NE(partner, nullptr) << where(portal) << " has no partner";
      const Outcome out = level.drop(portal.x, portal.y - 4, partner->x);
      EXPECT_TRUE(out.teleported) << where(portal) << " did not carry the unit to " << where(*partner);
      ASSERT_TRUE(out.rested) << "the unit sent through " << where(portal) << " never came to rest";
      // It lands below the partner, within a few cells, not back at the start.
      EXPECT_EQ(out.restX, partner->x) << where(portal);
      EXPECT_GT(out.restY, partner->y) << where(portal);
      EXPECT_LT(out.restY, partner->y + 4 * 48) << where(portal);
      EXPECT_FALSE(out.insideBlock) << where(portal);
    }
  });
}

TEST(DefaultLevelPlay, WaterHoldsTheUnitWithItsLegsUnderTheSurface) {
  withDefaultLevel(1, [](Game& game) {
    DefaultLevel level(game);
    ASSERT_NE(level.body(), nullptr);
    std::vector<WorldObject> water;
    for (const WorldObject& o : game.world)
      if (o.type == type::kWater) water.push_back(o);
    ASSERT_FALSE(water.empty());
    for (const WorldObject& w : water) {
      const Outcome out = level.drop(w.x, w.y - 96);
      ASSERT_TRUE(out.rested) << "the unit sank through " << where(w);
      EXPECT_EQ(out.restY, w.y + 1) << where(w);
    }
  });
}

TEST(DefaultLevelPlay, EverySpawnPointStandsOnSolidGround) {
  withDefaultLevel(1, [](Game& game) {
    DefaultLevel level(game);
    ASSERT_NE(level.body(), nullptr);
    int spawns = 0;
    std::vector<WorldObject> points;
    for (const WorldObject& o : game.world)
      if (o.type == type::kSpawnBlock) points.push_back(o);
    for (const WorldObject& spawn : points) {
      ++spawns;
      const Outcome out = level.drop(spawn.x, spawn.y);
      ASSERT_TRUE(out.rested) << "a unit spawned at " << where(spawn) << " does not come to rest";
      EXPECT_EQ(out.restX, spawn.x) << where(spawn);
      EXPECT_GE(out.restY, spawn.y) << where(spawn);
      EXPECT_LE(out.restY, spawn.y + 2) << where(spawn);
      EXPECT_FALSE(out.insideBlock) << where(spawn);
    }
    EXPECT_GE(spawns, 3);
  });
}

}  // namespace
}  // namespace dedaru
