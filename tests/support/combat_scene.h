// A game for the combat tests whose random numbers can be dictated: queued
// answers first, then every draw answers 0, its bound, or the seeded
// generator. The bounds asked are recorded, so a test can check which draws
// a rule makes and in which order.
#pragma once

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "combat/combat.h"
#include "test_game.h"

namespace dedaru::testing {

class DictatedRandomPlatform : public HeadlessPlatform {
 public:
  enum class Mode { Seeded, Zero, Max };
  using HeadlessPlatform::HeadlessPlatform;

  int randomInt(int max) override {
    asked.push_back(max);
    if (!queued.empty()) {
      const int v = queued.front();
      queued.pop_front();
      return v;
    }
    if (mode == Mode::Zero) return 0;
    if (mode == Mode::Max) return max;
    return HeadlessPlatform::randomInt(max);
  }

  Mode mode = Mode::Seeded;
  std::deque<int> queued;
  std::vector<int> asked;
};

struct CombatScene : BasicTestGame<DictatedRandomPlatform> {
  explicit CombatScene(DictatedRandomPlatform::Mode mode = DictatedRandomPlatform::Mode::Seeded) {
    game.currentSide = 1;
    // No artifacts and no skills unless a test gives them.
    for (Side& s : game.sides) {
      for (i16& slot : s.artifactSlots) slot = 0;
      for (i16& slot : s.skillSlots) slot = 0;
      for (i16& level : s.skillLevels) level = 0;
    }
    platform.mode = mode;
  }

  // A creature at (x, y) and its body where a resting body would be.
  WorldObject& addUnit(int x, int y, int owner) {
    WorldObject& creature = add(type::kCreature, x, y, owner);
    creature.health = 64;
    creature.name = "Unit" + std::to_string(owner);
    WorldObject& body = add(type::kBody, x + 24, y + 44, owner);
    body.walkStep = 3;
    body.targetX = body.x;
    return creature;
  }
  // The object after `o` in the world list.
  WorldObject& after(const WorldObject& o) {
    for (auto it = game.world.begin(); it != game.world.end(); ++it)
      if (&*it == &o) return *std::next(it);
    return game.world.back();
  }
  void makeCurrent(const WorldObject& o) { game.world.setCursor(at(o)); }
  Projectile& addShot(int kind, int x, int y, int awayX, int ownerSide = 1) {
    Projectile& s = game.projectiles.append();
    s.kind = static_cast<i16>(kind);
    s.x = static_cast<i16>(x);
    s.y = static_cast<i16>(y);
    s.awayX = static_cast<i16>(awayX);
    s.life = 5000;
    s.ownerSide = static_cast<i16>(ownerSide);
    return s;
  }
  Side& side(int id) { return *game.findSide(id); }
  int count(int type) const {
    int n = 0;
    for (const WorldObject& o : game.world)
      if (o.type == type) ++n;
    return n;
  }
  std::vector<int> types() const {
    std::vector<int> t;
    for (const WorldObject& o : game.world) t.push_back(o.type);
    return t;
  }
};

}  // namespace dedaru::testing
