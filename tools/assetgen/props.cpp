#include "paint_kit.h"
#include "world_art.h"

namespace assetgen::paint {
void paintProps() {}
}  // namespace assetgen::paint
