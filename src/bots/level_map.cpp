/*
 * Turns the game's objects into a static model of the level and plays moves through it frame by
 * frame. build files solids and carriers as indices in cell-wide columns, so the overlap and
 * support searches look only at the few columns under a box. move combines these searches with the
 * game's rise, walk and fall arithmetic to tell where a body ends up. build has to run before any
 * query, since it sets the columns, the sprite sizes and the bottom limit.
 */
#include "bots/level_map.h"

#include <algorithm>
#include <cstdint>

#include "core/units.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

// The walk order of a jump is given this many frames after the rise ends: the
// bot sees the top of the rise in the next frame and its click moves the body
// in the frame after that.
constexpr int kOrderDelay = 2;
// Ends the loop in move for a body that finds no rest, such as one falling from portal to portal
// in a circle.
constexpr int kMaxFrames = 400;
// No carrier's box or test image is taller than this: a carrier more than
// this far above or below a body cannot touch it.
constexpr int kCarrierReach = 200;

// Rounds down rather than toward zero, for positive b only. With b = 10, -1 gives -((1 + 9) / 10)
// = -1 where plain division gives 0, so cells left of the origin keep their own columns.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The comparisons are strict, so boxes that only share an edge do not overlap: one at 0 with width
// 10 misses one at 10.
bool overlaps(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

int sizeOr(int size, int fallback) { return size > 0 ? size : fallback; }

}  // namespace

// Follows the rising part of move: the loss comes off before each frame's climb, and each climb is
// cut to whole pixels. Were kRiseLoss 4, an impulse of 20 would climb 4 + 3 + 2 + 1 = 10 pixels.
// Change both together.
int jumpRise(int impulse) {
  int rise = 0;
  for (int v = impulse - kRiseLoss; v > 0; v -= kRiseLoss) rise += v / 4;
  return rise;
}

// The result can be negative or past the last column, so callers clamp or check it before
// indexing.
int LevelMap::columnOf(int x) const { return floorDiv(x, kCell) - minColumn_; }

void LevelMap::build(const Game& game) {
  const Platform& p = game.platform;
  bodyW_ = sizeOr(p.spriteWidth(type::kBody), kCell);
  bodyH_ = sizeOr(p.spriteHeight(type::kBody), kCell);
  creatureW_ = sizeOr(p.spriteWidth(type::kCreature), 96);
  solids_.clear();
  barrels_.clear();
  carriers_.clear();
  portals_.clear();
  int minX = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const WorldObject& o : game.world) {
    // Only floor markers and solids set the extent. Other objects lying farther out are filed just
    // in those of their columns that fall within it.
    if (o.type != type::kFloorMarker && !objectType(o.type).solid) continue;
    if (first) minX = maxX = o.x, maxY = o.y, first = false;
    minX = std::min<int>(minX, o.x);
    maxX = std::max<int>(maxX, o.x);
    maxY = std::max<int>(maxY, o.y);
  }
  // Spare columns on both sides let bodies and probes go a little past the edge. With cells 0 to 9
  // in use, minColumn_ is -2 and 9 + 2 + 4 = 15 columns cover -2 to 12.
  minColumn_ = floorDiv(minX, kCell) - 2;
  const std::size_t columns = static_cast<std::size_t>(floorDiv(maxX, kCell) - minColumn_ + 4);
  solidColumns_.assign(columns, {});
  carrierColumns_.assign(columns, {});
  // Y grows downward, so a body more than four cells below the lowest marker or solid has left the
  // map.
  bottom_ = maxY + 4 * kCell;

  const auto size = [&p](int id, int w, int h) {
    return std::pair<int, int>{sizeOr(p.spriteWidth(id), w), sizeOr(p.spriteHeight(id), h)};
  };
  const auto [markerW, markerH] = size(type::kFloorMarker, kCell, kCell);
  const auto [waterW, waterH] = size(type::kWater, kCell, 85);
  const auto [springW, springH] = size(type::kSpringAtRest, kCell, kCell);
  const auto [portalW, portalH] = size(type::kPortal, kCell, 44);
  for (const WorldObject& o : game.world) {
    const ObjectType& kind = objectType(o.type);
    // Carriers are added in world order, and that order decides between overlapping ones later, so
    // this loop must not be regrouped by type.
    if (kind.solid) {
      addSolid({o.x, o.y, kCell, kCell});
    } else if (kind.explodes) {
      barrels_.push_back({o.x, o.y, kCell, kCell});
    } else if (o.type == type::kFloorMarker) {
      addCarrier({{o.x, o.y, markerW, markerH}, Carrier::Kind::Floor, -1, bodyW_, bodyH_});
    } else if (o.type == type::kWater) {
      addCarrier({{o.x, o.y + kWaterTestDrop, waterW, waterH}, Carrier::Kind::Floor, -1, waterW, waterH});
    } else if (o.type == type::kSpringAtRest) {
      addCarrier({{o.x, o.y + kSpringTestDrop, springW, springH}, Carrier::Kind::Spring, -1, springW, springH});
    } else if (o.type == type::kPortal) {
      // The portal goes in first, so that size() - 1 in the carrier is its own index.
      portals_.push_back({o.x, o.y, o.owner});
      addCarrier(
          {{o.x, o.y, portalW, portalH}, Carrier::Kind::Portal, static_cast<int>(portals_.size()) - 1, bodyW_, bodyH_});
    }
  }
  // Unsigned, so the mixing wraps around instead of overflowing.
  std::uint64_t mix = solids_.size() * 1000003ULL + carriers_.size();
  // Each step multiplies what came before, so the order of the boxes counts as well as their
  // corners. The casts give negative coordinates a defined unsigned value.
  const auto add = [&mix](int x, int y) {
    mix =
        mix * 31 + static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 7919ULL + static_cast<std::uint32_t>(y);
  };
  for (const Box& b : solids_) add(b.x, b.y);
  for (const Carrier& c : carriers_) add(c.box.x, c.box.y);
  // Computed only here: a block put in or taken out later through addSolid and dropTriedBlock
  // leaves the signature as it was.
  signature_ = static_cast<long long>(mix);
  // The binary searches in supportAt and firstSupport need each column ordered by box top. Only
  // the index lists are sorted; carriers_ keeps world order, which the tie rule depends on.
  for (std::vector<int>& column : carrierColumns_)
    std::stable_sort(column.begin(), column.end(), [this](int a, int b) {
      return carriers_[static_cast<std::size_t>(a)].box.y < carriers_[static_cast<std::size_t>(b)].box.y;
    });
}

// Files the box under each column it touches. The - 1 keeps a cell-wide box on the grid in one
// column; off the grid it goes into two.
void LevelMap::addSolid(const Box& b) {
  solids_.push_back(b);
  const int first = std::max(0, columnOf(b.x));
  const int last = std::min(static_cast<int>(solidColumns_.size()) - 1, columnOf(b.x + b.w - 1));
  for (int c = first; c <= last; ++c)
    solidColumns_[static_cast<std::size_t>(c)].push_back(static_cast<int>(solids_.size()) - 1);
}

// Undoes the latest addSolid and nothing else. Indices are appended in rising order, so the last
// solid can only be at the back of a column; any other solid would need a search and renumbering.
void LevelMap::dropTriedBlock() {
  if (solids_.empty()) return;
  const int last = static_cast<int>(solids_.size()) - 1;
  for (std::vector<int>& column : solidColumns_)
    if (!column.empty() && column.back() == last) column.pop_back();
  solids_.pop_back();
}

void LevelMap::addCarrier(const Carrier& carrier) {
  carriers_.push_back(carrier);
  // A body of width w overlaps the box from w px to its left.
  const int first = std::max(0, columnOf(carrier.box.x - carrier.testW + 1));
  const int last = std::min(static_cast<int>(carrierColumns_.size()) - 1, columnOf(carrier.box.x + carrier.box.w - 1));
  for (int c = first; c <= last; ++c)
    carrierColumns_[static_cast<std::size_t>(c)].push_back(static_cast<int>(carriers_.size()) - 1);
}

// The reference points into the model itself, so it must not be kept across a build or addCarrier.
const std::vector<int>& LevelMap::carriersNear(int x) const {
  const int c = columnOf(x);
  if (c < 0 || c >= static_cast<int>(carrierColumns_.size())) return none_;
  return carrierColumns_[static_cast<std::size_t>(c)];
}

bool LevelMap::solidOverlaps(int x, int y, int w, int h) const {
  const int first = std::max(0, columnOf(x));
  const int last = std::min(static_cast<int>(solidColumns_.size()) - 1, columnOf(x + w - 1));
  for (int c = first; c <= last; ++c)
    for (int i : solidColumns_[static_cast<std::size_t>(c)]) {
      const Box& b = solids_[static_cast<std::size_t>(i)];
      if (overlaps(x, y, w, h, b.x, b.y, b.w, b.h)) return true;
    }
  return false;
}

// Scanning the columns of the body's left and right edges may meet a carrier twice, which is
// harmless because the lowest index wins. portalIndex may be null and is written only for a
// portal.
LevelMap::Support LevelMap::supportAt(int x, int y, int* portalIndex) const {
  // Of the carriers under the body's two columns that it overlaps, the first
  // in list order decides, as in the game. Each column's carriers are sorted
  // by height, so only the few near y are looked at.
  int first = -1;
  const auto scan = [&](const std::vector<int>& column) {
    auto it = std::lower_bound(column.begin(), column.end(), y - kCarrierReach, [this](int k, int value) {
      return carriers_[static_cast<std::size_t>(k)].box.y < value;
    });
    for (; it != column.end(); ++it) {
      const Carrier& c = carriers_[static_cast<std::size_t>(*it)];
      if (c.box.y > y + kCarrierReach) break;
      if ((first < 0 || *it < first) && overlaps(x, y, c.testW, c.testH, c.box.x, c.box.y, c.box.w, c.box.h))
        first = *it;
    }
  };
  scan(carriersNear(x));
  scan(carriersNear(x + bodyW_ - 1));
  if (first < 0) return Support::None;
  const Carrier& c = carriers_[static_cast<std::size_t>(first)];
  switch (c.kind) {
    case Carrier::Kind::Floor:
      return Support::Floor;
    case Carrier::Kind::Spring:
      return Support::Spring;
    case Carrier::Kind::Portal:
      if (portalIndex) *portalIndex = c.portal;
      return Support::Portal;
  }
  return Support::None;
}

// Does supportAt's test for y, y + 1 and so on up to y + pixels - 1 in one pass, and returns the
// pixels fallen before the first hit. With y = 100, pixels = 3, a box top at 140 and a test height
// of 39, the first overlap is at 140 - 39 + 1 = 102, so it returns 2. On -1 kind and portalIndex
// stay unset.
int LevelMap::firstSupport(int x, int y, int pixels, Support& kind, int& portalIndex) const {
  int bestY = y + pixels, best = -1;
  const auto scan = [&](const std::vector<int>& column) {
    auto it = std::lower_bound(column.begin(), column.end(), y - kCarrierReach, [this](int k, int value) {
      return carriers_[static_cast<std::size_t>(k)].box.y < value;
    });
    for (; it != column.end(); ++it) {
      const Carrier& c = carriers_[static_cast<std::size_t>(*it)];
      if (c.box.y > y + pixels + kCarrierReach) break;
      if (!(x < c.box.x + c.box.w && c.box.x < x + c.testW)) continue;
      // The pixels at which the body's test image overlaps the box.
      const int from = std::max(y, c.box.y - c.testH + 1);
      if (from >= c.box.y + c.box.h || from > bestY) continue;
      // The earliest pixel wins, then the lowest index. While best is -1 the second test cannot
      // pass, so a box first met at y + pixels, one past the range, is not taken.
      if (from < bestY || *it < best) {
        bestY = from;
        best = *it;
      }
    }
  };
  scan(carriersNear(x));
  scan(carriersNear(x + bodyW_ - 1));
  if (best < 0 || bestY >= y + pixels) return -1;
  const Carrier& c = carriers_[static_cast<std::size_t>(best)];
  kind = c.kind == Carrier::Kind::Floor    ? Support::Floor
         : c.kind == Carrier::Kind::Spring ? Support::Spring
                                           : Support::Portal;
  portalIndex = c.portal;
  return bestY - y;
}

// Takes the first portal in world order on the partner channel. arrival is left untouched when it
// returns false.
bool LevelMap::partnerArrival(int portal, BodySpot& arrival) const {
  const int partner = partnerChannel(portals_[static_cast<std::size_t>(portal)].channel);
  if (partner < 0) return false;
  for (const Portal& p : portals_)
    if (p.channel == partner) {
      arrival = {p.x, p.y + kPortalArrivalDrop};
      return true;
    }
  return false;
}

CreatureSpot LevelMap::creatureOver(BodySpot spot) const {
  return {creatureXOverBody(spot.x, creatureW_), spot.y - kCreatureAboveBody};
}

BodySpot LevelMap::bodyUnder(const WorldObject& creature) const {
  return {bodyXUnderCreature(creature.x, creatureW_), creature.y + kCreatureAboveBody};
}

// Each frame runs in a fixed order: rise, walk, then fall and support. A spring ride overrides the
// jump impulse. spot and frames are filled in only for Stand and Spring, so callers must look at
// kind first.
Landing LevelMap::move(BodySpot from, int columns, int jumpImpulse, bool fromSpring, int shift) const {
  Landing result;
  int x = from.x, y = from.y;
  int vc = 0;
  bool rising = false;
  if (fromSpring) {
    vc = kSpringLift;
    rising = true;
  } else if (jumpImpulse > 0) {
    vc = jumpImpulse;
    rising = true;
  }
  int targetX = x + columns * kCell + shift;
  int orderIn = rising ? -1 : 0;  // frames until the walk order is given; -1 while rising
  for (int frame = 1; frame <= kMaxFrames; ++frame) {
    if (rising) {
      vc -= kRiseLoss;
      if (vc > 0) {
        y -= vc / 4;
      } else {
        rising = false;
        vc = 0;
        // The count also drops in this same frame: set to 2 in frame F, it is 1 after F and 0
        // after F + 1, so the first step comes in F + 2.
        if (orderIn < 0) orderIn = kOrderDelay;
      }
    }
    if (orderIn == 0 && x != targetX) {
      // The order is held back while rising, so a positive vc here means falling, and a falling
      // body takes two walk steps a frame.
      const int passes = vc > 0 ? 2 : 1;
      for (int k = 0; k < passes && x != targetX; ++k) {
        const int dir = targetX > x ? 1 : -1;
        // A body at rest overlaps its floor marker by one pixel row. Probing a row higher keeps a
        // block level with that marker from counting as a wall.
        if (solidOverlaps(x + dir * kWalkStep, y - 1, bodyW_, bodyH_)) {
          result.kind = Landing::Kind::Blocked;
          return result;
        }
        // Pixel by pixel, so a shift that is no multiple of kWalkStep still ends exactly on
        // targetX.
        for (int s = 0; s < kWalkStep && x != targetX; ++s) x += dir;
      }
      ++result.walkFrames;
    } else if (orderIn > 0) {
      --orderIn;
    }
    if (!rising) {
      // At least one pixel is tried even at rest, which is how a standing body finds its floor
      // again each frame. From vc = 0 the falls are 1, 1, 2, 2, 3 pixels.
      const int steps = vc / 2 + 1;
      bool carried = false;
      Support support = Support::None;
      int portal = -1;
      const int fallen = firstSupport(x, y, steps, support, portal);
      if (fallen < 0) {
        y += steps;
      } else {
        y += fallen;
        if (support == Support::Floor) {
          carried = true;
        } else if (support == Support::Spring) {
          // A spring ends the move at once, even with part of the walk still to go.
          result.kind = Landing::Kind::Spring;
          result.spot = {x, y};
          result.frames = frame;
          return result;
        } else {
          BodySpot arrival;
          if (partnerArrival(portal, arrival)) {
            // Moving targetX along with x drops the rest of the walk; otherwise the body would
            // head back to its old target.
            x = targetX = arrival.x;
            y = arrival.y;
            vc = 0;
            result.teleported = true;
          } else {
            y += steps - fallen;  // no partner: the fall goes on through it
          }
        }
      }
      if (carried) {
        vc = 0;
        // Being carried is not enough: a body that lands before its walk order is due, or still
        // has columns to walk, goes on.
        if (x == targetX && orderIn == 0) {
          result.kind = Landing::Kind::Stand;
          result.spot = {x, y};
          result.frames = frame;
          return result;
        }
      } else {
        ++vc;
      }
      if (y > bottom_) {
        result.kind = Landing::Kind::OffMap;
        return result;
      }
    }
  }
  // Reached only when the frames run out with the body neither at rest, blocked, on a spring nor
  // off the map.
  result.kind = Landing::Kind::TooLong;
  return result;
}

}  // namespace dedaru
