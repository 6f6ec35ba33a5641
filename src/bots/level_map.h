// The level as the computer opponent sees it when it plans a turn: solid
// blocks, the things that carry a falling body (floor markers, water,
// springs), the portals, and a small model of a body walking, jumping and
// falling among them by the movement rules of the game.
#pragma once

#include <cstdint>
#include <vector>

#include "core/game.h"
#include "world/level_format.h"

namespace dedaru {

// The level's cell, the grid every block and resting place is on.
inline constexpr int kCell = kLevelCell;

// A body's resting place: its top-left corner. Moves are planned between these.
struct BodySpot {
  int x = 0;
  int y = 0;
  bool operator==(const BodySpot&) const = default;
};

// Where a unit's creature stands (its picture's top-left corner).
struct CreatureSpot {
  int x = 0;
  int y = 0;
};

// How a modelled move of a body ends.
struct Landing {
  enum class Kind { Stand, Spring, OffMap, Blocked, TooLong };
  Kind kind = Kind::Blocked;
  BodySpot spot;       // where it rests (Stand) or where the spring launches it (Spring)
  int walkFrames = 0;  // frames in which the body walked: every other one costs an action tick
  int frames = 0;      // frames until it rests
  bool teleported = false;
  bool ok() const { return kind == Kind::Stand || kind == Kind::Spring; }
};

class LevelMap {
 public:
  // Reads the world list; the sizes of the images the rules test come from
  // the platform, so the model matches the game's own overlap tests.
  void build(const Game& game);

  // True when a solid block overlaps the rectangle.
  bool solidOverlaps(int x, int y, int w, int h) const;
  // The support test at one pixel of a fall of the current side's body.
  enum class Support { None, Floor, Spring, Portal };
  Support supportAt(int x, int y, int* portalIndex = nullptr) const;
  // The first of the next `pixels` pixels of a fall from y at which a carrier
  // takes the body (as `supportAt` would find pixel by pixel), or -1.
  int firstSupport(int x, int y, int pixels, Support& kind, int& portalIndex) const;

  // A body at rest at `from` walks `columns` cells (negative: left), jumping
  // first with `jumpImpulse` when it is above 0 (the order is given at the top
  // of the rise), or launched by a spring (`fromSpring`). Follows the walk,
  // the fall, portals and springs the way the movement step does.
  // `shift` pixels more (to bring a body pushed off the cell grid back onto it).
  Landing move(BodySpot from, int columns, int jumpImpulse, bool fromSpring, int shift = 0) const;

  // A block tried out where none stands (its signature stays): the map as if
  // a block stood there, until it is taken away again. Only the last one
  // tried may be taken away.
  void tryBlock(int x, int y) { addSolid({x, y, kCell, kCell}); }
  void dropTriedBlock();

  // Changes whenever a block, marker, spring or portal comes or goes.
  long long signature() const { return signature_; }

  // The lowest y a body may reach before it counts as lost below the level.
  int bottom() const { return bottom_; }
  // Body rectangle size (image 97).
  int bodyWidth() const { return bodyW_; }
  // Where the game puts the creature over a body resting at `spot`, and the
  // body under a creature (the unit pair's geometry, core/units.h).
  CreatureSpot creatureOver(BodySpot spot) const;
  BodySpot bodyUnder(const WorldObject& creature) const;

  struct Box {
    int x, y, w, h;
  };
  struct Portal {
    int x, y, channel;
  };
  const std::vector<Box>& solids() const { return solids_; }
  const std::vector<Box>& barrels() const { return barrels_; }

 private:
  struct Carrier {
    Box box;  // the rectangle the body's test image is compared with
    enum class Kind { Floor, Spring, Portal } kind;
    int portal;        // index into portals_ for a portal
    int testW, testH;  // the body's test image size for this carrier
  };
  void addSolid(const Box& b);
  void addCarrier(const Carrier& c);
  int columnOf(int x) const;
  const std::vector<int>& carriersNear(int x) const;
  // Where the partner portal puts the body, or false when there is none.
  bool partnerArrival(int portal, BodySpot& arrival) const;

  int bodyW_ = kCell, bodyH_ = kCell;
  int creatureW_ = 96;
  int bottom_ = 0;
  long long signature_ = 0;
  int minColumn_ = 0;
  std::vector<Box> solids_;
  std::vector<Box> barrels_;
  std::vector<Carrier> carriers_;
  std::vector<Portal> portals_;
  std::vector<std::vector<int>> solidColumns_;    // solid indices by column
  std::vector<std::vector<int>> carrierColumns_;  // carrier indices by column
  std::vector<int> none_;
};

// The pixels a jump of this impulse rises (70 + 2 x the jump statistic).
int jumpRise(int impulse);

}  // namespace dedaru
