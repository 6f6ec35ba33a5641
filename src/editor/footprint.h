// Where the world drawing puts an object's picture on the surface, so the
// pointer finds the object drawn on top and the view can frame it.
#pragma once

#include "core/game.h"
#include "world/level_format.h"

namespace dedaru::editor {

struct Footprint {
  int x = 0;  // surface rectangle of the picture
  int y = 0;
  int w = 0;
  int h = 0;
  int sprite = 0;           // the picture drawn; 0 for objects the game never draws
  bool background = false;  // a background layer, drawn with parallax behind the map
};

Footprint footprintOf(const Game& game, const LevelRecord& record);

}  // namespace dedaru::editor
