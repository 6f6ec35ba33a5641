// Every group of images the generator paints; each writes its files with
// savePng / saveBmp under the catalogue's paths.
#pragma once

#include <filesystem>

namespace assetgen {

void paintTerrain();      // blocks, barrels, chests, lamps, crystals, water, fences, springs, portal, decoration
void paintBackgrounds();  // far and near background layers
void paintEffects();      // explosions, sparkles, smoke, fire, shots, rays, build previews
void paintInterface();    // pointer, target, frames, display and banner boards
void paintCreature();     // every creature frame, both facings, and the status icons
void paintIcons();        // weapons, artifacts, skills, statistics, heart, pass button
// The programs' desktop icons, icons/hicolor/SIZE/apps/*.png and scalable/*.svg under root.
void paintAppIcons(const std::filesystem::path& root);

}  // namespace assetgen
