// The side marks the shmurta wears, one look per side so that the three sides
// tell apart by shape as well as by colour: side 1 a tall pointed cap, side 2
// a round helmet with a crest, side 3 a headband with two fluttering tails;
// every side also a scarf in its team colour. The creature painter calls these
// at the right places of its drawing order, so the head, the arms and the
// blaster cover the mark where they should.
#pragma once

#include <cairo.h>

namespace assetgen {

// In head coordinates (the head's centre at (0, 0), facing right), after the
// head is painted. `flutter` (-1 .. 1) swings the loose ends.
void paintHeadgear(cairo_t* cr, int side, double flutter);

// Around the neck at `neck` in the figure's coordinates, turned by `lean`
// with the upper body; after the head, before the front arm.
void paintScarf(cairo_t* cr, int side, double neckX, double neckY, double lean, double flutter);

}  // namespace assetgen
