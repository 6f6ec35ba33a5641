/*
 * Draws one furry figure from a pose made of plain numbers and enums, using cairo. The small
 * helpers in the unnamed namespace each paint one part in a simple local frame, and paintShmurta
 * works out where the joints are and calls them from back to front. There is no depth other than
 * that calling order: what is painted later covers what came before, so moving a call changes what
 * hides what. The blaster's place is settled first, because it decides whether the arms go behind
 * the head or in front of it.
 */
#include "creature_pose.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "creature_marks.h"
#include "figure_ink.h"

namespace assetgen {

namespace {

using namespace figure;

// The shmurta's colours: warm orange fur with a cream face and belly, pink ears,
// and a teal blaster with a golden muzzle, all bright against a blue sky.
constexpr Rgb kFur = rgb8(242, 150, 62);
// The darker fur goes on the far ear, back leg and back arm, which sets them apart from the near
// ones in kFur.
constexpr Rgb kFurDark = rgb8(196, 104, 40);
constexpr Rgb kCream = rgb8(255, 236, 200);
constexpr Rgb kEarPink = rgb8(250, 160, 170);
constexpr Rgb kNose = rgb8(120, 50, 60);
constexpr Rgb kEyeDark = rgb8(44, 28, 40);
constexpr Rgb kBlush = rgb8(255, 120, 120);
constexpr Rgb kMouth = rgb8(150, 40, 60);
constexpr Rgb kTongue = rgb8(255, 110, 130);
constexpr Rgb kBlaster = rgb8(70, 190, 210);
constexpr Rgb kBlasterDark = rgb8(40, 90, 120);
constexpr Rgb kGold = rgb8(255, 205, 60);
constexpr Rgb kGlow = rgb8(170, 255, 250);

// Ink straddles the edge it follows, so half of this width lies outside a shape. Finer details use
// a fraction of it.
constexpr double kInkWidth = 1.6;
constexpr double kCx = 49;        // the body's centre line
constexpr double kGround = 91.8;  // outer edge of the feet
constexpr double kFootRy = 3.4;
// 91.8 - 3.4 - 0.8 = 87.6: the foot's ellipse then ends at 91.0 and the outer half of its ink
// reaches exactly 91.8.
constexpr double kFootY = kGround - kFootRy - kInkWidth / 2;  // foot centre

struct Point {
  double x, y;
};

// t is not clamped here, so a value outside 0 .. 1 runs past the end points. blasterHold clamps
// raise itself but uses up as given.
Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Rotates p about c by angle (clockwise on screen for positive angles).
Point rotate(Point p, Point c, double angle) {
  // y grows downwards, which is why a positive angle looks clockwise: a point 10 above c turned by
  // 0.1 moves about 1 to the right.
  const double s = std::sin(angle), k = std::cos(angle);
  return {c.x + (p.x - c.x) * k - (p.y - c.y) * s, c.y + (p.x - c.x) * s + (p.y - c.y) * k};
}

// Where the front paw holds the blaster and which way the barrel points, in
// upper-body coordinates (before the lean).
struct Hold {
  Point grip;
  double angle;
};

// Any up above 0 takes over and raise and swing are then ignored. The two ranges meet at the aim
// point with angle -0.02, so a pose sequence can go from raise = 1 to a small up without a jump.
Hold blasterHold(const ShmurtaPose& p) {
  // low, aim and top are places the grip really reaches; arc is only a control point that pulls
  // the swing forward, and the grip never gets there.
  const Point low{59, 72}, aim{60, 23}, top{64, 17}, arc{79, 51};
  Hold h;
  if (p.up > 0) {
    h.grip = lerp(aim, top, p.up);
    h.angle = lerp(-0.02, -M_PI / 2, p.up);
  } else {
    const double t = std::clamp(p.raise, 0.0, 1.0);
    // A swing forward and up along a curve, the barrel rising steeply half-way.
    const Point a = lerp(low, arc, t), b = lerp(arc, aim, t);
    // Blending the two blends gives a quadratic Bezier curve. At t = 0.5, a is (69, 61.5) and b is
    // (69.5, 37), so the grip is at (69.25, 49.25).
    h.grip = lerp(a, b, t);
    // The sine term is zero at both ends and largest half-way: with no swing, t = 0.5 gives 0.14 -
    // 1.25 = -1.11, a barrel pointing steeply up. The walking swing fades out as t nears 1.
    h.angle = lerp(0.3 + p.swing, -0.02, t) - 1.25 * std::sin(M_PI * t);
  }
  h.grip.y -= p.bob;
  // Recoil slides the grip backwards along the barrel, so a blaster pointing straight up is pushed
  // down. This must come before the kick is applied, or the slide would follow the kicked angle
  // instead of the aimed one.
  h.grip.x -= p.recoil * std::cos(h.angle);
  h.grip.y -= p.recoil * std::sin(h.angle);
  h.angle -= p.kick;
  return h;
}

void foot(cairo_t* cr, double cx, double cy, Rgb c) {
  ellipsePath(cr, cx, cy, 7, kFootRy);
  shape(cr, c, kInkWidth);
  // Toe lines.
  setColour(cr, kInk, 0.7);
  cairo_set_line_width(cr, 0.9);
  // Both lines sit on the +x side of the foot because the figure faces right.
  for (double tx : {2.5, 5.0}) {
    cairo_move_to(cr, cx + tx, cy - 1.8);
    cairo_line_to(cr, cx + tx, cy + 0.2);
  }
  cairo_stroke(cr);
}

// The line ends inside the foot's ellipse, so the foot has to be painted after its leg to cover
// the end.
void leg(cairo_t* cr, Point hip, Point footAt, Rgb c) {
  inkedLine(cr, hip.x, hip.y, footAt.x - 1, footAt.y - 1, 8, c, kInkWidth * 0.8);
}

// The origin is the root of the tail, so the swing turns the plume about the point where it joins
// the body. The body is painted later and hides the root.
void tail(cairo_t* cr, Point base, double swing) {
  cairo_save(cr);
  cairo_translate(cr, base.x, base.y);
  cairo_rotate(cr, -0.1 + swing);
  cairo_scale(cr, 1.1, 1.1);
  // A bushy plume curling up behind the body, with a cream tip.
  cairo_move_to(cr, 2, 3);
  cairo_curve_to(cr, -9, 2, -12, -12, -7, -24);
  cairo_curve_to(cr, -4, -31, 5, -31, 5, -25);
  cairo_curve_to(cr, 5, -21, 4, -21, 6, -17);  // the inner edge hugs the body: no gap
  cairo_curve_to(cr, 7, -10, 7, -4, 5, -2);
  cairo_close_path(cr);
  fillLit(cr, kFur, -6, -22, 26);
  ink(cr, kInkWidth);
  // The tip starts on the plume's outline and repeats its top curve with the same control points,
  // so the two edges coincide. Change one and the other must follow.
  cairo_move_to(cr, -7, -24);
  cairo_curve_to(cr, -4, -31, 5, -31, 5, -25);
  cairo_curve_to(cr, 5, -21, 0, -21, -1, -19);
  cairo_curve_to(cr, -4, -20, -6, -21, -7, -24);
  cairo_close_path(cr);
  fillLit(cr, kCream, -2, -28, 8);
  ink(cr, kInkWidth * 0.8);
  cairo_restore(cr);
}

void ear(cairo_t* cr, Point base, double angle, double scale, Rgb furColour) {
  cairo_save(cr);
  cairo_translate(cr, base.x, base.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  cairo_move_to(cr, -6, 2);
  cairo_curve_to(cr, -7, -8, -3, -15, 0, -17);
  cairo_curve_to(cr, 3, -15, 7, -8, 6, 2);
  cairo_close_path(cr);
  fillLit(cr, furColour, -2, -12, 16);
  // Dividing by scale cancels the shrinking above: for the far ear 1.6 / 0.85 is about 1.88 units,
  // which comes out as 1.6 again.
  ink(cr, kInkWidth / scale);
  cairo_move_to(cr, -3.2, 0);
  cairo_curve_to(cr, -4, -7, -1.5, -11.5, 0, -12.5);
  cairo_curve_to(cr, 1.5, -11.5, 4, -7, 3.2, 0);
  cairo_close_path(cr);
  fillLit(cr, kEarPink, -1, -8, 10);
  // The fill helpers keep the path so that ink can stroke it. A shape without an outline has to
  // drop its path by hand, or it could leak into the next one.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void eye(cairo_t* cr, double cx, double cy, double rx, double ry, const ShmurtaPose& p, bool frontEye) {
  switch (p.eyes) {
    case ShmurtaEyes::Open:
    case ShmurtaEyes::Focus: {
      // Only the far eye narrows when aiming; the front one stays fully open.
      const bool squint = p.eyes == ShmurtaEyes::Focus && !frontEye;
      const double h = squint ? ry * 0.45 : ry;
      // The centre moves down by 0.6 of the lost half-height, so the eye closes mostly from above.
      // For ry = 5.8, h is 2.61: the top edge drops by about 5.1 and the bottom edge rises by
      // about 1.3.
      ellipsePath(cr, cx, cy + (ry - h) * 0.6, rx, h);
      fillFlat(cr, kWhite);
      ink(cr, kInkWidth * 0.8);
      const double px = cx + p.lookX * rx * 0.35, py = cy + p.lookY * ry * 0.3 + (ry - h) * 0.6;
      cairo_save(cr);
      // The clip keeps the pupil inside the white at any look direction. It is drawn in by 0.6
      // because the outline, already painted, reaches 0.64 inwards.
      ellipsePath(cr, cx, cy + (ry - h) * 0.6, rx - 0.6, h - 0.6);
      cairo_clip(cr);
      ellipsePath(cr, px, py, rx * 0.62, ry * 0.66);
      cairo_pattern_t* g = cairo_pattern_create_radial(px, py - 1, 0.5, px, py, ry * 0.7);
      cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.22, 0.15);
      cairo_pattern_add_color_stop_rgb(g, 1, kEyeDark.r, kEyeDark.g, kEyeDark.b);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      // The context holds its own reference to the pattern, so this only gives up ours.
      cairo_pattern_destroy(g);
      ellipsePath(cr, px - rx * 0.22, py - ry * 0.3, rx * 0.24, ry * 0.2);
      fillFlat(cr, kWhite);
      cairo_new_path(cr);
      ellipsePath(cr, px + rx * 0.22, py + ry * 0.3, rx * 0.1, ry * 0.09);
      fillFlat(cr, kWhite);
      cairo_new_path(cr);
      // A cairo clip can only be narrowed, so this restore is what lets the lid and the rest of
      // the face be painted outside the eye.
      cairo_restore(cr);
      if (squint) {  // the upper lid of the aiming eye
        cairo_move_to(cr, cx - rx - 0.5, cy + (ry - h) * 0.6 - h * 0.2);
        cairo_line_to(cr, cx + rx + 0.5, cy + (ry - h) * 0.6 - h * 0.6);
        ink(cr, kInkWidth);
      }
      break;
    }
    case ShmurtaEyes::Shut:  // squeezed shut: > <
      cairo_move_to(cr, cx - rx * 0.8, cy - ry * 0.6);
      cairo_line_to(cr, cx + rx * 0.6 * (frontEye ? -1 : 1), cy);
      cairo_line_to(cr, cx - rx * 0.8 + (frontEye ? 0 : 0), cy + ry * 0.6);
      // The front eye discards the path above and builds its mirror image, so the tips of the two
      // eyes point at each other.
      if (frontEye) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + rx * 0.8, cy - ry * 0.6);
        cairo_line_to(cr, cx - rx * 0.6, cy);
        cairo_line_to(cr, cx + rx * 0.8, cy + ry * 0.6);
      }
      ink(cr, kInkWidth * 1.1);
      break;
    case ShmurtaEyes::Dizzy: {
      ellipsePath(cr, cx, cy, rx, ry);
      fillFlat(cr, kWhite);
      ink(cr, kInkWidth * 0.8);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // The spiral is computed as a round one and stretched to the eye's proportions. It turns 40
      // * 0.42 = 16.8 radians, a little over two and a half turns, and ends at 0.78 of the eye's
      // radius.
      cairo_scale(cr, rx / ry, 1);
      for (int i = 0; i <= 40; ++i) {
        const double a = i * 0.42, r = ry * 0.78 * i / 40.0;
        if (i == 0)
          cairo_move_to(cr, 0, 0);
        else
          cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
      }
      // Restoring before the stroke keeps the points already placed but drops the stretch, so the
      // line has an even width.
      cairo_restore(cr);
      setColour(cr, kEyeDark);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
      break;
    }
    case ShmurtaEyes::Dead: {
      // An upright X on the picture, however the head lies.
      cairo_matrix_t m;
      cairo_get_matrix(cr, &m);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // The matrix holds the sum of all rotations so far, and atan2 reads that angle back. Turning
      // by its negative about the eye's centre leaves the X upright while the eye keeps its place
      // on the tilted head.
      cairo_rotate(cr, -std::atan2(m.yx, m.xx));
      cairo_translate(cr, -cx, -cy);
      const double d = std::min(rx, ry) * 0.75;
      cairo_move_to(cr, cx - d, cy - d);
      cairo_line_to(cr, cx + d, cy + d);
      cairo_move_to(cr, cx + d, cy - d);
      cairo_line_to(cr, cx - d, cy + d);
      cairo_restore(cr);
      ink(cr, kInkWidth * 1.2);
      break;
    }
  }
}

void head(cairo_t* cr, const ShmurtaPose& p) {
  // Head-local coordinates: the centre of the head is (0, 0).
  ellipsePath(cr, 0, 0, 18.5, 17);
  fillLit(cr, kFur, -5, -8, 24);
  ink(cr, kInkWidth);
  // A tuft of fur on top.
  cairo_move_to(cr, -6, -15.5);
  cairo_curve_to(cr, -5, -20, -2, -21, -1, -19.5);
  cairo_curve_to(cr, 0, -22, 4, -22, 4, -18);
  cairo_curve_to(cr, 6, -19, 7, -17, 6, -15);
  cairo_close_path(cr);
  fillLit(cr, kFur, 0, -20, 8);
  ink(cr, kInkWidth * 0.8);
  // Cream muzzle and cheek.
  ellipsePath(cr, 7.5, 7.5, 10, 7);
  fillLit(cr, kCream, 6, 4, 12);
  cairo_new_path(cr);
  ellipsePath(cr, -1, 8, 3.6, 2.1);
  fillFlat(cr, kBlush, 0.45);
  cairo_new_path(cr);
  // Eyes: the far one a little smaller (three-quarter view).
  eye(cr, -3.5, -3, 4.2, 5.8, p, false);
  eye(cr, 8, -3.2, 5.2, 6.4, p, true);
  // The inner ends are the lower ones, which gives the frown. Both strokes share one path and one
  // ink call.
  if (p.brows) {
    cairo_move_to(cr, -7, -11);
    cairo_line_to(cr, -1, -9.5);
    cairo_move_to(cr, 4, -10.5);
    cairo_line_to(cr, 12, -12.5);
    ink(cr, kInkWidth * 1.1);
  }
  // Nose.
  ellipsePath(cr, 15.5, 3, 2.8, 2.1);
  fillLit(cr, kNose, 15, 2, 3);
  ink(cr, kInkWidth * 0.6);
  ellipsePath(cr, 14.8, 2.3, 0.9, 0.6);
  fillFlat(cr, kWhite, 0.8);
  cairo_new_path(cr);
  // Mouth.
  switch (p.mouth) {
    case ShmurtaMouth::Smile:
      cairo_move_to(cr, 8, 9);
      cairo_curve_to(cr, 10, 12.5, 14, 12, 15, 8);
      ink(cr, kInkWidth * 0.9);
      break;
    case ShmurtaMouth::Grin:
      cairo_move_to(cr, 7.5, 8.5);
      cairo_curve_to(cr, 9, 13.5, 15, 13, 16, 7.5);
      cairo_close_path(cr);
      fillFlat(cr, kWhite);
      ink(cr, kInkWidth * 0.9);
      cairo_move_to(cr, 8.5, 9.5);
      cairo_line_to(cr, 15.5, 8.6);
      setColour(cr, kInk, 0.8);
      cairo_set_line_width(cr, 0.7);
      cairo_stroke(cr);
      break;
    case ShmurtaMouth::Ouch:
      ellipsePath(cr, 11, 10, 3.2, 3.8);
      fillFlat(cr, kMouth);
      ink(cr, kInkWidth * 0.9);
      ellipsePath(cr, 11, 12, 1.8, 1.2);
      fillFlat(cr, kTongue);
      cairo_new_path(cr);
      break;
    case ShmurtaMouth::Wavy:
      cairo_move_to(cr, 7, 10);
      cairo_curve_to(cr, 8.5, 8, 9.5, 8, 11, 10);
      cairo_curve_to(cr, 12.5, 12, 13.5, 12, 15, 9.5);
      ink(cr, kInkWidth * 0.9);
      break;
    case ShmurtaMouth::Tongue:
      cairo_move_to(cr, 8, 9.5);
      cairo_line_to(cr, 15, 8.5);
      ink(cr, kInkWidth * 0.9);
      cairo_move_to(cr, 10, 9.3);
      cairo_curve_to(cr, 10, 14, 14, 14, 13.5, 8.9);
      cairo_close_path(cr);
      fillFlat(cr, kTongue);
      ink(cr, kInkWidth * 0.8);
      break;
  }
  // Whiskers.
  setColour(cr, kInk, 0.55);
  cairo_set_line_width(cr, 0.7);
  cairo_move_to(cr, 12, 6);
  cairo_line_to(cr, 19.5, 4.5);
  cairo_move_to(cr, 12, 7.5);
  cairo_line_to(cr, 19.5, 8.5);
  cairo_stroke(cr);
}

// Local frame: the grip is the origin and the barrel runs along +x, with the muzzle's end at 14.6.
// Charge and flash are therefore placed around x = 15 and turn with the barrel.
void blaster(cairo_t* cr, const Hold& h, double charge, double flash) {
  cairo_save(cr);
  cairo_translate(cr, h.grip.x, h.grip.y);
  cairo_rotate(cr, h.angle);
  // Handle below the grip.
  cairo_move_to(cr, -3.5, 1);
  cairo_line_to(cr, -5.5, 8);
  cairo_line_to(cr, -1.5, 8.5);
  cairo_line_to(cr, 0.5, 1);
  cairo_close_path(cr);
  shape(cr, kBlasterDark, kInkWidth * 0.9);
  // Tail fin.
  cairo_move_to(cr, -6, -3);
  cairo_line_to(cr, -8.5, -7.5);
  cairo_line_to(cr, -3, -7);
  cairo_line_to(cr, -1, -3);
  cairo_close_path(cr);
  shape(cr, kGold, kInkWidth * 0.9);
  // Body.
  roundedRectPath(cr, -7, -4.5, 15, 7.5, 3.5);
  fillVertical(cr, lighter(kBlaster, 0.4), darker(kBlaster, 0.3), -4.5, 3);
  ink(cr, kInkWidth * 0.9);
  // Barrel and golden muzzle ring.
  roundedRectPath(cr, 7, -2.6, 5.5, 4.2, 1);
  fillVertical(cr, rgb8(230, 235, 240), rgb8(130, 140, 155), -2.6, 1.6);
  ink(cr, kInkWidth * 0.8);
  roundedRectPath(cr, 12, -3.6, 2.6, 6.2, 1);
  fillVertical(cr, lighter(kGold, 0.3), darker(kGold, 0.3), -3.6, 2.6);
  ink(cr, kInkWidth * 0.8);
  // Glowing coil window and a gloss line.
  ellipsePath(cr, 0, -0.8, 2.2, 1.8);
  fillFlat(cr, mix(kGlow, kWhite, charge));
  ink(cr, kInkWidth * 0.6);
  line(cr, -4.5, -3, 5, -3, 0.9, lighter(kBlaster, 0.7));
  if (charge > 0) {
    // The glow's radius grows from 3 to 7 as charge goes from 0 to 1.
    const double r = 3 + 4 * charge;
    cairo_pattern_t* g = cairo_pattern_create_radial(15, -0.5, 0, 15, -0.5, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.4, kGlow.r, kGlow.g, kGlow.b, 0.8 * charge);
    cairo_pattern_add_color_stop_rgba(g, 1, kGlow.r, kGlow.g, kGlow.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 15, -0.5, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  if (flash > 0) {
    // The star moves forward as it grows but still overlaps the muzzle: at full flash its centre
    // is at 21 and its outer radius 9, so it spans from 12 to 30.
    const double fx = 15 + 6 * flash;
    starPath(cr, fx, -0.5, 9 * flash, 3.5 * flash, 7, 0.2);
    fillFlat(cr, rgb8(255, 220, 80), 0.95);
    ink(cr, kInkWidth * 0.8);
    starPath(cr, fx, -0.5, 5 * flash, 2.2 * flash, 7, 0.6);
    fillFlat(cr, rgb8(255, 255, 220));
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

// How far the loose ends of a mark stream back: with the ears blown flat
// and the tail's swish.
double markFlutter(const ShmurtaPose& p) { return std::clamp(1.4 * p.earFlop - 0.4 + p.tailSwing, -1.0, 1.0); }

void paw(cairo_t* cr, Point at, Rgb c) {
  ellipsePath(cr, at.x, at.y, 3.6, 3.3);
  shape(cr, c, kInkWidth);
}

}  // namespace

void paintShmurta(cairo_t* cr, const ShmurtaPose& p) {
  cairo_save(cr);
  // Cairo applies these to a point in reverse order: the pivot goes to the origin, then come the
  // scale, the rotation and the way back. The pivot itself thus stays where it is.
  cairo_translate(cr, p.pivotX, p.pivotY);
  cairo_rotate(cr, p.tilt);
  cairo_scale(cr, p.scale, p.scale);
  cairo_translate(cr, -p.pivotX, -p.pivotY);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // Only points passed through upper() turn about the hip. Legs and feet use plain coordinates, so
  // leaning never lifts the feet off the ground.
  const Point hip{kCx, 80};
  const double lean = -p.lean;  // leaning back turns the figure anticlockwise
  auto upper = [&](Point q) { return rotate(q, hip, lean); };
  const double bob = p.bob;

  const Point frontFoot{kCx + 5 + p.front.dx, kFootY - p.front.lift};
  const Point backFoot{kCx - 5 + p.back.dx, kFootY - p.back.lift};
  const Hold hold = blasterHold(p);
  const Point grip = upper(hold.grip);
  // The grip has already been turned by the lean, so the barrel's angle needs the same turn to
  // stay fixed to the upper body.
  const Hold held{grip, hold.angle + lean};
  const Point shoulder = upper({kCx + 7, 64 - bob});
  // Measured before the lean: a grip above y = 42 counts as over the head. A fully raised blaster
  // is at 23 and qualifies; half-way up it is at 49.25 and the arm still passes in front.
  const bool pawBehindHead = p.paws == ShmurtaPaws::Blaster && !p.droppedBlaster && hold.grip.y < 42;

  // Behind the body: tail, back foot and leg, back paw.
  tail(cr, upper({kCx - 9, 77 - bob}), p.tailSwing);
  // The hip end rises by only half the bob, so the leg stretches a little while the foot stays
  // put.
  leg(cr, {kCx - 4, 80 - bob * 0.5}, backFoot, kFurDark);
  foot(cr, backFoot.x, backFoot.y, kFurDark);
  // Both paws go up to a blaster held over the head; otherwise the back paw
  // hangs (or flails) beside the body.
  const bool twoHanded = pawBehindHead;
  // This is the blaster's local point (-6.5, -1.5), the rear of its body, turned by the held
  // angle. With the barrel straight up it lies below the front grip.
  const Point rearGrip{grip.x - 6.5 * std::cos(held.angle) + 1.5 * std::sin(held.angle),
                       grip.y - 6.5 * std::sin(held.angle) - 1.5 * std::cos(held.angle)};
  if (!twoHanded) {
    Point backPaw = upper({kCx - 11, 69 - bob});
    if (p.paws == ShmurtaPaws::Flail) backPaw = upper({kCx - 17, 46 - bob});
    inkedLine(cr, upper({kCx - 6, 63 - bob}).x, upper({kCx - 6, 63 - bob}).y, backPaw.x, backPaw.y, 5.5, kFurDark,
              kInkWidth * 0.8);
    paw(cr, backPaw, kFurDark);
  }

  // Body with its cream belly.
  {
    // Moving the centre down by 8 * squash cancels the loss of height, so the belly's bottom stays
    // put: at 0.3 the centre drops 2.4 and the radius shrinks from 16 to 13.6, and 68 + 2.4 + 13.6
    // is still 84.
    const Point c = upper({kCx, 68 - bob + p.squash * 8});
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, lean);
    ellipsePath(cr, 0, 0, 17 * (1 + p.squash), 16 * (1 - 0.5 * p.squash));
    fillLit(cr, kFur, -6, -6, 22);
    ink(cr, kInkWidth);
    ellipsePath(cr, 4, 3, 10 * (1 + p.squash), 9.5 * (1 - 0.5 * p.squash));
    fillLit(cr, kCream, 2, 0, 12);
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  leg(cr, {kCx + 4, 80 - bob * 0.5}, frontFoot, kFur);
  foot(cr, frontFoot.x, frontFoot.y, kFur);

  // The arms reaching up behind the head to a blaster held up high: they
  // start inside the head's outline, so only the paws show over it.
  if (twoHanded) {
    const Point inHead = upper({kCx + 3, 44 - bob});
    inkedLine(cr, inHead.x - 6, inHead.y, rearGrip.x, rearGrip.y, 5.5, kFurDark, kInkWidth * 0.8);
    inkedLine(cr, inHead.x, inHead.y, grip.x - 1, grip.y + 4, 5.5, kFur, kInkWidth * 0.8);
  }
  // A paw flung up in fright shows over the head's front, the face stays clear.
  if (p.paws == ShmurtaPaws::Flail) {
    const Point pw = upper({kCx + 19, 27 - bob});
    inkedLine(cr, shoulder.x - 4, shoulder.y - 8, pw.x, pw.y, 5.5, kFur, kInkWidth * 0.8);
    paw(cr, pw, kFur);
  }

  // Ears and head, tilting about the neck.
  {
    const Point neck = upper({kCx + 2, 60 - bob});
    const Point c = upper({kCx + 3, 46.5 - bob + p.neck});
    cairo_save(cr);
    cairo_translate(cr, neck.x, neck.y);
    // Turning before stepping from the neck to the head's centre makes headTilt swing the head
    // round the neck instead of spinning it in place.
    cairo_rotate(cr, lean + p.headTilt);
    cairo_translate(cr, c.x - neck.x, c.y - neck.y);
    // Negative angles turn the ears anticlockwise, towards the back of a figure facing right. The
    // head is painted after them and covers their roots.
    const double flop = -1.1 * p.earFlop;
    ear(cr, {-7.5, -12}, -0.42 + flop, 0.85, kFurDark);
    ear(cr, {3.5, -13.5}, 0.12 + flop, 0.9, kFur);
    head(cr, p);
    // Painted within the head's frame, so the headgear follows every tilt. The scarf is painted
    // after that frame is closed and gets its position and angle as arguments.
    if (p.mark != 0) paintHeadgear(cr, p.mark, markFlutter(p));
    if (p.halo) {  // level over the head on the picture, however the head lies
      double hx = 0, hy = 0;
      // The head's centre is converted while its transform is still active; after the identity
      // matrix is set, that position could no longer be found.
      cairo_user_to_device(cr, &hx, &hy);
      cairo_save(cr);
      cairo_identity_matrix(cr);
      // The wide ink ring comes first and the narrower gold one on top, leaving (4.2 - 2.2) / 2 =
      // 1 of ink on each side.
      for (const auto& [width, colour] : {std::pair{4.2, kInk}, std::pair{2.2, kGold}}) {
        // Lengths are device units here: the height above the head follows the pose's scale, while
        // the ring's own size follows no scale at all.
        ellipsePath(cr, hx, hy - 17 * p.scale - 5, 8.5, 2.6);
        setColour(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
      }
      cairo_restore(cr);
    }
    cairo_restore(cr);
  }

  if (p.mark != 0) {
    const Point neck = upper({kCx + 2, 59 - bob + p.neck});
    paintScarf(cr, p.mark, neck.x, neck.y, lean, markFlutter(p));
  }

  // Front arm, blaster and paw.
  switch (p.paws) {
    case ShmurtaPaws::Blaster:
      // The arm hangs with an empty paw, and charge and flash have no effect. The blaster itself
      // comes from a separate call to paintDroppedBlaster.
      if (p.droppedBlaster) {
        const Point pw = upper({kCx + 12, 70 - bob});
        inkedLine(cr, shoulder.x, shoulder.y, pw.x, pw.y, 5.5, kFur, kInkWidth * 0.8);
        paw(cr, pw, kFur);
        break;
      }
      // With the blaster overhead this arm was already painted behind the head; drawing it again
      // here would put it across the face.
      if (!pawBehindHead) inkedLine(cr, shoulder.x, shoulder.y, grip.x - 1, grip.y + 4, 5.5, kFur, kInkWidth * 0.8);
      if (twoHanded) paw(cr, rearGrip, kFurDark);
      blaster(cr, held, p.charge, p.flash);
      // The blaster's local point (-1.5, 3), at the top of the handle, turned by the held angle.
      // The paw comes after the blaster so that it closes over the handle.
      paw(cr,
          {grip.x - 1.5 * std::cos(held.angle) - 3 * std::sin(held.angle),
           grip.y + 3 * std::cos(held.angle) - 1.5 * std::sin(held.angle)},
          kFur);
      break;
    case ShmurtaPaws::Flail:  // flung up behind the head, painted before it
      break;
    case ShmurtaPaws::Limp: {
      const Point pw = upper({kCx + 10, 74 - bob});
      inkedLine(cr, shoulder.x, shoulder.y, pw.x, pw.y, 5.5, kFur, kInkWidth * 0.8);
      paw(cr, pw, kFur);
      break;
    }
  }
  cairo_restore(cr);
}

// Uses the caller's transform alone, so no pose's tilt or scale reaches it. With the grip at 83,
// the handle's foot, 8.5 lower, ends at about 91.4, next to the ground line. Zero charge and flash
// skip both light effects.
void paintDroppedBlaster(cairo_t* cr, double gripX) { blaster(cr, Hold{{gripX, 83}, 0.05}, 0, 0); }

}  // namespace assetgen
