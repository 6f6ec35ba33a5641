// World drawing: background layers with parallax, the world objects in list
// order (with the unit step at each creature), water and fences in front,
// and the small behaviours that belong to drawing: the animation clock, the
// bobbing of dropped items and the release of springs.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "world/object_types.h"
#include "world/world.h"

namespace dedaru {

namespace {

// Screen coordinate of a world coordinate; kept inside int whatever the values.
int onScreen(long long world, long long camera, long long offset) {
  return static_cast<int>(std::clamp(world + camera + offset, -1'000'000'000LL, 1'000'000'000LL));
}

// Where an object's picture can show at all: tested before its sprite is
// looked up, so a big world costs little more than the part in view.
struct View {
  int left = 0, top = 0, right = 0, bottom = 0;
  explicit View(const Game& game) { game.platform.spriteCornerBounds(left, top, right, bottom); }
  bool shows(long long x, long long y) const { return x > left && x < right && y > top && y < bottom; }
};

void draw(Game& game, const View& view, int sprite, const WorldObject& o, int dx, int dy) {
  const long long x = static_cast<long long>(o.x) + game.cameraX + dx;
  const long long y = static_cast<long long>(o.y) + game.cameraY + dy;
  if (view.shows(x, y))
    game.platform.drawSprite(sprite, onScreen(o.x, game.cameraX, dx), onScreen(o.y, game.cameraY, dy));
}

// Items bob after a drop: a single-precision phase, rounded half to even.
void bobStep(WorldObject& o) {
  if (o.bobFrames <= 0) return;
  o.bobPhase = o.bobPhase + 0.1f;
  const float dy = 5.0f * std::sin(o.bobPhase) - 5.0f * std::cos(o.bobPhase);
  o.bobFrames = low16(o.bobFrames - 1);
  const float y = std::nearbyint(static_cast<float>(o.y) + dy);
  // A phase grown absurd (NaN, huge) must not reach an integer conversion.
  if (std::isfinite(y) && y > -1e9f && y < 1e9f) o.y = low16(static_cast<long long>(y));
}

// An object of the world pass other than a creature, as its row says.
void drawObject(Game& game, const View& view, WorldObject& o) {
  const ObjectType& rules = objectType(o.type);
  if (rules.bobs) bobStep(o);
  switch (rules.worldDraw) {
    case WorldDraw::kOwnSprite:
      draw(game, view, o.type, o, rules.drawDx, rules.drawDy);
      return;
    case WorldDraw::kBarrelFrames:
      draw(game, view, type::kAnimatedBarrel + game.barrelFrame, o, rules.drawDx, rules.drawDy);
      return;
    case WorldDraw::kGemFrames:
      draw(game, view, type::kCrystal + game.gemFrame, o, rules.drawDx, rules.drawDy);
      return;
    case WorldDraw::kLampFrames:
      draw(game, view, type::kLamp + game.lampFrame, o, rules.drawDx, rules.drawDy);
      return;
    case WorldDraw::kNothing:
    case WorldDraw::kUnitStep:
      return;
  }
}

// A released spring steps back to rest: 251 for 4 frames, 252 and 253 for 3,
// 254 and 255 for 1. Each test sees the changes of the tests before it.
void springStep(WorldObject& o) {
  struct Stage {
    int type, next, countdown;
  };
  static constexpr Stage kStages[] = {{251, 252, 3}, {252, 253, 3}, {253, 254, 1}, {254, 255, 1}, {255, 250, 1}};
  // Only a releasing spring takes part; every other object is passed at once
  // (the world pass asks this of each object in every frame).
  if (o.type < kStages[0].type || o.type > kStages[4].type) return;
  for (const Stage& stage : kStages) {
    if (o.type == stage.type && o.owner == 0) {
      o.type = low16(stage.next);
      o.owner = low16(stage.countdown);
    }
    if (o.type == stage.type && o.owner > 0) o.owner = low16(o.owner - 1);
  }
}

}  // namespace

void backgroundPass(Game& game) {
  // The layers are the frame's backdrop: the platform draws each only where
  // a nearer layer does not hide it.
  const View view(game);
  game.platform.beginBackdrop();
  for (const WorldObject& o : game.world) {
    const ExtraPass pass = objectType(o.type).extraPass;
    if (pass != ExtraPass::kFarLayer && pass != ExtraPass::kNearLayer) continue;
    const int cameraX = pass == ExtraPass::kFarLayer ? game.cameraX / 4 : game.cameraX / 2;
    if (view.shows(static_cast<long long>(o.x) + cameraX, static_cast<long long>(o.y) + game.cameraY))
      game.platform.drawSprite(o.type, onScreen(o.x, cameraX, 0), onScreen(o.y, game.cameraY, 0));
  }
  game.platform.endBackdrop();
}

void worldPass(Game& game, CreatureStep atCreature) {
  ObjectList<WorldObject>& world = game.world;
  const View view(game);
  world.rewind();
  while (world.next()) {
    if (objectType(world.current().type).worldDraw == WorldDraw::kUnitStep) {
      [[maybe_unused]] const auto creature = world.cursor();
      atCreature(game);  // draws the creature; returns with it current
      assert(world.cursor() == creature && "the unit step returns with its creature current");
    } else {
      drawObject(game, view, world.current());
    }
    if (world.hasCurrent()) springStep(world.current());
  }
}

void foregroundPass(Game& game) {
  const View view(game);
  for (const WorldObject& o : game.world) {
    const ExtraPass pass = objectType(o.type).extraPass;
    if (pass == ExtraPass::kWater)
      draw(game, view, type::kWater + game.waterFrame, o, 0, 0);
    else if (pass == ExtraPass::kForeground)
      draw(game, view, o.type, o, 0, kForegroundDrop);
  }
}

void advanceWorldAnimation(Game& game) {
  game.animTicks4 += 1;
  game.animTicks10 += 1;
  if (game.animTicks4 == 4) {
    game.lampFrame += 1;
    game.gemFrame += 1;
    game.waterFrame += 1;
    if (game.lampFrame == objectType(type::kLamp).frames) game.lampFrame = 0;
    if (game.waterFrame == objectType(type::kWater).frames) game.waterFrame = 0;
    if (game.gemFrame == objectType(type::kCrystal).frames) game.gemFrame = 0;
    game.animTicks4 = 0;
  }
  if (game.animTicks10 == 10) {
    game.barrelFrame += 1;
    if (game.barrelFrame == objectType(type::kAnimatedBarrel).frames) game.barrelFrame = 0;
    game.animTicks10 = 0;
  }
}

}  // namespace dedaru
