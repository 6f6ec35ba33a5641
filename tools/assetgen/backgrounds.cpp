#include "canvas.h"
#include "painters.h"

namespace assetgen {

void paintBackgrounds() {}

}  // namespace assetgen
