// The world: level file, preparation of the loaded level, drawing and camera.
#pragma once

#include <string>

#include "core/game.h"
#include "world/level_format.h"

namespace dedaru {

// The level file, relative to the working directory.
inline constexpr const char* kLevelFile = "Tur/1.txt";

// Why a level cannot be played; empty when it can.
// Why a level cannot be played: in English for standard error and the tools,
// and in the player's language for the window (`shown`).
struct LevelRefusal {
  std::string reason;
  std::string shown;
  explicit operator bool() const { return !reason.empty(); }
  // What the window says: the player's words, else the English.
  const std::string& forPlayer() const { return shown.empty() ? reason : shown; }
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

// The far and near background layers with their parallax (drawing only).
void backgroundPass(const Game& game, Platform& screen);
// The step half of the unit step at each creature of the world pass; it may
// add objects to the world but leaves the list's cursor where the pass has it.
using CreatureStep = void (*)(Game&, WorldObject& creature);
// The draw half: the creature as it stands before its step.
using CreatureDraw = void (*)(const Game&, Platform&, const WorldObject& creature);
// Walks the world list once, in order: each object's step half (a dropped
// item's bob, a creature's `stepCreature`, a released spring), and with
// drawing on its draw half (a creature's `drawCreature` before its step).
// Either may be nullptr (the editor's world holds no creatures).
void worldPass(Game& game, CreatureStep stepCreature, CreatureDraw drawCreature);
// Water and fences in front of the units (drawing only).
void foregroundPass(const Game& game, Platform& screen);
void advanceWorldAnimation(Game& game);

}  // namespace dedaru
