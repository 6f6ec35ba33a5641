#include "sides/sides.h"

namespace dedaru {

void buildSides(Game&) {}
void startEquipmentPass(Game&) {}
void compactSlots(Game&) {}
void applyStartEffects(Game&) {}
void addArtifactEffect(Side&, int) {}
void removeArtifactEffect(Side&, int) {}

}  // namespace dedaru
