#include "world/world.h"

namespace dedaru {

LevelRefusal loadLevel(Game&) { return {}; }

}  // namespace dedaru
