// Every group of images the generator paints; each writes its files with
// savePng / saveBmp under the catalogue's paths.
#pragma once

namespace assetgen {

void paintTerrain();      // blocks, barrels, chests, lamps, crystals, water, fences, springs, portal, decoration
void paintBackgrounds();  // far and near background layers
void paintEffects();      // explosions, sparkles, smoke, fire, shots, rays, build previews
void paintInterface();    // pointer, target, frames, display and banner boards
void paintCreature();     // every creature frame, both facings, and the status icons
void paintIcons();        // weapons, artifacts, skills, statistics, heart, pass button

}  // namespace assetgen
