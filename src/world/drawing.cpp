// World drawing: background layers with parallax, the world objects in list
// order (with the unit step at each creature), water and fences in front.
// The world pass also runs the small behaviours that go with each object's
// picture (the bobbing of dropped items, the release of springs) as step
// halves beside the draw halves, so they run with drawing switched off too;
// the animation clock is advanced by the input step.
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
  explicit View(const Platform& screen) { screen.spriteCornerBounds(left, top, right, bottom); }
  bool shows(long long x, long long y) const { return x > left && x < right && y > top && y < bottom; }
};

void draw(const Game& game, Platform& screen, const View& view, int sprite, const WorldObject& o, int dx, int dy) {
  const long long x = static_cast<long long>(o.x) + game.cameraX + dx;
  const long long y = static_cast<long long>(o.y) + game.cameraY + dy;
  if (view.shows(x, y)) screen.drawSprite(sprite, onScreen(o.x, game.cameraX, dx), onScreen(o.y, game.cameraY, dy));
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
void drawObject(const Game& game, Platform& screen, const View& view, const WorldObject& o) {
  const ObjectType& rules = objectType(o.type);
  switch (rules.worldDraw) {
    case WorldDraw::kOwnSprite:
      draw(game, screen, view, o.type, o, rules.drawDx, rules.drawDy);
      return;
    case WorldDraw::kBarrelFrames:
      draw(game, screen, view, type::kAnimatedBarrel + game.barrelFrame, o, rules.drawDx, rules.drawDy);
      return;
    case WorldDraw::kGemFrames:
      draw(game, screen, view, type::kCrystal + game.gemFrame, o, rules.drawDx, rules.drawDy);
      return;
    case WorldDraw::kLampFrames:
      draw(game, screen, view, type::kLamp + game.lampFrame, o, rules.drawDx, rules.drawDy);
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

void backgroundPass(const Game& game, Platform& screen) {
  // The layers are the frame's backdrop: the platform draws each only where
  // a nearer layer does not hide it.
  const View view(screen);
  screen.beginBackdrop();
  for (const WorldObject& o : game.world) {
    const ExtraPass pass = objectType(o.type).extraPass;
    if (pass != ExtraPass::kFarLayer && pass != ExtraPass::kNearLayer) continue;
    const int cameraX = pass == ExtraPass::kFarLayer ? game.cameraX / 4 : game.cameraX / 2;
    if (view.shows(static_cast<long long>(o.x) + cameraX, static_cast<long long>(o.y) + game.cameraY))
      screen.drawSprite(o.type, onScreen(o.x, cameraX, 0), onScreen(o.y, game.cameraY, 0));
  }
  screen.endBackdrop();
}

void worldPass(Game& game, CreatureStep stepCreature, CreatureDraw drawCreature) {
  ObjectList<WorldObject>& world = game.world;
  Platform& screen = game.platform;
  const bool drawing = game.drawing;
  const View view(screen);
  world.rewind();
  while (world.next()) {
    WorldObject& o = world.current();
    const ObjectType& rules = objectType(o.type);
    if (rules.worldDraw == WorldDraw::kUnitStep) {
      // The creature is drawn as it stands before its step.
      if (drawing && drawCreature != nullptr) drawCreature(game, screen, o);
      [[maybe_unused]] const auto creature = world.cursor();
      if (stepCreature != nullptr) stepCreature(game, o);
      assert(world.cursor() == creature && "the unit step leaves the cursor on its creature");
    } else {
      if (rules.bobs) bobStep(o);
      if (drawing) drawObject(game, screen, view, o);
    }
    if (world.hasCurrent()) springStep(world.current());
  }
}

void foregroundPass(const Game& game, Platform& screen) {
  const View view(screen);
  for (const WorldObject& o : game.world) {
    const ExtraPass pass = objectType(o.type).extraPass;
    if (pass == ExtraPass::kWater)
      draw(game, screen, view, type::kWater + game.waterFrame, o, 0, 0);
    else if (pass == ExtraPass::kForeground)
      draw(game, screen, view, o.type, o, 0, kForegroundDrop);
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
