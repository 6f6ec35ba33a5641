#include "canvas.h"
#include "painters.h"

namespace assetgen {

void paintEffects() {}

}  // namespace assetgen
