#include "training_target.h"

#include <cmath>

#include "core/team_colours.h"
#include "figure_ink.h"

namespace assetgen {

namespace {

using namespace figure;

constexpr double kInkWidth = 1.6;
constexpr double kFootX = 48, kFootY = 89.5;  // the foot of the post
constexpr Rgb kWood = rgb8(176, 118, 62);
constexpr Rgb kWoodDark = rgb8(118, 74, 38);
constexpr Rgb kRope = rgb8(150, 96, 52);
constexpr Rgb kRingRed = rgb8(224, 46, 46);
constexpr Rgb kRingWhite = rgb8(250, 246, 232);

Rgb straw() {
  const dedaru::TeamColour c = dedaru::teamColour(0);
  return rgb8(c.r, c.g, c.b);
}

// Deterministic scatter for the straw (a small linear congruential generator).
struct Scatter {
  unsigned state;
  double next() {
    state = state * 1103515245u + 12345u;
    return ((state >> 8) & 0xFFFF) / 65535.0;
  }
};

// Short strokes of darker and lighter straw over a filled sack.
void strawGrain(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed) {
  Scatter s{seed};
  cairo_save(cr);
  ellipsePath(cr, cx, cy, rx - 1, ry - 1);
  cairo_clip(cr);
  cairo_set_line_width(cr, 0.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 22; ++i) {
    const double x = cx + (s.next() * 2 - 1) * rx, y = cy + (s.next() * 2 - 1) * ry;
    const double a = 1.35 + (s.next() - 0.5) * 0.6;
    setColour(cr, i % 3 == 0 ? lighter(straw(), 0.5) : darker(straw(), 0.3), 0.8);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 5 * std::cos(a), y + 5 * std::sin(a));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A tuft of straw sticking out at (x, y), pointing along angle.
void tuft(cairo_t* cr, double x, double y, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (double spread : {-0.45, 0.0, 0.45}) {
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 6 * std::cos(spread), 6 * std::sin(spread));
    }
    setColour(cr, pass == 0 ? kInk : lighter(straw(), 0.2));
    cairo_set_line_width(cr, pass == 0 ? 2.6 : 1.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void ropeTie(cairo_t* cr, double cx, double y, double halfWidth) {
  inkedLine(cr, cx - halfWidth, y, cx + halfWidth, y + 0.5, 2.6, kRope, kInkWidth * 0.7);
}

// The plank foot on the ground, never tipped.
void foot(cairo_t* cr) {
  roundedRectPath(cr, 30, 86.5, 36, 5, 1.5);
  fillVertical(cr, kWood, kWoodDark, 86.5, 91.5);
  ink(cr, kInkWidth);
  roundedRectPath(cr, 43, 83, 10, 5, 1);
  shape(cr, kWoodDark, kInkWidth);
}

// The post, the crossbar arms, the straw body with its ring board and the
// sack head, upright with the post's foot at (kFootX, kFootY); the post ends
// at postBottom.
void dummy(cairo_t* cr, double postBottom, unsigned seed) {
  // Post.
  roundedRectPath(cr, kFootX - 3, 28, 6, postBottom - 28, 1.5);
  fillVertical(cr, lighter(kWood, 0.15), kWood, 28, postBottom);
  ink(cr, kInkWidth);
  // Crossbar with straw sticking out of the sleeves.
  tuft(cr, 28, 53.5, M_PI);
  tuft(cr, 68, 53.5, 0);
  roundedRectPath(cr, 28, 51, 40, 5.5, 2);
  fillVertical(cr, lighter(kWood, 0.2), kWoodDark, 51, 56.5);
  ink(cr, kInkWidth);
  // Body: a straw sack tied at both ends, the ring board on its chest.
  tuft(cr, kFootX - 5, 80, 1.9);
  tuft(cr, kFootX + 5, 80, 1.25);
  ellipsePath(cr, kFootX, 63, 14, 17.5);
  fillLit(cr, straw(), kFootX - 5, 54, 22);
  ink(cr, kInkWidth);
  strawGrain(cr, kFootX, 63, 14, 17.5, seed);
  ropeTie(cr, kFootX, 47.5, 8.5);
  ropeTie(cr, kFootX, 78.5, 8.5);
  const double ringX = kFootX + 1.5, ringY = 63.5;
  const double radii[] = {10.5, 8.0, 5.5, 3.0};
  for (int i = 0; i < 4; ++i) {
    ellipsePath(cr, ringX, ringY, radii[i], radii[i]);
    fillFlat(cr, i % 2 == 0 ? kRingRed : kRingWhite);
    if (i == 0)
      ink(cr, kInkWidth);
    else
      cairo_new_path(cr);
  }
  ellipsePath(cr, ringX, ringY, 1.1, 1.1);
  fillFlat(cr, kInk);
  cairo_new_path(cr);
  // Head: a round sack with stitched eyes and mouth, facing right.
  tuft(cr, kFootX - 2, 19.5, -1.9);
  tuft(cr, kFootX + 3, 19, -1.2);
  ellipsePath(cr, kFootX + 1, 31, 11.5, 11);
  fillLit(cr, straw(), kFootX - 3, 25, 14);
  ink(cr, kInkWidth);
  strawGrain(cr, kFootX + 1, 31, 11.5, 11, seed + 7);
  ropeTie(cr, kFootX + 1, 41.5, 6);
  cairo_set_line_width(cr, 1.3);
  setColour(cr, kInk);
  for (double ex : {kFootX + 1.5, kFootX + 8.5}) {  // cross-stitched eyes
    cairo_move_to(cr, ex - 2, 27);
    cairo_line_to(cr, ex + 2, 31);
    cairo_move_to(cr, ex + 2, 27);
    cairo_line_to(cr, ex - 2, 31);
  }
  cairo_move_to(cr, kFootX + 2, 36);  // a stitched line of a mouth
  cairo_line_to(cr, kFootX + 10, 35.5);
  cairo_stroke(cr);
  for (double mx : {kFootX + 4.0, kFootX + 6.5, kFootX + 9.0}) {
    cairo_move_to(cr, mx, 34.5);
    cairo_line_to(cr, mx, 37);
  }
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

void flyingStraw(cairo_t* cr, int count, int seed) {
  Scatter s{static_cast<unsigned>(seed) * 7919u + 3u};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double x = 28 + s.next() * 44, y = 20 + s.next() * 50, a = s.next() * M_PI;
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 5 * std::cos(a), y + 5 * std::sin(a));
      setColour(cr, pass == 0 ? kInk : lighter(straw(), 0.3));
      cairo_set_line_width(cr, pass == 0 ? 2.4 : 1.1);
      cairo_stroke(cr);
    }
  }
}

}  // namespace

TargetPose targetRockPose(int walkFrame) {
  TargetPose pose;
  pose.tilt = 0.035 * std::sin(walkFrame * M_PI / 4);
  return pose;
}

TargetPose targetKnockPose(int dieFrame) {
  const double tilts[7] = {0.1, 0.2, 0.3, 0.42, 0.55, 0, 0};
  TargetPose pose;
  pose.tilt = tilts[dieFrame];
  pose.snapped = dieFrame >= 5;
  pose.strawBits = dieFrame <= 4 ? 3 + dieFrame : (dieFrame == 5 ? 4 : 0);
  pose.seed = dieFrame;
  return pose;
}

void paintTrainingTarget(cairo_t* cr, const TargetPose& pose, double scale) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_translate(cr, kFootX, kFootY);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -kFootX, -kFootY);
  foot(cr);
  if (pose.snapped) {
    // The stump with its broken top, and the dummy lying behind it on its back.
    cairo_move_to(cr, kFootX - 3, kFootY);
    cairo_line_to(cr, kFootX - 3, 74);
    cairo_line_to(cr, kFootX - 1, 71);
    cairo_line_to(cr, kFootX + 0.5, 74.5);
    cairo_line_to(cr, kFootX + 3, 70);
    cairo_line_to(cr, kFootX + 3, kFootY);
    cairo_close_path(cr);
    shape(cr, kWood, kInkWidth);
    cairo_save(cr);
    cairo_translate(cr, kFootX + 20, 77);
    cairo_rotate(cr, -M_PI / 2);
    cairo_translate(cr, -kFootX, -70);
    dummy(cr, 70, 11);
    cairo_restore(cr);
  } else {
    cairo_save(cr);
    cairo_translate(cr, kFootX, kFootY);
    cairo_rotate(cr, -pose.tilt);
    cairo_translate(cr, -kFootX, -kFootY);
    dummy(cr, kFootY - 2, 11);
    cairo_restore(cr);
  }
  if (pose.strawBits > 0) flyingStraw(cr, pose.strawBits, pose.seed);
  cairo_restore(cr);
}

}  // namespace assetgen
