// The status icons that float over a creature's head: 1 not enough action
// points, 2 an item found, 3 a remark, 4 a cry of pain. 32 x 32, soft edges.
#pragma once

#include <cairo.h>

namespace assetgen {

void paintStatusIcon(cairo_t* cr, int which);

}  // namespace assetgen
