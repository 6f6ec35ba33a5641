// Artifacts leaving a side for the world: the one the player drops from the
// board, and every one a dying creature leaves behind. Each lies right after
// the creature's body and bobs for a while.
#include "core/units.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kItemBobFrames = 37;
constexpr float kItemBobPhase = -1.0f;

// Where dropped items go: right after the creature's body, which follows the
// creature in the list (after the creature itself should the body be missing).
WorldIterator afterBody(Game& game, WorldIterator creature) {
  const WorldIterator body = bodyAfter(game, creature);
  return body != game.world.end() ? body : creature;
}

// A bobbing item right after `position`; answers where it lies.
WorldIterator placeItem(Game& game, WorldIterator position, int artifactId, int x, int y) {
  WorldObject& item = game.world.addAfter(position);
  item.x = low16(x);
  item.y = low16(y);
  item.bobFrames = kItemBobFrames;
  item.type = low16(artifactId);
  item.bobPhase = kItemBobPhase;
  return std::next(position);
}

// The remaining artifacts close the gap in their order. (Moving the next
// copy down into an empty slot would bring the dropped artifact back when an
// earlier slot was already empty.)
void closeArtifactGap(Side& side) {
  int packed = 0;
  for (int j = 0; j < 4; ++j) {
    const i16 artifact = side.artifactSlots[j];
    side.artifactSlots[j] = 0;
    if (artifact != 0) side.artifactSlots[packed++] = artifact;
  }
}

}  // namespace

void dropArtifact(Game& game, int slot) {
  if (slot < 1 || slot > 4) return;
  // A unit in the air keeps its artifacts.
  for (const WorldObject& o : game.world)
    if (o.type == type::kCreature && o.owner == game.currentSide && o.vertCounter != 0) return;
  Side* side = game.findSide(game.currentSide);
  if (side == nullptr) return;
  const WorldIterator creature = firstCreatureOf(game, game.currentSide);
  if (creature == game.world.end()) return;  // nowhere to put it down: it stays in the slot
  const int artifact = slot == 1   ? game.hudArtifact1
                       : slot == 2 ? game.hudArtifact2
                       : slot == 3 ? game.hudArtifact3
                                   : game.hudArtifact4;
  // The copy is this frame's slot; should the slot hold something else the
  // drop would make an artifact out of nothing.
  if (artifact == 0 || side->artifactSlots[slot - 1] != artifact) return;

  game.removedArtifact = artifact;
  side->artifactSlots[slot - 1] = 0;
  closeArtifactGap(*side);
  if (artifact == kFlyAgaric) creature->armour = low16(creature->armour - 1);

  placeItem(game, afterBody(game, creature), artifact, creature->x + 32, creature->y);
  removeArtifactEffect(*side, artifact);
}

void deathDrop(Game& game, Side& side, WorldIterator creatureAt) {
  WorldObject& creature = *creatureAt;
  // Each drop goes after the previous one, so the items lie in slot order.
  WorldIterator at = afterBody(game, creatureAt);
  for (int k = 0; k < 4; ++k) {
    const int artifact = side.artifactSlots[k];
    if (artifact == 0) continue;
    game.removedArtifact = artifact;
    side.artifactSlots[k] = 0;
    if (artifact == kFlyAgaric) creature.armour = low16(creature.armour - 1);
    at = placeItem(game, at, artifact, creature.x + game.platform.randomInt(16) - 8 + 32, creature.y);
    removeArtifactEffect(side, artifact);
  }
}

}  // namespace dedaru
