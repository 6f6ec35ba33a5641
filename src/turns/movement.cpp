// Every unit body's motion in one frame: knock-back pushes, walking toward the
// move order, the rise after a jump, a hit or a landing, and the fall under
// gravity pixel by pixel; then the creature takes its body's place.
#include <iterator>

#include "combat/combat.h"
#include "turns/turns.h"
#include "world/level_format.h"

namespace dedaru {

namespace {

// Knock-back by the push counter p left after its decrement: half of it per
// frame, bouncing back with half of what is left when a wall is in the way.
void pushStep(Game& game, WorldObject& body, int direction, int p) {
  if (p == 0) return;
  const bool blocked = pushTest(game, body, direction, p);
  if (direction == kDirectionRight) {
    if (blocked) {
      body.targetX = body.x;
      body.pushLeft = low16(p / 2);
      body.pushRight = 0;
    } else {
      body.x = low16(body.x + p / 2);
      body.targetX = low16(body.targetX + p / 2);
    }
  } else {
    if (blocked) {
      body.x = low16(body.x + 2);
      body.targetX = body.x;
      body.pushRight = low16(p / 2);
      body.pushLeft = 0;
    } else {
      body.x = low16(body.x - p / 2);
      body.targetX = low16(body.targetX - p / 2);
    }
  }
}

// One walking step of up to walkStep pixels, never past the target; a block in
// the way ends the order. The walking tick that follows advances the walking
// cycle and prices the step every other frame.
void walk(Game& game, WorldIterator bodyAt, int direction) {
  WorldObject& body = *bodyAt;
  // A body without a step (only a level file can make one) cannot walk: its
  // order ends at once instead of charging the side for steps that never come.
  if (body.walkStep <= 0) {
    body.targetX = body.x;
    return;
  }
  const bool blocked = obstacleTest(game, bodyAt, direction, body.walkStep);
  if (blocked) body.targetX = body.x;
  for (int i = 0; i < body.walkStep && !blocked; ++i) {
    body.x = low16(body.x + (direction == kDirectionRight ? 1 : -1));
    body.facing = direction == kDirectionRight ? 0 : 1;
    if (body.x == body.targetX) break;
  }
  if (blocked) return;
  if ((game.animTicks4 == 0 || game.animTicks4 == 2) && body.animFrame < 16) {
    game.pendingCost = 1;
    body.animFrame = low16(body.animFrame + 1);
    if (body.animFrame == 8) body.animFrame = 0;
  }
}

void riseStep(WorldObject& body) {
  body.vertCounter = low16(body.vertCounter - kRiseLoss);
  if (body.vertCounter > 0) {
    body.y = low16(body.y - body.vertCounter / 4);
  } else {
    body.rising = 0;
    body.vertCounter = 0;
  }
}

// Falls up to vertCounter/2 + 1 pixels, stopping on the first support. Below
// the world's bottom nothing can hold a body, so it falls no further there.
void gravity(Game& game, WorldObject& body) {
  if (body.rising == 1 || body.y > kWorldBottom) return;
  const int s = body.vertCounter / 2 + 1;
  for (int i = 0; i < s; ++i) {
    if (supportTest(game, body)) return;
    body.y = low16(body.y + 1);
  }
  body.vertCounter = low16(body.vertCounter + 1);
}

// The creature in front of the body stands on it: 44 px up, its picture
// centred over the body's box.
void creatureFollow(Game& game, WorldIterator bodyAt) {
  WorldObject& body = *bodyAt;
  if (bodyAt != game.world.begin()) {
    WorldObject& creature = *std::prev(bodyAt);
    if (creature.type == type::kCreature && creature.owner == body.owner) {
      if (creature.lifeState != kDeadState) creature.animFrame = body.animFrame;
      creature.facing = body.facing;
      creature.vertCounter = body.vertCounter;
      creature.x = low16(creatureXOverBody(body.x, game.platform.spriteWidth(type::kCreature)));
      creature.y = low16(body.y - kCreatureAboveBody);
    }
  }
  if (body.owner == game.currentSide && body.x != body.targetX) game.manualScroll = 0;
}

void advanceAnimation(WorldObject& o) {
  if (o.animFrame >= kDeadFrame) {
    o.animFrame = low16(o.animFrame + 1);
    if (o.animFrame == 132) o.animFrame = 131;
  } else if (o.animFrame >= 48) {
    o.animFrame = low16(o.animFrame + 1);
    if (o.animFrame >= 52 && o.animFrame <= 63) o.animFrame = 0;
  }
}

// Walking, rising or holding a shot frame, for a body whose pushes are done.
void bodyMotion(Game& game, WorldIterator bodyAt) {
  WorldObject& body = *bodyAt;
  const int f = body.animFrame;
  if (f >= 16 && f < 31) {
    body.animFrame = low16(f + 1);
    return;
  }
  if (f == 31 || f == 76) {
    body.animFrame = 0;
    return;
  }
  if (f >= 16 && f < kDeadFrame) return;
  if (body.rising == 1) riseStep(body);
  if (body.x == body.targetX) {
    body.animFrame = 0;
    return;
  }
  // In the air the body walks twice per frame; each test sees the position
  // the one before left.
  if (body.vertCounter > 0 && body.x < body.targetX && body.pushRight == 0) walk(game, bodyAt, kDirectionRight);
  if (body.vertCounter > 0 && body.x > body.targetX && body.pushLeft == 0) walk(game, bodyAt, kDirectionLeft);
  if (body.x < body.targetX && body.pushRight == 0) walk(game, bodyAt, kDirectionRight);
  if (body.x > body.targetX && body.pushLeft == 0) walk(game, bodyAt, kDirectionLeft);
}

}  // namespace

void movementStep(Game& game) {
  game.pendingCost = 0;
  // Plain iterators: walking may delete picked-up items (never a body or the
  // creature before it), which leaves every other element's iterator valid.
  for (WorldIterator it = game.world.begin(); it != game.world.end(); ++it) {
    WorldObject& o = *it;
    const bool isBody = o.type == type::kBody;
    if (isBody && o.pushRight > 0) {
      o.pushLeft = 0;
      o.pushRight = low16(o.pushRight - 1);
      pushStep(game, o, kDirectionRight, o.pushRight);
    }
    if (isBody && o.pushLeft > 0) {
      o.pushLeft = low16(o.pushLeft - 1);
      o.pushRight = 0;
      pushStep(game, o, kDirectionLeft, o.pushLeft);
    }
    advanceAnimation(o);
    if (!isBody) continue;
    bodyMotion(game, it);
    gravity(game, o);
    if (o.y > kWorldBottom && it != game.world.begin()) {
      WorldObject& creature = *std::prev(it);
      if (creature.type == type::kCreature && creature.owner == o.owner) dieBelowTheWorld(game, creature);
    }
    creatureFollow(game, it);
  }
}

}  // namespace dedaru
