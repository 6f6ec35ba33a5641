// A creature-and-body pair placed by the level file (a training target of no
// side): how it loads, stands, is drawn and passed over by the turns, and what
// its death brings.
#include <gtest/gtest.h>

#include "combat/combat.h"
#include "support/level_files.h"
#include "support/unit_fixture.h"
#include "world/world.h"

namespace dedaru::testing {
namespace {

constexpr int kTargetX = 400;  // the body's x as placed

struct TargetLevel {
  TargetLevel() {
    // Floor from x 48 to 720 at y 480, a spawn block on it at the left, and a
    // target pair of no side standing in the air above the right part.
    std::vector<LevelRecord> records;
    for (int x = 48; x <= 720; x += 48) records.push_back({10, x, 480, 0});
    records.push_back({9, 96, 432, 0});
    records.push_back({500, kTargetX - 24, 300, 0});
    records.push_back({97, kTargetX, 344, 0});
    folder.level(levelBytes(records));
    EXPECT_EQ(loadLevel(t.game).reason, "");
    prepareWorld(t.game);
    spawnSides(t.game);
    for (auto it = t.game.world.begin(); it != t.game.world.end(); ++it)
      if (it->type == type::kCreature && it->owner == 0) {
        creature = &*it;
        body = &*std::next(it);
      }
  }
  ScratchFolder folder;
  TestGame t;
  WorldObject* creature = nullptr;
  WorldObject* body = nullptr;
};

TEST(LevelUnit, AnOwnerlessPairStandsAndTheTurnsPassItBy) {
  TargetLevel l;
  ASSERT_NE(l.creature, nullptr);
  ASSERT_EQ(l.body->type, type::kBody);  // the pair stays together after preparation
  // Loaded fields only: no health, no name, no walking step.
  EXPECT_EQ(l.creature->health, 0);
  EXPECT_EQ(l.creature->lifeState, 0);
  EXPECT_EQ(l.creature->name, "");
  EXPECT_EQ(l.body->walkStep, 0);

  TestGame& t = l.t;
  startActiveTurn(t);
  for (int i = 0; i < 60; ++i) playFrame(t);
  // It fell onto the floor like any body, its creature on top of it.
  EXPECT_EQ(l.body->y, kStandY);
  EXPECT_EQ(l.creature->y, kStandY - 44);
  EXPECT_EQ(l.body->x, kTargetX);
  // Side 1's turn, camera and display belong to side 1's own unit.
  EXPECT_EQ(t.game.currentSide, 1);
  const WorldObject* own = nullptr;
  for (const WorldObject& o : t.game.world)
    if (o.type == type::kCreature && o.owner == 1) own = &o;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(t.game.cameraTargetX, 800 / 2 - own->x - 48);
  // A jump moves only the current side's bodies; the end of turn heals nobody.
  t.platform.setScript({{0, ScriptEvent::Kind::Key, kKeySpace, 1}});
  playFrame(t);
  EXPECT_EQ(l.body->vertCounter, 0);
  t.game.turnStartLock = 0;
  endTurn(t.game);
  EXPECT_EQ(l.creature->health, 0);
  EXPECT_EQ(t.game.currentSide, 2);
  // Nor does it stand for a side at the match's end.
  decideWinner(t.game);
  EXPECT_EQ(t.game.winner, 0);
}

TEST(LevelUnit, TheFirstPointOfDamageKillsItAndTheShooterEarnsTheLeast) {
  TargetLevel l;
  ASSERT_NE(l.creature, nullptr);
  TestGame& t = l.t;
  t.game.currentSide = 2;
  const std::size_t objects = t.game.world.count();
  Projectile shot{};
  shot.kind = shot::kLight;
  shot.ownerSide = 2;
  hurtByShot(t.game, t.at(*l.creature), shot);
  EXPECT_EQ(l.creature->lifeState, kDeadState);
  EXPECT_EQ(l.creature->animFrame, 128);
  EXPECT_EQ(t.game.findSide(2)->experience, 10);  // 10 + 0 / 10: it has no experience of its own
  EXPECT_EQ(t.game.world.count(), objects);       // nothing dropped
  for (const Side& s : t.game.sides) {
    if (s.id != 2) {
      EXPECT_EQ(s.experience, 0);
    }
    EXPECT_EQ(s.artifactSlots[0], s.id == 1 ? 978 : 975);  // no side lost anything
  }
  // Ten of them bring a side to its first level-up.
  t.game.findSide(2)->experience = 90;
  awardKillExperience(t.game, 0, 2);
  EXPECT_EQ(t.game.findSide(2)->experience, 100);
  EXPECT_EQ(t.game.levelUpPending, 1);
  // Another side's shot fired into the current side's turn earns nothing.
  t.game.findSide(3)->experience = 0;
  awardKillExperience(t.game, 0, 3);
  EXPECT_EQ(t.game.findSide(3)->experience, 0);
}

}  // namespace
}  // namespace dedaru::testing
