// What a moving body meets: items picked up on the way, springs, water,
// floor markers and portals.
#include <gtest/gtest.h>

#include <random>

#include "core/validate_world.h"
#include "effects/effects.h"
#include "support/unit_fixture.h"
#include "world/object_types.h"

namespace dedaru::testing {
namespace {

// Builds small worlds in which a unit walks, falls or is pushed into items, springs, water and
// portals, then reads back the body, its side and the world list. The body gets there frame by
// frame through moveFrames or by one direct supportTest call. Where the turn matters,
// startActiveTurn runs first and makes side 1 the current side. A Unit gives access to the live
// objects, so its body can be read after the frames have run.
int countType(const Game& game, int t) {
  int n = 0;
  for (const WorldObject& o : game.world) n += o.type == t;
  return n;
}

// A unit of side 1 walking right along a floor past an item lying at x 288.
struct WalkPastItem {
  explicit WalkPastItem(int itemType) {
    startActiveTurn(t);
    addFloor(t, 48, 960);
    t.add(itemType, 288, kFloorY - 48);
  }
  // Artifacts and slots that affect the pickup must be set before this call, since the item is met
  // during these frames. They are enough for the 384 px from 96 to 480.
  Unit walk() {
    Unit u = addUnit(t, 96, kStandY, 1);
    u.body.targetX = 480;
    moveFrames(t, 200);
    return u;
  }
  TestGame t;
};

TEST(Collisions, CrystalCreditDependsOnTheHudArtifacts) {
  struct Case {
    int artifacts[4];
    int credit;
  };
  // A crystal is worth 10; 975 adds 1 and 971 adds 4, and neither is tied to one HUD place. With
  // 971 second and 975 fourth that makes 10 + 4 + 1 = 15.
  for (const Case& c :
       {Case{{0, 0, 0, 0}, 10}, Case{{975, 0, 0, 0}, 11}, Case{{0, 0, 971, 0}, 14}, Case{{0, 971, 0, 975}, 15}}) {
    WalkPastItem w(type::kCrystal);
    Game& g = w.t.game;
    g.hudArtifact1 = c.artifacts[0];
    g.hudArtifact2 = c.artifacts[1];
    g.hudArtifact3 = c.artifacts[2];
    g.hudArtifact4 = c.artifacts[3];
    const int before = g.findSide(1)->crystals;
    Unit u = w.walk();
    EXPECT_EQ(u.body.x, 480) << "crystals never block";
    EXPECT_EQ(g.findSide(1)->crystals - before, c.credit);
    EXPECT_EQ(countType(g, type::kCrystal), 0);
    ASSERT_EQ(g.floatingNumbers.count(), 1u);
    const FloatingNumber& n = g.floatingNumbers.front();
    EXPECT_EQ(n.value, c.credit);
    EXPECT_EQ(n.sign, 1);
    EXPECT_EQ(n.direction, 0);
    EXPECT_EQ(n.x, 240 + 50);  // the body touched it from x 240
    EXPECT_EQ(n.y, kStandY - 20);
    ASSERT_EQ(g.bursts.count(), 375u);
    EXPECT_EQ(g.bursts.front().imageBase, 998);
  }
}

TEST(Collisions, ArtifactGoesIntoTheFirstFreeSlotWithItsEffect) {
  WalkPastItem w(972);
  Side& side = *w.t.game.findSide(1);
  // Slot 0 is taken beforehand, so the pickup has to look further and use slot 1; a slot holding 0
  // is free.
  side.artifactSlots[0] = 970;
  const int regeneration = side.regeneration;
  Unit u = w.walk();
  EXPECT_EQ(side.artifactSlots[1], 972);
  EXPECT_EQ(side.artifactSlots[2], 0);
  EXPECT_EQ(side.regeneration, regeneration + 1);
  EXPECT_EQ(u.creature.emoteQuad, kEmotePickUp);
  EXPECT_EQ(countType(w.t.game, 972), 0);
  EXPECT_EQ(w.t.game.bursts.count(), 375u);
}

TEST(Collisions, ItemsStayWhenTheyCannotBeTaken) {
  enum Why { kSlotsFull, kCreatureDead };
  for (Why why : {kSlotsFull, kCreatureDead}) {
    for (int item : {972, static_cast<int>(type::kCrystal)}) {
      // Crystals are counted on the side and need no artifact slot, so full slots cannot keep them
      // out.
      if (why == kSlotsFull && item == type::kCrystal) continue;
      WalkPastItem w(item);
      Side& side = *w.t.game.findSide(1);
      if (why == kSlotsFull)
        for (i16& slot : side.artifactSlots) slot = 970;
      Unit u = addUnit(w.t, 96, kStandY, 1);
      // The state must be set before the first frame, hence no walk() here. The body still goes on
      // to 480, but a dead creature picks nothing up.
      if (why == kCreatureDead) u.creature.lifeState = kDeadState;
      u.body.targetX = 480;
      moveFrames(w.t, 200);
      EXPECT_EQ(u.body.x, 480) << "walks through, case " << why;
      EXPECT_EQ(countType(w.t.game, item), 1) << "case " << why;
      EXPECT_EQ(side.crystals, 0);
      EXPECT_EQ(w.t.game.bursts.count(), 0u);
      EXPECT_EQ(side.regeneration, 0);
    }
  }
}

TEST(Collisions, PushedBodyCollectsNothing) {
  WalkPastItem w(type::kCrystal);
  // At 232 the body is 8 px short of x 240, where it would first touch the item. The push takes it
  // past 260 and so over the crystal, which must still be there.
  Unit u = addUnit(w.t, 232, kStandY, 1);
  u.body.pushRight = 12;
  moveFrames(w.t, 14);
  EXPECT_GT(u.body.x, 260);
  EXPECT_EQ(countType(w.t.game, type::kCrystal), 1);
}

// The second crystal follows the first in the list: deleting the first must
// not make the scan skip it.
TEST(Collisions, TwoItemsInOneStepAreBothCollected) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 960);
  t.add(type::kCrystal, 288, kFloorY - 48);
  t.add(type::kCrystal, 288, kFloorY - 48);
  Unit u = addUnit(t, 96, kStandY, 1);
  u.body.targetX = 480;
  moveFrames(t, 200);
  EXPECT_EQ(countType(t.game, type::kCrystal), 0);
  EXPECT_EQ(t.game.findSide(1)->crystals, 20);
  EXPECT_EQ(u.body.x, 480);
}

// A spring on a block at (X, Y - 52) and a body falling onto it from above.
TEST(Collisions, SpringLaunchesOnlyTheCurrentSide) {
  for (int owner : {1, 2}) {
    TestGame t;
    startActiveTurn(t);
    addFloor(t, 48, 480);
    WorldObject& spring = t.add(type::kSpringAtRest, 240, kFloorY - 52);
    Unit u = addUnit(t, 240, 300, owner);
    int top = 1000;
    bool launched = false;
    // Frames run one by one and stop at the launch, because the next frame would already change
    // the counter and the height checked below.
    for (int i = 0; i < 40 && !launched; ++i) {
      moveFrames(t, 1);
      launched = u.body.vertCounter == 120;
      top = std::min(top, static_cast<int>(u.body.y));
    }
    if (owner == 1) {
      EXPECT_TRUE(launched);
      EXPECT_EQ(u.body.y, kFloorY - 49);  // 2 px before the floor marker would carry it
      EXPECT_EQ(u.body.rising, 1);
      EXPECT_EQ(spring.type, 251);
      EXPECT_EQ(spring.owner, 3);
    } else {
      EXPECT_FALSE(launched);
      EXPECT_EQ(u.body.y, kStandY);
      EXPECT_EQ(spring.type, type::kSpringAtRest);
    }
  }
}

TEST(Collisions, WaterCarriesWithoutBounce) {
  TestGame t;
  t.add(type::kWater, 240, 400);
  Unit u = addUnit(t, 240, 200, 1);
  // With no floor in this world, it is the water that stops the fall, one pixel below its own y of
  // 400.
  moveFrames(t, 60);
  EXPECT_EQ(u.body.y, 401);
  EXPECT_EQ(u.body.vertCounter, 0);
}

TEST(Collisions, PortalSendsTheCurrentSideToItsPartner47PixelsBelow) {
  struct Case {
    int channel, partner;
  };
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{2, 3}, Case{3, 2}}) {
    TestGame t;
    startActiveTurn(t);
    // Decoys: a portal of the same channel elsewhere and one of another pair.
    t.add(type::kPortal, 1200, 96, (c.partner + 2) % 4);
    t.add(type::kPortal, 96, 240, c.channel);
    t.add(type::kPortal, 480, 144, c.partner);
    // A second partner: the body must go to the one at 480, which comes earlier in the list.
    t.add(type::kPortal, 960, 144, c.partner);
    Unit u = addUnit(t, 96, 230, 1);
    u.body.vertCounter = 5;
    EXPECT_FALSE(supportTest(t.game, u.body)) << "channel " << c.channel;
    EXPECT_EQ(u.body.x, 480);
    // The walking target moves along with the body, or it would set off back towards x 96.
    EXPECT_EQ(u.body.targetX, 480);
    EXPECT_EQ(u.body.y, 144 + 47);
    EXPECT_EQ(u.body.vertCounter, 0);
    EXPECT_EQ(u.body.rising, 0);
    EXPECT_EQ(t.game.ringActive, 1);
    EXPECT_EQ(t.game.ringX, 490);
    EXPECT_EQ(t.game.ringY, 181);
    EXPECT_EQ(t.game.ringsLeft, 4);
    // The arrival does not touch the partner portal, so it falls on from there.
    EXPECT_FALSE(supportTest(t.game, u.body));
    EXPECT_EQ(u.body.x, 480);
  }
}

TEST(Collisions, PortalWithoutPartnerOrForAnotherSideDoesNothing) {
  struct Case {
    int channel, owner;
  };
  // Channel 2 finds no 3 here, channel 7 belongs to no pair, and the last case has a partner but a
  // unit of side 2 during the turn of side 1.
  for (Case c : {Case{2, 1}, Case{7, 1}, Case{0, 2}}) {
    TestGame t;
    startActiveTurn(t);
    t.add(type::kPortal, 96, 240, c.channel);
    t.add(type::kPortal, 480, 144, 1);  // partner of 0 only
    Unit u = addUnit(t, 96, 230, c.owner);
    EXPECT_FALSE(supportTest(t.game, u.body));
    EXPECT_EQ(u.body.x, 96);
    EXPECT_EQ(u.body.y, 230);
    EXPECT_EQ(t.game.ringActive, 0);
  }
}

TEST(Collisions, FallThroughAPortalLandsBelowThePartner) {
  TestGame t;
  startActiveTurn(t);
  addFloor(t, 48, 240, 480);
  addFloor(t, 576, 720, 240);  // the partner's floor two cells below it
  t.add(type::kPortal, 144, 384, 2);
  t.add(type::kPortal, 624, 144, 3);
  Unit u = addUnit(t, 144, 250, 1);
  // The body arrives at 144 + 47 = 191 and has 2 px left to fall before it rests at 193 on the
  // floor at 240.
  moveFrames(t, 80);
  EXPECT_EQ(u.body.x, 624);
  EXPECT_EQ(u.body.y, 240 - 47);
  EXPECT_EQ(u.creature.x, 600);
}

TEST(Collisions, TheFirstSupportInListOrderDecides) {
  // A body resting on the marker also touches the spring at (X, Y - 52).
  for (bool springFirst : {true, false}) {
    TestGame t;
    startActiveTurn(t);
    if (springFirst) t.add(type::kSpringAtRest, 240, kFloorY - 52);
    t.add(type::kWall, 240, kFloorY);
    t.add(type::kFloorMarker, 240, kFloorY);
    // The spring is either the first object or added after the marker. The support found first
    // ends the search, so with the marker in front the spring stays at 250 and the counter at 0.
    WorldObject* spring = springFirst ? &t.game.world.front() : &t.add(type::kSpringAtRest, 240, kFloorY - 52);
    Unit u = addUnit(t, 240, kStandY, 1);
    EXPECT_TRUE(supportTest(t.game, u.body));
    EXPECT_EQ(u.body.vertCounter, springFirst ? 120 : 0);
    EXPECT_EQ(spring->type, springFirst ? 251 : 250);
  }
}

// The support test as a walk of the whole world list, object by object: what
// the filed support test must find, whatever the columns.
bool supportByWalking(Game& game, WorldObject& body) {
  Platform& p = game.platform;
  for (WorldObject& o : game.world) {
    switch (o.type) {
      case type::kSpringAtRest:
        if (body.owner == game.currentSide &&
            p.spritesOverlap(type::kSpringAtRest, body.x, body.y, type::kSpringAtRest, o.x, o.y + 50)) {
          body.rising = 1;
          body.vertCounter = 120;
          o.type = 251;
          o.owner = 3;
          return true;
        }
        break;
      case type::kWater:
        if (p.spritesOverlap(type::kWater, body.x, body.y, type::kWater, o.x, o.y + 85)) {
          body.rising = 1;
          body.vertCounter = 0;
          return true;
        }
        break;
      case type::kFloorMarker:
        if (p.spritesOverlap(type::kBody, body.x, body.y, type::kFloorMarker, o.x, o.y)) {
          body.rising = 1;
          return true;
        }
        break;
      case type::kPortal:
        if (p.spritesOverlap(type::kBody, body.x, body.y, type::kPortal, o.x, o.y)) return false;
        break;
      default:
        break;
    }
  }
  return false;
}

// A crowded little world (supports on and across the 64-px column edges,
// several under one body, objects added and deleted between tests, springs
// released and back at rest): the filed test finds the same support as the
// walk, at every body position.
TEST(Collisions, FiledSupportTestFindsWhatAWalkOfTheWorldFinds) {
  TestGame filed, walked;
  std::mt19937 random(7);
  const int kinds[] = {type::kFloorMarker, type::kFloorMarker, type::kWater, type::kSpringAtRest, type::kWall, 252};
  for (int i = 0; i < 90; ++i) {
    const int kind = kinds[random() % 6];
    const int x = static_cast<int>(random() % 420) - 20, y = static_cast<int>(random() % 300) + 100;
    filed.add(kind, x, y);
    walked.add(kind, x, y);
  }
  for (TestGame* t : {&filed, &walked}) startActiveTurn(*t);
  WorldObject& a = filed.add(type::kBody, 0, 0, 1);
  WorldObject& b = walked.add(type::kBody, 0, 0, 1);
  int probes = 0, carried = 0;
  for (int by = 40; by < 420; by += 11)
    for (int bx = -90; bx < 470; bx += 5) {
      for (WorldObject* body : {&a, &b}) {
        body->x = static_cast<i16>(bx), body->y = static_cast<i16>(by);
        body->rising = 0, body->vertCounter = 5;
        body->owner = static_cast<i16>(1 + (bx / 5) % 2);  // the current side's body, or another's
      }
      const bool found = supportTest(filed.game, a);
      ASSERT_EQ(found, supportByWalking(walked.game, b)) << "body at " << bx << ", " << by;
      ASSERT_EQ(a.rising, b.rising);
      ASSERT_EQ(a.vertCounter, b.vertCounter);
      carried += found;
      if (++probes % 97 == 0) {
        // Springs step back to rest; an object goes and another comes.
        for (TestGame* t : {&filed, &walked}) {
          for (WorldObject& o : t->game.world)
            if (o.type > type::kSpringAtRest && o.type <= type::kSpringAtRest + 5) o.type = type::kSpringAtRest;
          t->game.world.select(static_cast<std::size_t>(probes % 40));  // never the body
          t->game.world.erase();
          t->add(type::kFloorMarker, probes % 400, 100 + probes % 300);
        }
      }
    }
  auto types = [](const Game& g) {
    std::vector<int> v;
    for (const WorldObject& o : g.world) v.push_back(o.type);
    return v;
  };
  EXPECT_EQ(types(filed.game), types(walked.game));
  EXPECT_GT(carried, probes / 10);
  EXPECT_LT(carried, probes);
  EXPECT_EQ(filed.game.supportColumns.problems(filed.game.world), "");
}

// Moving a filed object, or turning an object into a filed type behind the
// list's back, shows in the world validation.
TEST(Collisions, TheSupportFilingNoticesWhatMovedOrChangedType) {
  TestGame t;
  startActiveTurn(t);
  WorldObject& marker = t.add(type::kFloorMarker, 100, kFloorY);
  WorldObject& wall = t.add(type::kWall, 300, kFloorY);
  Unit u = addUnit(t, 100, kStandY, 1);
  ASSERT_TRUE(supportTest(t.game, u.body));
  EXPECT_EQ(validateWorld(t.game), "");
  marker.x = 700;
  EXPECT_NE(validateWorld(t.game).find("not filed in the column of its x"), std::string::npos);
  marker.x = 100;
  wall.type = type::kWater;
  EXPECT_NE(validateWorld(t.game).find("have its types"), std::string::npos);
  // A block that cracks never cracks into something that carries a body.
  for (int code = 0; code <= 1100; ++code) EXPECT_FALSE(canCarryABody(objectType(code).cracksInto)) << "type " << code;
}

}  // namespace
}  // namespace dedaru::testing
