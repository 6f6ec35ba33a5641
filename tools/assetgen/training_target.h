// The training target: a straw dummy on a post with a ring board on its chest,
// standing on a plank foot. It fills the creature's frames under the same names
// (harak/target/), so a target of no side is drawn as a target while every rule
// still tests it by the creature's own pictures.
#pragma once

#include <cairo.h>

namespace assetgen {

struct TargetPose {
  double tilt = 0;       // the dummy and its post tipped back about the foot, radians (+ backwards)
  bool snapped = false;  // the post broken off: the dummy lies on the ground beside its stump
  int strawBits = 0;     // loose straw flying off it
  int seed = 0;          // where the straw flies
};

TargetPose targetRockPose(int walkFrame);  // at rest, rocking a little when pushed along
TargetPose targetKnockPose(int dieFrame);  // 0..6: hit, knocked back, over and down

// Paints the target facing right on the walk canvas's coordinates (its foot on
// row 91, centred on column 48) at the given scale about its foot.
void paintTrainingTarget(cairo_t* cr, const TargetPose& pose, double scale);

}  // namespace assetgen
