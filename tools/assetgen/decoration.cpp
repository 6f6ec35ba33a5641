#include "paint_kit.h"
#include "world_art.h"

namespace assetgen::paint {
void paintDecoration() {}
}  // namespace assetgen::paint
