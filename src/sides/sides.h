// The three sides: records and defaults, equipment effects, the side display.
#pragma once

#include "shell/game.h"

namespace dedaru {

// Appends the three side records with their defaults (ids 1, 2, 3).
void buildSides(Game& game);
void startEquipmentPass(Game& game);
void compactSlots(Game& game);
void applyStartEffects(Game& game);
void addArtifactEffect(Side& side, int artifactId);
void removeArtifactEffect(Side& side, int artifactId);

void sideDisplayStep(Game& game);
// The skill description box; the caller has begun screen drawing and selected font 0.
void skillPanel(Game& game, int skillId, std::uint32_t titleColour);

// The interactive layer over the side display's board, run by the input step
// while the pointer is over the board.
void inventoryPanelStep(Game& game);
// The level-up choice, hosted by the side display; true when it ends the side
// display step for this frame.
bool levelUpBoard(Game& game);

}  // namespace dedaru
