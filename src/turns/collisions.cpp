// How a moving unit body meets the world: blocks stop walking and pushed
// bodies, floor markers, water and springs carry a falling one, portals move
// it, and crystals and artifacts in its way are picked up.
#include <algorithm>
#include <iterator>

#include "effects/effects.h"
#include "sides/sides.h"
#include "turns/turns.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

constexpr int kCrystalCredit = 10;
constexpr int kCrystalBonusArtifact = 971;       // +4 crystals per pick-up
constexpr int kCrystalSmallBonusArtifact = 975;  // +1 crystal per pick-up

// Deletes `doomed` from the world list and returns the element after it; the
// cursor of any walk in progress stays on its element.
WorldIterator eraseFromWorld(Game& game, WorldIterator doomed) {
  WorldIterator after = std::next(doomed);
  game.world.remember();
  game.world.setCursor(doomed);
  game.world.erase();
  game.world.restore();
  return after;
}

// A current-side body fell into a portal of channel `channel`.
void teleport(Game& game, int channel) {
  const int partner = partnerChannel(channel);
  if (partner < 0) return;
  const WorldObject* target = nullptr;
  for (const WorldObject& o : game.world)
    if (o.type == type::kPortal && o.owner == partner) {
      target = &o;
      break;
    }
  if (target == nullptr) return;
  const int px = target->x;
  const int py = target->y;
  for (WorldObject& o : game.world) {
    if (o.type != type::kBody || o.owner != game.currentSide) continue;
    o.x = low16(px);
    o.targetX = low16(px);
    o.y = low16(py + kPortalArrivalDrop);
    o.vertCounter = 0;
    o.rising = 0;
    break;
  }
  startRings(game, px + 10, py + 37);
}

}  // namespace

bool obstacleTest(Game& game, WorldIterator body, int direction, int step) {
  const int shift = direction == kDirectionRight ? -step : step;
  const int bx = body->x;
  const int by = body->y;
  Platform& platform = game.platform;
  bool blocked = false;
  for (WorldIterator it = game.world.begin(); it != game.world.end();) {
    const int t = it->type;
    const ObjectType& rules = objectType(t);
    const bool item = rules.pickUp != PickUp::kNone;
    if (!item && !rules.solid) {
      ++it;
      continue;
    }
    if (!platform.spritesOverlap(type::kBody, bx, by, t, it->x + shift, it->y + 1)) {
      ++it;
      continue;
    }
    if (item) {
      // Items never block; a taken one sparkles and goes.
      if (collect(game, body, *it)) {
        burstAt(game, *it, 998);
        it = eraseFromWorld(game, it);
        continue;
      }
    } else {
      blocked = true;
    }
    ++it;
  }
  return blocked;
}

bool pushTest(Game& game, const WorldObject& body, int direction, int p) {
  const int shift = direction == kDirectionRight ? -p : p;
  for (const WorldObject& o : game.world)
    if (objectType(o.type).solid &&
        game.platform.spritesOverlap(type::kBody, body.x, body.y, o.type, o.x + shift, o.y + 1))
      return true;
  return false;
}

bool collect(Game& game, WorldIterator body, const WorldObject& item) {
  WorldObject* creature = creatureOf(game, body);
  if (creature != nullptr && creature->lifeState == kDeadState) return false;
  Side* side = game.findSide(body->owner);
  if (side == nullptr) return false;

  if (objectType(item.type).pickUp == PickUp::kCrystal) {
    const int hud[4] = {game.hudArtifact1, game.hudArtifact2, game.hudArtifact3, game.hudArtifact4};
    int credit = kCrystalCredit;
    bool big = false, small = false;
    for (int a : hud) {
      big = big || a == kCrystalBonusArtifact;
      small = small || a == kCrystalSmallBonusArtifact;
    }
    if (big) credit += 4;
    if (small) credit += 1;
    side->crystals += credit;
    if (game.platform.randomInt(100) == 0 && creature != nullptr) showEmote(*creature, kEmotePickUp);
    spawnFloatingNumber(game, body->x + 50, body->y - 20, credit, 1, 0);
    return true;
  }

  // An artifact goes into the first free slot; with none free it stays.
  for (i16& slot : side->artifactSlots) {
    if (slot != 0) continue;
    slot = item.type;
    if (creature != nullptr) showEmote(*creature, kEmotePickUp);
    addArtifactEffect(*side, item.type);
    return true;
  }
  return false;
}

bool supportTest(Game& game, WorldObject& body) {
  Platform& platform = game.platform;
  const int bx = body.x;
  const int by = body.y;
  // Every body tests every frame against the whole world, so the pictures'
  // rectangles are read once and only the columns near the body are looked
  // at; the first object in list order that carries the body decides, as a
  // walk of the whole list would find it.
  const SpriteBox bodyBox = platform.spriteBox(type::kBody);
  const SpriteBox springBox = platform.spriteBox(type::kSpringAtRest);
  const SpriteBox waterBox = platform.spriteBox(type::kWater);
  const SpriteBox markerBox = platform.spriteBox(type::kFloorMarker);
  const SpriteBox portalBox = platform.spriteBox(type::kPortal);
  auto carries = [&](const WorldObject& o) {
    switch (o.type) {
      case type::kSpringAtRest:
        // Springs launch only the body of the side whose turn it is.
        return body.owner == game.currentSide && boxesOverlap(springBox, bx, by, springBox, o.x, o.y + kSpringTestDrop);
      case type::kWater:
        return boxesOverlap(waterBox, bx, by, waterBox, o.x, o.y + kWaterTestDrop);
      case type::kFloorMarker:
        return boxesOverlap(bodyBox, bx, by, markerBox, o.x, o.y);
      case type::kPortal:
        return boxesOverlap(bodyBox, bx, by, portalBox, o.x, o.y);
      default:
        return false;
    }
  };
  // The x an object's corner must have for its rectangle to meet the body's.
  const long long x0 =
      static_cast<long long>(bx) - std::max({springBox.width, waterBox.width, markerBox.width, portalBox.width}) + 1;
  const long long x1 = static_cast<long long>(bx) + std::max({springBox.width, waterBox.width, bodyBox.width}) - 1;
  game.supportColumns.update(game.world, canCarryABody);
  WorldObject* o = game.supportColumns.first(x0, x1, carries);
  if (o == nullptr) return false;
  switch (o->type) {
    case type::kSpringAtRest:
      body.rising = 1;
      body.vertCounter = kSpringLift;
      o->type = 251;
      o->owner = 3;
      return true;
    case type::kWater:
      body.rising = 1;
      body.vertCounter = 0;
      return true;
    case type::kFloorMarker:
      body.rising = 1;  // the frames fallen stay: the landing bounce
      return true;
    default:  // a portal
      if (body.owner == game.currentSide) teleport(game, o->owner);
      return false;
  }
}

bool canCarryABody(int type) {
  // A released spring (251 to 255) comes back to rest by itself.
  return type == type::kFloorMarker || type == type::kWater || type == type::kPortal ||
         (type >= type::kSpringAtRest && type <= type::kSpringAtRest + 5);
}

}  // namespace dedaru
