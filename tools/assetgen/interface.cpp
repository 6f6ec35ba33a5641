#include "canvas.h"
#include "painters.h"

namespace assetgen {

void paintInterface() {}

}  // namespace assetgen
