// Every game variable. All start at zero (start-up then sets a few); the list
// is one X-macro so the state dump names every variable exactly once.
#pragma once

#include <cstdint>

namespace dedaru {

// Each entry hands X a type and a name with no separator between entries, so the X that is passed
// in must supply its own semicolon or comma and cope with both std::int32_t and float. Entry order
// is the order in which GameState declares its members. Each line except the last ends in a
// backslash, so an entry added after winner needs one put on winner's line. The group notes are
// block comments because a line comment would swallow all the entries joined on after it.
#define DEDARU_GAME_STATE_FIELDS(X)   \
  /* main loop */                     \
  X(std::int32_t, pausedFlag)         \
  X(std::int32_t, quitFlag)           \
  X(std::int32_t, lastEvent)          \
  X(float, frameStartTicks)           \
  X(float, frameTimeMs)               \
  X(std::int32_t, healCooldown)       \
  X(std::int32_t, screenWidth)        \
  X(std::int32_t, screenHeight)       \
  /* level file */                    \
  X(std::int32_t, levelReserved)      \
  X(std::int32_t, levelArtSet)        \
  /* turn cycle, camera and input */  \
  X(std::int32_t, currentSide)        \
  X(std::int32_t, sidesLeftInRound)   \
  X(std::int32_t, sideCount)          \
  X(std::int32_t, turnStartLock)      \
  X(std::int32_t, passDialogOpen)     \
  X(std::int32_t, passDialogHover)    \
  X(std::int32_t, cameraX)            \
  X(std::int32_t, cameraY)            \
  X(std::int32_t, cameraTargetX)      \
  X(std::int32_t, cameraTargetY)      \
  X(std::int32_t, cameraTravelling)   \
  X(std::int32_t, manualScroll)       \
  X(std::int32_t, mouseScreenX)       \
  X(std::int32_t, mouseScreenY)       \
  X(std::int32_t, aimCellX)           \
  X(std::int32_t, aimCellY)           \
  X(std::int32_t, pendingCost)        \
  /* unit commands */                 \
  X(std::int32_t, selectedWeapon)     \
  X(std::int32_t, selectedAmmo)       \
  X(std::int32_t, commandSkip)        \
  X(std::int32_t, buildState)         \
  X(std::int32_t, flameSoundCounter)  \
  /* world animation clock */         \
  X(std::int32_t, animTicks4)         \
  X(std::int32_t, lampFrame)          \
  X(std::int32_t, gemFrame)           \
  X(std::int32_t, waterFrame)         \
  X(std::int32_t, animTicks10)        \
  X(std::int32_t, barrelFrame)        \
  /* side display */                  \
  X(std::int32_t, hudWeapon1)         \
  X(std::int32_t, hudWeapon2)         \
  X(std::int32_t, hudWeapon3)         \
  X(std::int32_t, hudWeapon4)         \
  X(std::int32_t, hudWeapon5)         \
  X(std::int32_t, hudWeapon6)         \
  X(std::int32_t, hudWeapon7)         \
  X(std::int32_t, hudWeapon8)         \
  X(std::int32_t, hudArtifact1)       \
  X(std::int32_t, hudArtifact2)       \
  X(std::int32_t, hudArtifact3)       \
  X(std::int32_t, hudArtifact4)       \
  X(std::int32_t, hudSelectedOffset)  \
  X(std::int32_t, weaponReloadFrames) \
  X(std::int32_t, hudActionPoints)    \
  X(std::int32_t, tooltipShift)       \
  /* inventory panel */               \
  X(std::int32_t, panelHover)         \
  X(std::int32_t, passButtonHover)    \
  X(std::int32_t, dropLatch)          \
  X(std::int32_t, weaponRowTrim)      \
  X(std::int32_t, hoveredWeapon)      \
  X(std::int32_t, removedArtifact)    \
  /* experience and skills */         \
  X(std::int32_t, levelUpPending)     \
  X(std::int32_t, skillChoiceOpen)    \
  X(std::int32_t, offerRight)         \
  X(std::int32_t, offerLeft)          \
  /* teleport rings */                \
  X(std::int32_t, ringActive)         \
  X(std::int32_t, ringStep)           \
  X(std::int32_t, ringsLeft)          \
  X(std::int32_t, ringDelay)          \
  X(std::int32_t, ringX)              \
  X(std::int32_t, ringY)              \
  /* match end */                     \
  X(std::int32_t, winner)

// Game derives from this struct, so steps reach a variable directly, as in game.sideCount. The
// fields are public and nothing guards a write; the limits on sideCount, sidesLeftInRound and
// buildState are only tested afterwards, by validateWorld.
struct GameState {
// The empty braces do the zeroing: X(float, frameTimeMs) becomes "float frameTimeMs{};", which
// starts at 0.0f. Without them the numbers would be indeterminate in a new Game, whose constructor
// sets only the platform.
#define DEDARU_STATE_FIELD(T, name) T name{};
  DEDARU_GAME_STATE_FIELDS(DEDARU_STATE_FIELD)
#undef DEDARU_STATE_FIELD
};

}  // namespace dedaru
