// The world: level file, preparation of the loaded level, drawing and camera.
#pragma once

#include <string>

#include "core/game.h"
#include "world/level_format.h"

namespace dedaru {

// The level file, relative to the working directory.
inline constexpr const char* kLevelFile = "Tur/1.txt";

// Why a level cannot be played; empty when it can.
struct LevelRefusal {
  std::string reason;
  explicit operator bool() const { return !reason.empty(); }
};

// Reads a level file (by default "Tur/1.txt", relative to the working
// directory) into the world list. The default file is created empty when it is
// missing, as the game always has; a file the player named is never created.
LevelRefusal loadLevel(Game& game, const std::string& path = kLevelFile);
// Completes the loaded level: equipment pass, portal sparkles, crystals, floor markers.
void prepareWorld(Game& game);
// A level whose spawn search can never end (no type-9 object past position 0).
LevelRefusal checkSpawnPoints(const ObjectList<WorldObject>& world);
inline LevelRefusal checkSpawnPoints(const Game& game) { return checkSpawnPoints(game.world); }
// One creature and its body per side, on random spawn points.
void spawnSides(Game& game);

void backgroundPass(Game& game);
// Runs at each creature of the world pass with the creature current in the
// world list, and returns with it current again (the turns' unit step).
using CreatureStep = void (*)(Game&);
// Draws every world object in list order and runs `atCreature` at each creature.
void worldPass(Game& game, CreatureStep atCreature);
void foregroundPass(Game& game);
void advanceWorldAnimation(Game& game);

}  // namespace dedaru
