// The world-art painter groups behind paintTerrain, one file each.
#pragma once

namespace assetgen::paint {

void paintBlocks();      // solid blocks, breakable blocks and their cracked states, ledges
void paintProps();       // barrels, chests, lamps, crystals, water, springs, portal, fences, collision box
void paintDecoration();  // plants, rocks, signs, torches and the other scenery pieces

}  // namespace assetgen::paint
