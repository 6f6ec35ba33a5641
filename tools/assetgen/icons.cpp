#include "canvas.h"
#include "painters.h"

namespace assetgen {

void paintIcons() {}

}  // namespace assetgen
