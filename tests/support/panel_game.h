// A game for tests of the board: the recording platform with the fonts, the
// three sides after the start-of-game equipment pass, an active turn of side
// 1, units laid out by hand and frames of the side display and input steps.
#pragma once

#include <string>
#include <vector>

#include "core/asset_catalogue.h"
#include "recording_platform.h"
#include "test_game.h"
#include "turns/turns.h"

namespace dedaru::testing {

struct PanelUnit {
  WorldObject& creature;
  WorldObject& body;
};

struct PanelGame : BasicTestGame<RecordingPlatform> {
  explicit PanelGame(std::uint64_t seed = 7) : BasicTestGame(seed) {
    loadFonts(platform);
    startEquipmentPass(game);
    game.turnStartLock = 0;
    game.cameraTravelling = 0;
  }

  // A creature at (x, y) and its body under it, resting.
  PanelUnit addUnit(int side, int x, int y) {
    WorldObject& creature = game.world.append();
    creature.type = type::kCreature;
    creature.owner = static_cast<i16>(side);
    creature.x = static_cast<i16>(x);
    creature.y = static_cast<i16>(y);
    creature.health = 64;
    creature.armour = this->side(side).armour;
    creature.name = "Unit" + std::to_string(side);
    creature.colour = static_cast<i32>(this->side(side).colour);
    WorldObject& body = game.world.append();
    body.type = type::kBody;
    body.owner = static_cast<i16>(side);
    body.x = static_cast<i16>(x + 24);
    body.y = static_cast<i16>(y + 44);
    body.targetX = body.x;
    body.walkStep = 3;
    return {creature, body};
  }
  Side& side(int id) { return *game.findSide(id); }
  // Makes `o` the world list's current element (as the damage code has it on a dying creature).
  void makeCurrent(const WorldObject& o) {
    for (auto it = game.world.begin(); it != game.world.end(); ++it)
      if (&*it == &o) game.world.setCursor(it);
  }

  // The pointer and left button as the next poll sees them.
  void mouse(int x, int y, bool left) {
    platform.setScript({{0, ScriptEvent::Kind::Mouse, x, y}, {0, ScriptEvent::Kind::Button, kMouseLeft, left ? 1 : 0}});
    platform.pollMouse();
  }
  // The side display and the input step of one frame, with the pointer at
  // (x, y): the panel sees it in this frame, the side display in the next.
  void frame(int x, int y, bool left = false) {
    mouse(x, y, left);
    platform.forget();
    sideDisplayStep(game);
    inputStep(game);
  }
};

}  // namespace dedaru::testing
