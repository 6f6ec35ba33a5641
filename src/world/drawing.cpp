// World drawing: background layers with parallax, the world objects in list
// order (with the unit step at each creature), water and fences in front,
// and the small behaviours that belong to drawing: the animation clock, the
// bobbing of dropped items and the release of springs.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "world/world.h"

namespace dedaru {

namespace {

// Screen coordinate of a world coordinate; kept inside int whatever the values.
int onScreen(long long world, long long camera, long long offset) {
  return static_cast<int>(std::clamp(world + camera + offset, -1'000'000'000LL, 1'000'000'000LL));
}

void draw(Game& game, int sprite, const WorldObject& o, int dx, int dy) {
  game.platform.drawSprite(sprite, onScreen(o.x, game.cameraX, dx), onScreen(o.y, game.cameraY, dy));
}

bool isItem(int t) { return t >= 970 && t <= 989; }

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

// Rules 2 to 21 of the world pass: the first matching rule draws the object.
void drawObject(Game& game, WorldObject& o) {
  if (isItem(o.type)) bobStep(o);  // then on to the rules below (an item is drawn by the last one)
  const int t = o.type;
  switch (t) {
    case 96:
    case 97:
      return;  // floor markers and bodies are invisible
    case 77:
      return;  // water: foreground pass
    case 92:
      draw(game, 92 + game.barrelFrame, o, 0, 0);
      return;
    case 25:
      draw(game, t, o, 0, 8);
      return;
    case 26:
    case 29:
      draw(game, t, o, 0, 28);
      return;
    case 27:
    case 28:
      draw(game, t, o, 0, 4);
      return;
    case 250:
    case 251:
    case 252:
    case 253:
    case 254:
    case 255:
      draw(game, t, o, 0, 4);
      return;
    case 21:
    case 22:
    case 23:
    case 24:
      draw(game, t, o, 0, 1);
      return;
    case 67:
      draw(game, 67 + game.gemFrame, o, 0, 0);
      return;
    case 58:
      draw(game, 58 + game.lampFrame, o, 0, 0);
      return;
    case 19:
      draw(game, t, o, 0, 16);
      return;
    case 14:
      draw(game, t, o, 25, 0);
      return;
    case 52:
      draw(game, t, o, 0, -30);
      return;
    case 120:
      draw(game, t, o, 0, 30);
      return;
    case 122:
      draw(game, t, o, 0, 2);
      return;
    case 53:
    case 54:
      draw(game, t, o, 0, 3);
      return;
    default:
      break;
  }
  if (t <= 100) {
    draw(game, t, o, 0, 0);  // any other type up to 100 (100 is drawn again in front)
  } else if (t >= 280 && t <= 299) {
    return;  // near layers: background pass
  } else if (t >= 123) {
    draw(game, t, o, 0, 0);  // decoration and items
  }
  // 101..119 and 121 are not drawn here.
}

// A released spring steps back to rest: 251 for 4 frames, 252 and 253 for 3,
// 254 and 255 for 1. Each test sees the changes of the tests before it.
void springStep(WorldObject& o) {
  struct Stage {
    int type, next, countdown;
  };
  static constexpr Stage kStages[] = {{251, 252, 3}, {252, 253, 3}, {253, 254, 1}, {254, 255, 1}, {255, 250, 1}};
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
  for (const WorldObject& o : game.world) {
    if (o.type >= 110 && o.type <= 119)
      game.platform.drawSprite(o.type, onScreen(o.x, game.cameraX / 4, 0), onScreen(o.y, game.cameraY, 0));
    else if (o.type >= 280 && o.type <= 299)
      game.platform.drawSprite(o.type, onScreen(o.x, game.cameraX / 2, 0), onScreen(o.y, game.cameraY, 0));
  }
}

void worldPass(Game& game, CreatureStep atCreature) {
  ObjectList<WorldObject>& world = game.world;
  world.rewind();
  while (world.next()) {
    if (world.current().type == type::kCreature)
      atCreature(game);  // draws the creature; returns with it current
    else
      drawObject(game, world.current());
    if (world.hasCurrent()) springStep(world.current());
  }
}

void foregroundPass(Game& game) {
  for (const WorldObject& o : game.world) {
    if (o.type == type::kWater)
      draw(game, 77 + game.waterFrame, o, 0, 0);
    else if (o.type >= 100 && o.type <= 107)
      draw(game, o.type, o, 0, 12);
  }
}

void advanceWorldAnimation(Game& game) {
  game.animTicks4 += 1;
  game.animTicks10 += 1;
  if (game.animTicks4 == 4) {
    game.lampFrame += 1;
    game.gemFrame += 1;
    game.waterFrame += 1;
    if (game.lampFrame == 9) game.lampFrame = 0;
    if (game.waterFrame == 7) game.waterFrame = 0;
    if (game.gemFrame == 10) game.gemFrame = 0;
    game.animTicks4 = 0;
  }
  if (game.animTicks10 == 10) {
    game.barrelFrame += 1;
    if (game.barrelFrame == 3) game.barrelFrame = 0;
    game.animTicks10 = 0;
  }
}

}  // namespace dedaru
