// The status icons over creatures: a refusal, a pick-up or a remark shows for
// 50 frames at full strength, then the unit drawing fades it out.
#include "effects/effects.h"

namespace dedaru {

void showEmote(WorldObject& creature, int quad) {
  creature.emoteQuad = quad;
  creature.emoteAlpha = 255;
  creature.emoteDelay = 50;
}

}  // namespace dedaru
