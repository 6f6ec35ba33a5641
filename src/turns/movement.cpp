#include "turns/turns.h"

namespace dedaru {

void movementStep(Game&) {}

}  // namespace dedaru
