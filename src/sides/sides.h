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
// The skill description box; the caller has begun screen drawing.
void skillPanel(Game& game, int skillId, std::uint32_t titleColour);

}  // namespace dedaru
