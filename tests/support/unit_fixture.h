// Tiny levels for the unit tests: floor rows with their markers, unit pairs,
// the pointer, and the frame steps in schedule order.
#pragma once

#include <string>
#include <vector>

#include "sides/sides.h"
#include "test_game.h"
#include "turns/turns.h"
#include "world/world.h"

namespace dedaru::testing {

inline constexpr int kFloorY = 480;           // top row of the floor blocks
inline constexpr int kStandY = kFloorY - 47;  // a body resting on that floor

struct Unit {
  WorldObject& creature;
  WorldObject& body;
};

// Blocks of `type` from x0 to x1 (inclusive, every 48 px) in row y, each with its floor marker.
inline void addFloor(TestGame& t, int x0, int x1, int y = kFloorY, int type = type::kWall) {
  for (int x = x0; x <= x1; x += 48) {
    t.add(type, x, y);
    t.add(type::kFloorMarker, x, y);
  }
}

// A creature and its body; the body at (x, y) with no order.
inline Unit addUnit(TestGame& t, int x, int y, int owner) {
  WorldObject& creature = t.add(type::kCreature, x - 24, y - 44, owner);
  creature.health = 64;
  creature.name = "Unit" + std::to_string(owner);
  creature.colour = static_cast<i32>(rgb(255, 255, 100));
  WorldObject& body = t.add(type::kBody, x, y, owner);
  body.walkStep = 3;
  body.targetX = static_cast<i16>(x);
  return {creature, body};
}

// Puts the pointer at (x, y) with the given buttons held, as the next poll sees it.
inline void setMouse(TestGame& t, int x, int y, bool right = false, bool left = false) {
  std::vector<ScriptEvent> events;
  events.push_back({0, ScriptEvent::Kind::Mouse, x, y});
  events.push_back({0, ScriptEvent::Kind::Button, kMouseRight, right ? 1 : 0});
  events.push_back({0, ScriptEvent::Kind::Button, kMouseLeft, left ? 1 : 0});
  t.platform.setScript(events);
  t.platform.pollMouse();
}

// Makes `o` the world list's current element (as the world pass does for a creature).
inline void makeCurrent(TestGame& t, const WorldObject& o) {
  for (auto it = t.game.world.begin(); it != t.game.world.end(); ++it)
    if (&*it == &o) t.game.world.setCursor(it);
}

// The movement step and the animation clock the input step would advance.
inline void moveFrames(TestGame& t, int frames) {
  for (int i = 0; i < frames; ++i) {
    movementStep(t.game);
    advanceWorldAnimation(t.game);
  }
}

// The steps of a frame that move, command, charge and read input, in schedule order.
inline void playFrame(TestGame& t) {
  movementStep(t.game);
  worldPass(t.game, unitStep, drawUnit);
  unitCommandStep(t.game);
  sideDisplayStep(t.game);
  inputStep(t.game);
}

// An active turn of side 1 with the camera resting.
inline void startActiveTurn(TestGame& t) {
  t.game.turnStartLock = 0;
  t.game.cameraTravelling = 0;
  for (Side& s : t.game.sides)
    for (i16& slot : s.artifactSlots) slot = 0;
}

}  // namespace dedaru::testing
