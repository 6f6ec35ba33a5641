#include "canvas.h"
#include "painters.h"

namespace assetgen {

void paintCreature() {}

}  // namespace assetgen
