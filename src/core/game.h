// The game context: every GameState variable, the eight object lists and the
// platform. Every step takes it, so nothing lives in process globals and a
// test can run several games side by side.
#pragma once

#include "core/game_state.h"
#include "core/match_rules.h"
#include "core/object_list.h"
#include "core/records.h"
#include "core/seats.h"
#include "core/world_columns.h"
#include "platform/platform.h"

namespace dedaru {

struct Game : GameState {
  explicit Game(Platform& gamePlatform) : platform(gamePlatform) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform;

  // Whether the frame steps draw. Switched off, every step still changes the
  // state exactly as it does when drawing (the same random draws in the same
  // order) and only its draw half is left out, and the main loop presents
  // nothing: a network catch-up or a headless run reaches the same state
  // much faster. Never dumped.
  bool drawing = true;

  // The eight lists, in the order start-up creates them.
  ObjectList<WorldObject> world;
  ObjectList<AmbientParticle> ambient;
  ObjectList<Side> sides;
  ObjectList<RingSpark> rings;
  ObjectList<Projectile> projectiles;
  ObjectList<BurstParticle> bursts;
  ObjectList<SmokeFire> smokeFire;
  ObjectList<FloatingNumber> floatingNumbers;

  // What a falling body can stand on (floor markers, water, springs, portals),
  // filed by x: a cache of the world list, kept by the support test.
  WorldColumns supportColumns;

  // Who plays each side (a person, the computer, a remote player): shown by the
  // picture only, never read by the rules.
  Seats seats;

  // The optional rules this match was set up with (the turn time limit, a
  // spawn block of its own for each side), and the turn clock.
  MatchRules rules;

  // The side whose id is `id`, found by scanning in list order; nullptr if none.
  Side* findSide(int id) {
    for (Side& side : sides)
      if (side.id == id) return &side;
    return nullptr;
  }
  const Side* findSide(int id) const {
    for (const Side& side : sides)
      if (side.id == id) return &side;
    return nullptr;
  }
};

}  // namespace dedaru
