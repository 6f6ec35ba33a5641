#include "turns/turns.h"

namespace dedaru {

void unitCommandStep(Game&) {}
void unitStep(Game&) {}
void consumeAmmo(Game&) {}

}  // namespace dedaru
