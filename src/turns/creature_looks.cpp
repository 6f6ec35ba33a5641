// How a creature looks on the map: a side's creature wears its side's mark
// over every picture, and a creature of no side (a training target) is drawn
// as a straw dummy in its place. Only the picture changes: every test of the
// rules still uses the creature's own pictures, so a target is hit, pushed and
// knocked over exactly like a creature.
#include "core/asset_catalogue.h"
#include "turns/turns.h"

namespace dedaru {

void drawCreaturePicture(Platform& screen, const WorldObject& creature, int sprite, int x, int y) {
  if (creature.owner == 0) {
    screen.drawSprite(targetPicture(screen, sprite), x, y);
    return;
  }
  screen.drawSprite(sprite, x, y);
  if (const int mark = markSprite(creature.owner, sprite); mark != 0) screen.drawSprite(mark, x, y);
}

void drawWalkingCreature(Platform& screen, const WorldObject& creature, int frame, int x, int y) {
  if (creature.owner == 0 && targetPicture(screen, frame) != frame) {
    screen.drawSprite(targetPicture(screen, frame), x, y);
    return;
  }
  screen.drawQuad(frame, x, y, 255);
  if (const int mark = markSprite(creature.owner, frame); mark != 0) screen.drawSprite(mark, x, y);
}

}  // namespace dedaru
