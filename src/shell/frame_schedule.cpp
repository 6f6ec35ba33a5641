// The frame: thirteen steps in a fixed order, which is also drawing order.
// Every step changes the state in its step half and, when the frame draws
// (`Game::drawing`), draws in its draw half at the same place; a step that
// walks a list calls both halves for each element in the one walk. The
// background and the foreground are drawing alone.
#include "combat/combat.h"
#include "effects/effects.h"
#include "shell/shell.h"
#include "sides/sides.h"
#include "turns/turns.h"
#include "world/world.h"

namespace dedaru {

void frameSchedule(Game& game) {
  Platform& screen = game.platform;
  const bool drawing = game.drawing;
  if (drawing) backgroundPass(game, screen);  // background layers with parallax
  movementStep(game);                         // movement and gravity of every body
  ringEmitterStep(game);                      // rings of a teleport arrival
  worldPass(game, unitStep, drawUnit);        // world objects; the unit step at each creature
  if (drawing) foregroundPass(game, screen);  // water and fences in front of the units
  ambientStep(game);                          // portal sparkles and ring sparks
  projectileStep(game);                       // projectile flight and impact
  smokeFireStep(game);                        // smoke and fires
  unitCommandStep(game);                      // right-button weapon commands
  burstStep(game);                            // burst particles
  floatingNumberStep(game);                   // floating numbers
  sideDisplayStep(game);                      // side display, banner, action cost, level-up board
  inputStep(game);                            // keys, mouse, camera, animation clock, Esc
}

void firstFrame(Game& game) {
  Platform& screen = game.platform;
  const bool drawing = game.drawing;
  if (drawing) screen.clearScreen(kSkyColour);
  if (drawing) backgroundPass(game, screen);
  movementStep(game);
  worldPass(game, unitStep, drawUnit);
  if (drawing) foregroundPass(game, screen);
  ambientStep(game);
  floatingNumberStep(game);
  inputStep(game);
  if (drawing) screen.flipBuffers();
}

}  // namespace dedaru
