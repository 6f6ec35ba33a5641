// The turn cycle: charging action ticks, ending a turn and the recovery every
// creature gets at each end of turn.
#include <algorithm>

#include "core/units.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

constexpr int kMaxHealth = 64;
constexpr int kAmmoCrateArtifact = 980;

}  // namespace

void spendPendingCost(Game& game) {
  // The side display has made the drawn side current; without one there is nobody to charge.
  if (!game.sides.hasCurrent()) {
    game.pendingCost = 0;
    return;
  }
  Side& side = game.sides.current();
  const int ticks = std::max(game.pendingCost, 1);
  for (int i = 0; i < ticks; ++i) {
    side.actionTicks = low16(side.actionTicks - 1);
    if (side.actionTicks != 0) continue;
    if (side.actionPoints > 0) side.actionPoints = low16(side.actionPoints - 1);
    side.actionTicks = low16(side.ticksPerPoint + game.platform.randomInt(side.extraTicks));
    if (side.actionPoints == 0) {
      endTurn(game);  // the last point is gone: the rest of the price is charged to nobody
      break;
    }
  }
  game.pendingCost = 0;
}

void endTurn(Game& game) {
  if (game.sides.hasCurrent()) {  // the side whose turn ends, as the side display selected it
    Side& side = game.sides.current();
    side.actionPoints = side.actionPointsPerTurn;
  }
  turnEndRecovery(game);
  // The next side's selected weapon is loaded by the side display; the old
  // side's artifact copies must not count for it meanwhile.
  game.weaponReloadFrames = 0;
  game.hudArtifact1 = game.hudArtifact2 = game.hudArtifact3 = game.hudArtifact4 = 0;
  for (WorldObject& o : game.world) {  // every walk and every animation but death stops
    if (o.type != type::kBody && o.type != type::kCreature) continue;
    o.targetX = o.x;
    if (o.animFrame < kDeadFrame) o.animFrame = 0;
  }
  game.rules.turnFrames = 0;  // the next turn's clock starts at nought, also for the same side again
  game.currentSide += 1;      // the next side, and after the last a new round
  if (game.sidesLeftInRound > 0) game.sidesLeftInRound -= 1;
  game.manualScroll = 0;
  if (game.sidesLeftInRound == 0) {
    game.sidesLeftInRound = game.sideCount;
    game.currentSide = 1;
  }
  // The camera travels to the new side's creature; its banner holds a few frames.
  game.cameraTravelling = 1;
  game.cameraTargetX = 0;
  game.cameraTargetY = 0;
  game.turnStartLock = 10;
}

bool countTurnFrame(Game& game) {
  MatchRules& rules = game.rules;
  if (rules.turnFrameLimit <= 0) return false;
  if (rules.turnSide != game.currentSide) {
    rules.turnSide = game.currentSide;
    rules.turnFrames = 0;
  }
  if (game.turnStartLock == 0 && game.pausedFlag == 0 && rules.turnFrames < rules.turnFrameLimit) ++rules.turnFrames;
  return rules.turnFrames >= rules.turnFrameLimit;
}

void turnEndRecovery(Game& game) {
  Platform& p = game.platform;
  for (WorldObject& o : game.world) {
    for (Side& side : game.sides) {
      if (side.id != o.owner || o.health <= 0) continue;
      o.health = low16(std::min(o.health + side.regeneration, kMaxHealth));
      if (!holdsArtifact(side, kAmmoCrateArtifact)) continue;
      // One round at most, to the first of slots 1..7 whose draw comes up;
      // slot 0 with its near-endless rounds never takes part.
      for (int slot = 1; slot < 8; ++slot) {
        if (p.randomInt(30) == 0 && side.weaponSlots[slot] > 0) {
          side.ammo[slot] = low16(side.ammo[slot] + 1);
          break;
        }
      }
    }
  }
}

}  // namespace dedaru
