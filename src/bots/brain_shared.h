// What the computer opponent's brain files share: the screen as the bot sees
// it, its pacing and planning limits, and a few small tests on creatures and
// boxes. Internal to src/bots/.
#pragma once

#include <cstdlib>

#include "bots/level_map.h"
#include "core/game.h"

namespace dedaru::brain {

inline constexpr int kScreenW = 800;
inline constexpr int kPanelTop = 470;  // keep the pointer above the board unless it means to use it
inline constexpr int kHurtHealth = 44;
inline constexpr int kEasyHurtHealth = 28;  // the easy side heals later, and so less often
inline constexpr int kFullHealth = 64;
// How far off a straight line's rows a body may rest and still be in its
// line: bodies rest a pixel or two off the grid.
inline constexpr int kRowSlack = 16;
inline constexpr int kMaxDecisions = 14;
// A turn of a computer side stays within about 40 s of game time (35 frames a
// second): no plan starts after kPlanFrames, and after kTurnFrames whatever
// is left of the plan is dropped for Enter.
inline constexpr int kPlanFrames = 850;
inline constexpr int kTurnFrames = 1200;
inline constexpr int kMaxFailedMoves = 3;
inline constexpr int kMaxMergedColumns = 6;
inline constexpr int kEasyWalkBudget = 32;
// The longest wait for the unit to rest and the camera to arrive at the
// turn's start, and for a shaken body to rest before a plan starts: a body
// still falling is planned from where it will land.
inline constexpr int kSettleFrames = 90;
inline constexpr int kUnsettledFrames = 12;
// The search looks this many turns' worth of action ticks ahead, so that an
// approach follows the shortest way to an enemy, not the nearest-looking place.
inline constexpr int kApproachTurns = 2;
inline constexpr int kApproachNodes = 1100;
inline constexpr int kMaxFruitlessEnds = 6;
// The screen margin within which a move order is clicked; farther out the
// bot scrolls the view with the arrow keys first, as a person would.
inline constexpr int kClickMargin = 24;
// A move order the game did not take is given again after a pause, a few
// times; then the move counts as failed and the plan is made again.
inline constexpr int kClickPause = 8;
inline constexpr int kMaxClicks = 3;
inline constexpr int kMoveTimeout = 260;
inline constexpr int kShotTimeout = 120;
// Planning work per frame: moves modelled for the first time (for the strong
// side, whose search is the widest, kLookupsPerMove moves looked up again
// weigh as one), places whose exposure to the enemies is weighed, places from
// which every shot is weighed.
inline constexpr int kMovesPerFrame = 40;
inline constexpr int kLookupsPerMove = 16;
inline constexpr int kExposuresPerFrame = 40;
inline constexpr int kShotPlacesPerFrame = 10;
// ... and at most about this many first tests of a shot's probe against the
// creature's outline (each remembered for the rest of the match).
inline constexpr long long kFreshTouchesPerFrame = 80;

// What an enemy's line through a place weighs: one that could take the
// unit's whole health in one command from where the enemy stands, and one the
// enemy could only fire along after a walk in its next turn (any other
// line weighs one). The strong side searches each enemy's next turn over
// this many places at most.
inline constexpr int kDeadlyLine = 4;
inline constexpr int kDeadlyWalk = 2;
inline constexpr int kReachNodes = 300;
inline constexpr int kReachPlacesPerFrame = 10;

// How far apart two resting places are for an approach: a cell up or down
// weighs as four across.
inline int spotDistance(BodySpot a, BodySpot b) { return std::abs(a.x - b.x) + 4 * std::abs(a.y - b.y); }

inline bool alive(const WorldObject& c) {
  return c.type == type::kCreature && c.lifeState < kDeadState && c.health > 0;
}

inline bool boxesMeet(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace dedaru::brain
