#include "world/world.h"

namespace dedaru {

void backgroundPass(Game&) {}
void worldPass(Game&) {}
void foregroundPass(Game&) {}
void advanceWorldAnimation(Game&) {}

}  // namespace dedaru
