/*
 * Runs the block, prop and decoration painters in that order.
 */
#include "canvas.h"
#include "painters.h"
#include "world_art.h"

namespace assetgen {

void paintTerrain() {
  paint::paintBlocks();
  paint::paintProps();
  paint::paintDecoration();
}

}  // namespace assetgen
