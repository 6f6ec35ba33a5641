#include "canvas.h"
#include "painters.h"

namespace assetgen {

void paintTerrain() {}

}  // namespace assetgen
