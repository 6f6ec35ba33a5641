// The frame: thirteen steps in a fixed order, which is also drawing order.
#include "combat/combat.h"
#include "effects/effects.h"
#include "shell/shell.h"
#include "sides/sides.h"
#include "turns/turns.h"
#include "world/world.h"

namespace dedaru {

void frameSchedule(Game& game) {
  backgroundPass(game);       // 1  background layers with parallax
  movementStep(game);         // 2  movement and gravity of every body
  ringEmitterStep(game);      // 3  rings of a teleport arrival
  worldPass(game, unitStep);  // 4  world objects; the unit step at each creature
  foregroundPass(game);       // 5  water and fences in front of the units
  ambientStep(game);          // 6  portal sparkles and ring sparks
  projectileStep(game);       // 7  projectile flight and impact
  smokeFireStep(game);        // 8  smoke and fires
  unitCommandStep(game);      // 9  right-button weapon commands
  burstStep(game);            // 10 burst particles
  floatingNumberStep(game);   // 11 floating numbers
  sideDisplayStep(game);      // 12 side display, banner, action cost, level-up board
  inputStep(game);            // 13 keys, mouse, camera, animation clock, Esc
}

void firstFrame(Game& game) {
  game.platform.clearScreen(kSkyColour);
  backgroundPass(game);
  movementStep(game);
  worldPass(game, unitStep);
  foregroundPass(game);
  ambientStep(game);
  floatingNumberStep(game);
  inputStep(game);
  game.platform.flipBuffers();
}

}  // namespace dedaru
