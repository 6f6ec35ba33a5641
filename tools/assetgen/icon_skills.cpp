// The seven skills, each a picture on a round medal of its own colour, and the
// six small statistic icons (armour, regeneration, attack, jump, walking,
// accuracy).
#include <array>
#include <cmath>

#include "figure_ink.h"
#include "icon_painters.h"

namespace assetgen::icon {

using namespace figure;

namespace {

// Outline width of the 32-pixel skill pictures. Finer strokes are derived from it, so the inner
// line of the medal is 1.3 * 0.8 = 1.04 wide.
constexpr double kW = 1.3;
constexpr double kSmallW = 1.0;  // outline of the 16-px statistic icons
constexpr Rgb kGold = rgb8(255, 200, 50);
constexpr Rgb kSilver = rgb8(215, 222, 235);

// The medal every skill sits on: a coloured disc with a golden rim.
void medal(cairo_t* cr, Rgb c) {
  // The outer disc spans 1 to 31, leaving a pixel on each side for the outer half of its outline.
  // The inner disc is painted over it, so 15 - 12.2 = 2.8 pixels of gold stay visible as the rim.
  // The medal has to come before the picture, as it covers most of the square.
  ellipsePath(cr, 16, 16, 15, 15);
  fillLit(cr, kGold, 11, 10, 22);
  ink(cr, kW);
  ellipsePath(cr, 16, 16, 12.2, 12.2);
  fillLit(cr, c, 12, 11, 18);
  ink(cr, kW * 0.8);
}

// Draws in a frame where the sword lies along +x and (cx, cy) is the origin, so angle 0 points
// right and -M_PI / 4 points up and to the right. The parts are fractions of length: with 26 the
// blade runs from -5.2 to 13 and the grip from -12.48 to -5.98, with the guard bridging the join.
void sword(cairo_t* cr, double cx, double cy, double angle, double length, double w) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -length * 0.2, -w);
  cairo_line_to(cr, length * 0.42, -w);
  cairo_line_to(cr, length * 0.5, 0);
  cairo_line_to(cr, length * 0.42, w);
  cairo_line_to(cr, -length * 0.2, w);
  cairo_close_path(cr);
  fillVertical(cr, rgb8(250, 252, 255), rgb8(150, 160, 180), -w, w);
  ink(cr, w * 0.75);
  roundedRectPath(cr, -length * 0.24, -w * 2.6, w * 1.6, w * 5.2, w * 0.6);
  shape(cr, kGold, w * 0.75);
  roundedRectPath(cr, -length * 0.48, -w * 0.9, length * 0.25, w * 1.8, w * 0.6);
  shape(cr, rgb8(120, 70, 40), w * 0.75);
  cairo_restore(cr);
}

// The scale also acts on strokes, so the outline is divided by s to cancel it: at s = 0.6 a width
// of 1 becomes 1.67 and lands as 1 pixel again. This is why s must not be zero.
void kiteShield(cairo_t* cr, double cx, double cy, double s, Rgb face, double w) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  cairo_move_to(cr, -10, -11);
  cairo_curve_to(cr, -4, -9, 4, -9, 10, -11);
  cairo_curve_to(cr, 11, 0, 7, 8, 0, 12);
  cairo_curve_to(cr, -7, 8, -11, 0, -10, -11);
  cairo_close_path(cr);
  fillLit(cr, kSilver, -4, -6, 16);
  ink(cr, w / s);
  cairo_move_to(cr, -7.2, -8);
  cairo_curve_to(cr, -3, -6.8, 3, -6.8, 7.2, -8);
  cairo_curve_to(cr, 8, 0, 5, 6, 0, 9);
  cairo_curve_to(cr, -5, 6, -8, 0, -7.2, -8);
  cairo_close_path(cr);
  fillLit(cr, face, -3, -4, 12);
  // The face gets no outline, and cairo_restore does not reset the path, so it is dropped here.
  // Left in place, it could join whatever the caller draws next.
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Only builds the path; the caller fills and inks it. Cairo stores points already transformed and
// keeps the path across cairo_restore, so the heart stays scaled while the later stroke does not,
// and no division by s is needed as in kiteShield.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  cairo_move_to(cr, 0, 13);
  cairo_curve_to(cr, -7, 7, -14, 2, -14, -5);
  cairo_curve_to(cr, -14, -10.5, -10, -13, -6.5, -13);
  cairo_curve_to(cr, -3.5, -13, -1, -11, 0, -8);
  cairo_curve_to(cr, 1, -11, 3.5, -13, 6.5, -13);
  cairo_curve_to(cr, 10, -13, 14, -10.5, 14, -5);
  cairo_curve_to(cr, 14, 2, 7, 7, 0, 13);
  cairo_close_path(cr);
  cairo_restore(cr);
}

}  // namespace

void artOfWar(cairo_t* cr) {
  medal(cr, rgb8(210, 50, 50));
  // The swords share one centre and differ by a quarter turn, so they cross there with the second
  // on top. Their tips reach 26 * 0.5 = 13 from the centre, just onto the rim that begins at 12.2.
  sword(cr, 16, 16, -M_PI / 4, 26, 1.8);
  sword(cr, 16, 16, -3 * M_PI / 4, 26, 1.8);
}

void artOfDefence(cairo_t* cr) {
  medal(cr, rgb8(60, 110, 220));
  kiteShield(cr, 16, 16.5, 0.95, rgb8(40, 80, 200), kW);
  line(cr, 16, 9.5, 16, 23, 2, kGold);
  line(cr, 10.5, 13, 21.5, 13, 2, kGold);
}

void banker(cairo_t* cr) {
  medal(cr, rgb8(50, 160, 80));
  for (int i = 0; i < 4; ++i) {
    // The stack grows upwards through y = 22, 19, 16 and 13. A coin is 4.8 high but sits only 3
    // above the last, so it must be painted later to hide the back edge of the one below.
    const double y = 22 - i * 3;
    ellipsePath(cr, 12.5, y, 6, 2.4);
    fillVertical(cr, lighter(kGold, 0.2), darker(kGold, 0.25), y - 2.4, y + 2.4);
    ink(cr, kW * 0.8);
  }
  ellipsePath(cr, 21, 17, 5.5, 5.5);
  fillLit(cr, kGold, 19, 15, 8);
  ink(cr, kW);
  cairo_move_to(cr, 21, 13.5);
  cairo_line_to(cr, 21, 20.5);
  setColour(cr, darker(kGold, 0.45));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

void logistics(cairo_t* cr) {
  medal(cr, rgb8(40, 170, 180));
  // Speed lines behind a rolling cart wheel.
  for (int i = 0; i < 3; ++i) line(cr, 4.5, 11 + i * 5, 9, 11 + i * 5, 1.6, kWhite);
  ellipsePath(cr, 18, 16, 9, 9);
  fillFlat(cr, rgb8(160, 100, 50));
  ink(cr, kW);
  ellipsePath(cr, 18, 16, 6.5, 6.5);
  setColour(cr, rgb8(120, 70, 35));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    // The spokes are 60 degrees apart, and the 0.3 radian start keeps them off the horizontal and
    // vertical. They end at radius 7, within the dark ring (5.9 to 7.1), and the hub painted
    // afterwards hides where they meet.
    const double a = 0.3 + i * M_PI / 3;
    line(cr, 18, 16, 18 + 7 * std::cos(a), 16 + 7 * std::sin(a), 1.5, rgb8(230, 180, 110));
  }
  ellipsePath(cr, 18, 16, 2.2, 2.2);
  shape(cr, rgb8(200, 200, 210), kW * 0.8);
}

void firstAid(cairo_t* cr) {
  medal(cr, rgb8(240, 240, 245));
  // Two crossed sticking plasters.
  for (double a : {-M_PI / 4, M_PI / 4}) {
    // Saving and restoring around each plaster keeps the two angles from adding up and leaves the
    // red cross after the loop upright.
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, a);
    roundedRectPath(cr, -11, -3.6, 22, 7.2, 3.6);
    fillVertical(cr, rgb8(255, 220, 180), rgb8(225, 170, 130), -3.6, 3.6);
    ink(cr, kW);
    roundedRectPath(cr, -3.5, -2.6, 7, 5.2, 1);
    fillFlat(cr, rgb8(255, 245, 235));
    ink(cr, kW * 0.6);
    cairo_restore(cr);
  }
  line(cr, 16, 13.5, 16, 18.5, 1.6, rgb8(230, 40, 40));
  line(cr, 13.5, 16, 18.5, 16, 1.6, rgb8(230, 40, 40));
}

void catAgility(cairo_t* cr) {
  medal(cr, rgb8(150, 80, 200));
  const Rgb pad = rgb8(255, 170, 190);
  cairo_move_to(cr, 16, 15.5);
  cairo_curve_to(cr, 22, 15.5, 24, 21, 22, 23.5);
  cairo_curve_to(cr, 20, 25.5, 18, 24, 16, 24);
  cairo_curve_to(cr, 14, 24, 12, 25.5, 10, 23.5);
  cairo_curve_to(cr, 8, 21, 10, 15.5, 16, 15.5);
  cairo_close_path(cr);
  fillLit(cr, pad, 14, 18, 8);
  ink(cr, kW);
  for (const auto& t : {std::array<double, 2>{8.5, 13}, std::array<double, 2>{13, 9}, std::array<double, 2>{19, 9},
                        std::array<double, 2>{23.5, 13}}) {
    // The toes mirror each other about x = 16: 8.5 pairs with 23.5, and 13 with 19.
    ellipsePath(cr, t[0], t[1], 2.6, 3.2);
    fillLit(cr, pad, t[0] - 0.8, t[1] - 1, 4);
    ink(cr, kW);
  }
}

void training(cairo_t* cr) {
  medal(cr, rgb8(250, 150, 40));
  // A target with an arrow in the bull's eye.
  const Rgb ring[3] = {rgb8(240, 50, 50), kWhite, rgb8(240, 50, 50)};
  for (int i = 0; i < 3; ++i) {
    // Radii 9.5, 6.4 and 3.3, largest first, since a bigger disc painted later would cover the
    // smaller ones.
    ellipsePath(cr, 15, 17, 9.5 - i * 3.1, 9.5 - i * 3.1);
    fillFlat(cr, ring[i]);
    ink(cr, kW * 0.8);
  }
  // The wide ink line serves as the outline of the shaft: the brown one on top leaves (2.8 - 1.3)
  // / 2 = 0.75 showing on each side.
  line(cr, 15, 17, 25, 7, 2.8, kInk);
  line(cr, 15, 17, 25, 7, 1.3, rgb8(160, 100, 50));
  cairo_move_to(cr, 22.5, 6.5);
  cairo_line_to(cr, 27, 4);
  cairo_line_to(cr, 26, 8);
  cairo_line_to(cr, 24.5, 9.5);
  cairo_close_path(cr);
  shape(cr, rgb8(60, 200, 90), kW * 0.8);
}

// The shield is 23 units tall, so at 0.6 it covers 13.8 pixels, from y = 1.4 to 15.2.
void statArmour(cairo_t* cr) { kiteShield(cr, 8, 8, 0.6, rgb8(60, 110, 220), kSmallW); }

void statRegeneration(cairo_t* cr) {
  heartPath(cr, 8, 8.3, 0.52);
  fillLit(cr, rgb8(230, 40, 60), 5, 5, 10);
  ink(cr, kSmallW);
  line(cr, 8, 4.8, 8, 10, 1.6, kWhite);
  line(cr, 5.4, 7.4, 10.6, 7.4, 1.6, kWhite);
}

void statAttack(cairo_t* cr) { sword(cr, 8.3, 7.7, -M_PI / 4, 18, 1.9); }

void statJump(cairo_t* cr) {
  // An upward arrow over a spring.
  cairo_move_to(cr, 8, 0.8);
  cairo_line_to(cr, 14, 7);
  cairo_line_to(cr, 10.3, 7);
  cairo_line_to(cr, 10.3, 11);
  cairo_line_to(cr, 5.7, 11);
  cairo_line_to(cr, 5.7, 7);
  cairo_line_to(cr, 2, 7);
  cairo_close_path(cr);
  fillLit(cr, rgb8(70, 210, 80), 6, 4, 9);
  ink(cr, kSmallW);
  cairo_move_to(cr, 3, 12.2);
  // Even steps go down to 15 and odd ones back up to 12.2: (4, 15), (6, 12.2) and so on to (14,
  // 12.2).
  for (int i = 0; i < 6; ++i) cairo_line_to(cr, 4 + i * 2, i % 2 == 0 ? 15 : 12.2);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(200, 205, 220));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void statWalking(cairo_t* cr) {
  cairo_move_to(cr, 3, 1.5);
  cairo_line_to(cr, 9, 1.5);
  cairo_line_to(cr, 9, 8.5);
  cairo_curve_to(cr, 12, 9, 15, 10, 15, 12.5);
  cairo_line_to(cr, 15, 14.5);
  cairo_line_to(cr, 2, 14.5);
  cairo_close_path(cr);
  shape(cr, rgb8(190, 120, 60), kSmallW);
  line(cr, 2.5, 13.8, 14.5, 13.8, 1.4, rgb8(90, 60, 40));
  // Speed marks.
  line(cr, 11.5, 3, 14.5, 3, 1.2, rgb8(40, 170, 230));
  line(cr, 12, 6, 15, 6, 1.2, rgb8(40, 170, 230));
}

void statAccuracy(cairo_t* cr) {
  ellipsePath(cr, 8, 8, 6.3, 6.3);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(240, 60, 60));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The arms stop at 5 and resume at 11, which leaves a gap of 6 pixels around the centre for the
  // dot.
  for (const auto& l : {std::array<double, 4>{8, 0.5, 8, 5}, std::array<double, 4>{8, 11, 8, 15.5},
                        std::array<double, 4>{0.5, 8, 5, 8}, std::array<double, 4>{11, 8, 15.5, 8}}) {
    line(cr, l[0], l[1], l[2], l[3], 2.6, kInk);
    line(cr, l[0], l[1], l[2], l[3], 1.2, rgb8(240, 60, 60));
  }
  ellipsePath(cr, 8, 8, 1.6, 1.6);
  fillFlat(cr, rgb8(240, 60, 60));
  ink(cr, 0.7);
}

}  // namespace assetgen::icon
