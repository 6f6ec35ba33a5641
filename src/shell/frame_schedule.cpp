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
  if (drawing) backgroundPass(game, screen);  // 1  background layers with parallax
  movementStep(game);                         // 2  movement and gravity of every body
  ringEmitterStep(game);                      // 3  rings of a teleport arrival
  worldPass(game, unitStep, drawUnit);        // 4  world objects; the unit step at each creature
  if (drawing) foregroundPass(game, screen);  // 5  water and fences in front of the units
  ambientStep(game);                          // 6  portal sparkles and ring sparks
  projectileStep(game);                       // 7  projectile flight and impact
  smokeFireStep(game);                        // 8  smoke and fires
  unitCommandStep(game);                      // 9  right-button weapon commands
  burstStep(game);                            // 10 burst particles
  floatingNumberStep(game);                   // 11 floating numbers
  sideDisplayStep(game);                      // 12 side display, banner, action cost, level-up board
  inputStep(game);                            // 13 keys, mouse, camera, animation clock, Esc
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
