// The item icons: weapons and the buttons of the weapon row, the heart of the
// heal burst, the eighteen artifacts, the seven skills and the six statistic
// icons of the side display. Each is a plain sprite (pure black transparent)
// except the heart, whose soft edges are blended as a quad.
#include <array>
#include <cmath>
#include <string>

#include "canvas.h"
#include "figure_ink.h"
#include "icon_painters.h"
#include "paint_kit.h"
#include "painters.h"

namespace assetgen {

namespace {

// Image sizes: every weapon, artifact and skill icon is 32 x 32 (the slots of
// the side display are 32 px apart, aim and pick-up tests use the image size,
// and a dropped artifact must be at least 27 px tall to be walked into again);
// the statistic icons are 16 x 16.
constexpr int kIconSize = 32;
// The painters use fixed pixel coordinates and paintIcons does no scaling of its own, so a row has
// to name the size its painter was drawn for.
constexpr int kStatSize = 16;

// One row of the icon table, holding what paintIcons needs to produce one image. The image id is
// not stored, only noted beside the row, and the file name alone decides where a picture ends up.
// Reordering rows therefore does not change which picture goes into which file.
struct IconFile {
  const char* file;
  int size;
  // Called without a check, so a row must supply a painter. It receives a context with round line
  // joins already set.
  void (*paint)(cairo_t*);
  bool soft = false;  // loaded in mode 4 and blended as a quad; the rest are colour-keyed
};

// File, size and painter of every icon, in the order of their image ids.
constexpr IconFile kIcons[] = {
    {"weapon/1.png", kIconSize, icon::lightGun},           // 900
    {"weapon/2.png", kIconSize, icon::flameThrower},       // 901
    {"weapon/3.png", kIconSize, icon::rocketLauncher},     // 902
    {"weapon/4.png", kIconSize, icon::rapidGun},           // 903
    {"weapon/5.png", kIconSize, icon::waveGun},            // 904
    {"weapon/6.png", kIconSize, icon::risingMissile},      // 905
    {"weapon/7.png", kIconSize, icon::bomb},               // 906
    {"weapon/9.png", kIconSize, icon::missileSalvo},       // 907: file 9 holds the salvo
    {"weapon/8.png", kIconSize, icon::clusterBomb},        // 908: file 8 holds the cluster bomb
    {"weapon/10.png", kIconSize, icon::ray},               // 909
    {"weapon/11.png", kIconSize, icon::blockBuilder},      // 910
    {"weapon/12.png", kIconSize, icon::passTurn},          // 911
    {"weapon/13.png", kIconSize, icon::heal},              // 912
    {"weapon/heart.png", kIconSize, icon::heart, true},    // 913
    {"weapon/17.png", kIconSize, icon::heavyRay},          // 914
    {"weapon/1a.png", kIconSize, icon::flyAgaric},         // 970
    {"weapon/2a.png", kIconSize, icon::magicLamp},         // 971
    {"weapon/3a.png", kIconSize, icon::yellowBlood},       // 972
    {"weapon/4a.png", kIconSize, icon::redBlood},          // 973
    {"weapon/5a.png", kIconSize, icon::fishPotion},        // 974
    {"weapon/6a.png", kIconSize, icon::purse},             // 975
    {"weapon/7a.png", kIconSize, icon::blueBlood},         // 976
    {"weapon/8a.png", kIconSize, icon::carrot},            // 977
    {"weapon/9a.png", kIconSize, icon::swampToad},         // 978
    {"weapon/10a.png", kIconSize, icon::ferretSword},      // 979
    {"weapon/11a.png", kIconSize, icon::ammunitionBox},    // 980
    {"weapon/12a.png", kIconSize, icon::apple},            // 981
    {"weapon/13a.png", kIconSize, icon::rottenFish},       // 982
    {"weapon/14a.png", kIconSize, icon::foxDropping},      // 983
    {"weapon/15a.png", kIconSize, icon::seaCrown},         // 984
    {"weapon/16a.png", kIconSize, icon::ancientArmour},    // 985
    {"weapon/17a.png", kIconSize, icon::boots},            // 986
    {"weapon/18a.png", kIconSize, icon::leatherShield},    // 987
    {"weapon/nav1.png", kIconSize, icon::artOfWar},        // 1100
    {"weapon/nav2.png", kIconSize, icon::artOfDefence},    // 1101
    {"weapon/nav3.png", kIconSize, icon::banker},          // 1102
    {"weapon/nav4.png", kIconSize, icon::logistics},       // 1103
    {"weapon/nav5.png", kIconSize, icon::firstAid},        // 1104
    {"weapon/nav6.png", kIconSize, icon::catAgility},      // 1105
    {"weapon/nav7.png", kIconSize, icon::training},        // 1106
    {"weapon/1i.png", kStatSize, icon::statArmour},        // 1500
    {"weapon/2i.png", kStatSize, icon::statRegeneration},  // 1501
    {"weapon/3i.png", kStatSize, icon::statAttack},        // 1502
    {"weapon/4i.png", kStatSize, icon::statJump},          // 1503
    {"weapon/5i.png", kStatSize, icon::statWalking},       // 1504
    {"weapon/6i.png", kStatSize, icon::statAccuracy},      // 1505
};

}  // namespace

void paintIcons() {
  // Each icon gets a canvas of its own, so line widths, caps and colours that a painter leaves set
  // cannot carry over into the next icon. waveGun, for one, sets round caps and never resets them.
  for (const IconFile& f : kIcons) {
    Canvas canvas(f.size, f.size);
    // Set once for the whole picture, because the painters below stroke angular shapes without
    // choosing a join themselves.
    cairo_set_line_join(canvas.cr(), CAIRO_LINE_JOIN_ROUND);
    f.paint(canvas.cr());
    // A colour-keyed sprite has no half-transparent pixels, so it looks the
    // same however it is drawn; the heart keeps its soft edge for the quad.
    if (f.soft)
      savePng(canvas, f.file);
    else
      paint::saveKeyed(canvas, f.file);
  }
}

namespace icon {

using namespace figure;

namespace {
constexpr double kW = 1.3;  // outline width of the 32-px icons
constexpr Rgb kSteel = rgb8(150, 160, 175);
constexpr Rgb kGunmetal = rgb8(85, 95, 115);
// The same numbers as kGold in icon_skills.cpp, but a separate constant: changing one leaves the
// other as it was.
constexpr Rgb kGoldIcon = rgb8(255, 200, 50);

// A pistol body pointing right, the base of several guns.
void gunBody(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  // The corner radius follows the height, so a body 9 high gets corners of 3.6. The highlight runs
  // from x + 2 to x + w - 3, which needs w above 5 to keep its direction.
  roundedRectPath(cr, x, y, w, h, h * 0.4);
  fillVertical(cr, lighter(c, 0.45), darker(c, 0.3), y, y + h);
  ink(cr, kW);
  line(cr, x + 2, y + 1.6, x + w - 3, y + 1.6, 1.0, lighter(c, 0.75));
}

// (x, y) is the top left corner. The foot is shifted left, from x - 2.5 to x + 4, so the grip
// leans back from a gun pointing right. The guns paint it before their body, which overlaps its
// top edge by a pixel or two and hides the join.
void grip(cairo_t* cr, double x, double y, Rgb c) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + 6, y);
  cairo_line_to(cr, x + 4, y + 10);
  cairo_line_to(cr, x - 2.5, y + 10);
  cairo_close_path(cr);
  shape(cr, c, kW);
}

// Burns from a root at (x, y) towards +x, with the tip at x + length; callers that need it to
// point down rotate by M_PI / 2 first. The height sets the control points, not the real extent:
// the curve bulges to only about 0.65 of it, so height 8 gives roughly 5.2 on each side.
void flame(cairo_t* cr, double x, double y, double length, double height) {
  cairo_move_to(cr, x, y - height * 0.3);
  cairo_curve_to(cr, x + length * 0.4, y - height, x + length * 0.8, y - height * 0.5, x + length, y);
  cairo_curve_to(cr, x + length * 0.8, y + height * 0.5, x + length * 0.4, y + height, x, y + height * 0.3);
  cairo_close_path(cr);
  fillFlat(cr, rgb8(255, 120, 30));
  ink(cr, kW);
  // The hot core repeats the outline at 0.7 of the length and half the height. It has no outline,
  // so its path is dropped by hand at the end instead of staying current for the next shape.
  cairo_move_to(cr, x, y - height * 0.15);
  cairo_curve_to(cr, x + length * 0.3, y - height * 0.5, x + length * 0.55, y - height * 0.25, x + length * 0.7, y);
  cairo_curve_to(cr, x + length * 0.55, y + height * 0.25, x + length * 0.3, y + height * 0.5, x, y + height * 0.15);
  cairo_close_path(cr);
  fillFlat(cr, rgb8(255, 230, 90));
  cairo_new_path(cr);
}

// Stands upright with the nose at (cx, top) and the tail at top + h. The fins stick out by 0.45 w
// on each side, so the whole is 1.9 w wide: a missile of width 9 takes 17.1 pixels. Callers rotate
// the context for another direction.
void missile(cairo_t* cr, double cx, double top, double w, double h, Rgb body, Rgb nose) {
  const double r = w / 2;
  // Fins.
  cairo_move_to(cr, cx - r, top + h * 0.62);
  cairo_line_to(cr, cx - r - w * 0.45, top + h);
  cairo_line_to(cr, cx + r + w * 0.45, top + h);
  cairo_line_to(cr, cx + r, top + h * 0.62);
  cairo_close_path(cr);
  shape(cr, nose, kW * 0.9);
  // Body and nose cone.
  cairo_move_to(cr, cx - r, top + h * 0.93);
  cairo_line_to(cr, cx - r, top + h * 0.3);
  cairo_curve_to(cr, cx - r, top + h * 0.1, cx, top, cx, top);
  cairo_curve_to(cr, cx, top, cx + r, top + h * 0.1, cx + r, top + h * 0.3);
  cairo_line_to(cr, cx + r, top + h * 0.93);
  cairo_close_path(cr);
  // The light has to run across the body from left to right, so the gradient is built here along
  // x. It lies in the coordinates of the missile and turns with it when the caller has rotated the
  // context.
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, 0, cx + r, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, lighter(body, 0.5).r, lighter(body, 0.5).g, lighter(body, 0.5).b);
  cairo_pattern_add_color_stop_rgb(g, 1, darker(body, 0.3).r, darker(body, 0.3).g, darker(body, 0.3).b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so ours can be released here;
  // without this the pattern would leak on each call.
  cairo_pattern_destroy(g);
  ink(cr, kW * 0.9);
  // Nose cone in colour.
  cairo_move_to(cr, cx - r + 0.5, top + h * 0.3);
  cairo_curve_to(cr, cx - r, top + h * 0.1, cx, top, cx, top);
  cairo_curve_to(cr, cx, top, cx + r, top + h * 0.1, cx + r - 0.5, top + h * 0.3);
  cairo_close_path(cr);
  fillFlat(cr, nose);
  ink(cr, kW * 0.9);
}

// Light and gloss are placed as fractions of r, so the big bomb (r = 11) and the bomblets (r =
// 3.8) are lit alike from the upper left. The outline stays kW at either size.
void bombBall(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  ellipsePath(cr, cx, cy, r, r);
  fillLit(cr, c, cx - r * 0.4, cy - r * 0.4, r * 1.5);
  ink(cr, kW);
  gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.25, 0.8);
}

// The rays and the white centre scale with r, but the outline does not, so small sparks look
// heavier. The centre is left without ink and its path is dropped.
void spark(cairo_t* cr, double cx, double cy, double r) {
  starPath(cr, cx, cy, r, r * 0.4, 6, 0.1);
  fillFlat(cr, rgb8(255, 220, 60));
  ink(cr, kW * 0.7);
  ellipsePath(cr, cx, cy, r * 0.3, r * 0.3);
  fillFlat(cr, kWhite);
  cairo_new_path(cr);
}

// A horizontal band from x0 to x1 that fades out at cy - h and cy + h and is pure white along cy.
// With cy = 14 and h = 4.5 the colour is near full strength from 12.2 to 15.8. The left end is a
// hard cut, so the guns are painted afterwards to cover it.
void beam(cairo_t* cr, double x0, double x1, double cy, double h, Rgb c) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - h, 0, cy + h);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.3, c.r, c.g, c.b, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.0);
  cairo_rectangle(cr, x0, cy - h, x1 - x0, 2 * h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}
}  // namespace

void lightGun(cairo_t* cr) {
  grip(cr, 9, 17, rgb8(60, 80, 110));
  cairo_move_to(cr, 6, 11);
  cairo_line_to(cr, 4, 5);
  cairo_line_to(cr, 11, 6);
  cairo_line_to(cr, 13, 11);
  cairo_close_path(cr);
  shape(cr, rgb8(235, 70, 70), kW);
  // Painted over the grip and the red fin, whose lower edge at y = 11 disappears under the body
  // starting at 10. The barrel and the muzzle then each overlap the part before by one pixel, so
  // no gap shows between them.
  gunBody(cr, 3, 10, 20, 9, rgb8(70, 190, 210));
  roundedRectPath(cr, 22, 12, 6, 5, 1);
  fillVertical(cr, rgb8(235, 240, 245), kSteel, 12, 17);
  ink(cr, kW);
  roundedRectPath(cr, 27, 10.5, 3, 8, 1);
  shape(cr, kGoldIcon, kW);
  ellipsePath(cr, 12, 14.5, 3, 2.4);
  fillFlat(cr, rgb8(200, 255, 250));
  ink(cr, kW * 0.7);
  spark(cr, 29, 5, 3.5);
}

void flameThrower(cairo_t* cr) {
  // Fuel tank.
  roundedRectPath(cr, 2, 6, 10, 22, 4.5);
  fillLit(cr, rgb8(220, 50, 40), 5, 10, 16);
  ink(cr, kW);
  line(cr, 2.5, 14, 11.5, 14, 1.2, rgb8(120, 20, 20));
  gloss(cr, 5, 11, 1.5, 3.5, 0.8);
  roundedRectPath(cr, 5, 3, 4, 4, 1);
  shape(cr, kSteel, kW);
  // Pipe and nozzle.
  roundedRectPath(cr, 11, 15, 9, 5, 1.5);
  fillVertical(cr, lighter(kSteel, 0.4), darker(kSteel, 0.3), 15, 20);
  ink(cr, kW);
  cairo_move_to(cr, 19, 14);
  cairo_line_to(cr, 23, 13);
  cairo_line_to(cr, 23, 22);
  cairo_line_to(cr, 19, 21);
  cairo_close_path(cr);
  shape(cr, kGunmetal, kW);
  // The root sits on the nozzle mouth at x = 23, and 17.5 is halfway between its corners at 13 and
  // 22. The tip ends at 31.5, just inside the square.
  flame(cr, 23, 17.5, 8.5, 8);
}

void rocketLauncher(cairo_t* cr) {
  // A rocket peeking out of the tube.
  cairo_save(cr);
  // The quarter turn maps local up to screen right, so the nose at local y = -15 lands at x = 31
  // and the tail at x = 18. The tube painted later reaches x = 23 and covers the rear of the
  // rocket. The lit left side of the missile becomes its top.
  cairo_translate(cr, 16, 15.5);
  cairo_rotate(cr, M_PI / 2);
  missile(cr, 0, -15, 7, 13, rgb8(235, 235, 240), rgb8(230, 50, 50));
  cairo_restore(cr);
  grip(cr, 9, 19, rgb8(70, 60, 40));
  roundedRectPath(cr, 2, 10, 21, 11, 2.5);
  fillVertical(cr, rgb8(150, 190, 90), rgb8(70, 100, 40), 10, 21);
  ink(cr, kW);
  for (double x : {7.0, 17.0}) line(cr, x, 10.8, x, 20.2, 1.6, rgb8(240, 200, 60));
  roundedRectPath(cr, 9, 6, 6, 4, 1);
  shape(cr, kGunmetal, kW);
  ellipsePath(cr, 2.5, 15.5, 1.8, 5.2);
  shape(cr, rgb8(60, 80, 40), kW);
}

void rapidGun(cairo_t* cr) {
  // Belt of cartridges.
  for (int i = 0; i < 4; ++i) {
    // Cartridges are 3 wide but only 2.6 apart, so each overlaps the one before, while the 2 pixel
    // drop makes the belt hang to the right. The body painted later hides the top of the first
    // one.
    const double x = 5 + i * 2.6, y = 22 + i * 2;
    roundedRectPath(cr, x, y, 3, 6, 1.2);
    fillFlat(cr, kGoldIcon);
    ink(cr, kW * 0.7);
  }
  // Three barrels.
  for (int i = 0; i < 3; ++i) {
    // Barrels of height 4 at a pitch of 4.2 start at y = 8.5, 12.7 and 16.9. Their left ends at x
    // = 13 vanish under the body, which reaches 15, and the band at x = 24 spans the three of
    // them.
    const double y = 8.5 + i * 4.2;
    roundedRectPath(cr, 13, y, 17, 4, 1.5);
    fillVertical(cr, rgb8(230, 235, 240), kSteel, y, y + 4);
    ink(cr, kW * 0.9);
  }
  roundedRectPath(cr, 24, 7.5, 3, 15, 1);
  shape(cr, kGunmetal, kW);
  roundedRectPath(cr, 2, 6, 13, 17, 3);
  fillVertical(cr, rgb8(120, 130, 150), rgb8(60, 65, 85), 6, 23);
  ink(cr, kW);
  ellipsePath(cr, 8.5, 14.5, 3, 3);
  shape(cr, rgb8(235, 70, 70), kW);
}

void waveGun(cairo_t* cr) {
  grip(cr, 7, 18, rgb8(80, 40, 100));
  gunBody(cr, 2, 10, 15, 10, rgb8(160, 90, 210));
  // Emitter dish.
  cairo_move_to(cr, 16, 11.5);
  cairo_curve_to(cr, 20, 8, 21, 8, 21, 7);
  cairo_line_to(cr, 21, 23);
  cairo_curve_to(cr, 21, 22, 20, 22, 16, 18.5);
  cairo_close_path(cr);
  shape(cr, kGoldIcon, kW);
  // Waves rolling out.
  for (int k = 0; k < 3; ++k) {
    const double y0 = 9 + k * 6;
    // Starting with a move makes each wave a separate piece of one common path. The two strokes
    // below then ink the three waves before colouring them, so the ink of one wave cannot cover
    // the colour of another. Adding k shifts the phase by one radian per wave, so they do not run
    // in step.
    for (int i = 0; i <= 20; ++i) {
      const double x = 21 + i * 0.5, y = y0 + 2 * std::sin(i * 0.7 + k);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
  }
  setColour(cr, kInk);
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(90, 240, 255));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

void risingMissile(cairo_t* cr) {
  cairo_save(cr);
  // Turned to point down, the flame runs from y = 26 to 31.5. The missile comes second and ends at
  // 26.5, covering the root of the flame.
  cairo_translate(cr, 16, 26);
  cairo_rotate(cr, M_PI / 2);
  flame(cr, 0, 0, 5.5, 5);
  cairo_restore(cr);
  missile(cr, 16, 1.5, 9, 25, rgb8(240, 240, 245), rgb8(230, 50, 50));
  ellipsePath(cr, 16, 13, 2.2, 2.2);
  fillFlat(cr, rgb8(90, 200, 255));
  ink(cr, kW * 0.8);
}

void bomb(cairo_t* cr) {
  bombBall(cr, 14.5, 19, 11, rgb8(70, 80, 110));
  roundedRectPath(cr, 17, 6, 7, 5, 1.2);
  shape(cr, kSteel, kW);
  cairo_move_to(cr, 22, 7);
  cairo_curve_to(cr, 24, 3, 26, 4, 26.5, 5.5);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 2.4);
  // Keeping the path lets the same fuse be stroked twice, ink first and then a narrower cord,
  // which leaves 0.65 of ink on each side. The spark is painted last to hide the open end.
  cairo_stroke_preserve(cr);
  setColour(cr, rgb8(230, 200, 150));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  spark(cr, 27, 5, 4.5);
}

void missileSalvo(cairo_t* cr) {
  const double xs[4] = {5, 12.3, 19.6, 27};
  const double tops[4] = {7, 2, 4, 9};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // The flame starts 18.5 below the nose while the missile is 19 long, so the tail overlaps it
    // by half a pixel. For the lowest missile the flame ends at 9 + 18.5 + 4 = 31.5, so little
    // room is left for larger values in tops.
    cairo_translate(cr, xs[i], tops[i] + 18.5);
    cairo_rotate(cr, M_PI / 2);
    flame(cr, 0, 0, 4, 3.4);
    cairo_restore(cr);
    missile(cr, xs[i], tops[i], 4.6, 19, rgb8(240, 240, 245), rgb8(240, 140, 30));
  }
}

void clusterBomb(cairo_t* cr) {
  bombBall(cr, 13, 12.5, 10, rgb8(110, 70, 140));
  // Seams of the case that splits into bomblets.
  cairo_move_to(cr, 3.5, 12.5);
  cairo_curve_to(cr, 8, 15, 18, 15, 22.5, 12.5);
  cairo_move_to(cr, 13, 2.5);
  cairo_curve_to(cr, 10, 8, 10, 17, 13, 22.5);
  setColour(cr, kInk, 0.75);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  for (const auto& b :
       {std::array<double, 2>{6, 26.5}, std::array<double, 2>{16, 27.5}, std::array<double, 2>{26.5, 22}}) {
    bombBall(cr, b[0], b[1], 3.8, rgb8(110, 70, 140));
  }
  spark(cr, 26, 7, 4);
}

void ray(cairo_t* cr) {
  // The beam goes first because its cut end at x = 17 has to lie under the body, which reaches 19
  // at the same centre height of 14.
  beam(cr, 17, 32, 14, 4.5, rgb8(255, 60, 120));
  grip(cr, 6, 17, rgb8(60, 60, 80));
  cairo_move_to(cr, 2, 11);
  cairo_line_to(cr, 15, 10);
  cairo_line_to(cr, 19, 12.5);
  cairo_line_to(cr, 19, 15.5);
  cairo_line_to(cr, 15, 18);
  cairo_line_to(cr, 2, 17.5);
  cairo_close_path(cr);
  fillVertical(cr, rgb8(250, 250, 255), rgb8(160, 165, 190), 10, 18);
  ink(cr, kW);
  for (double x : {6.0, 9.0, 12.0}) line(cr, x, 11, x, 17, 1.1, rgb8(255, 60, 120));
  ellipsePath(cr, 19, 14, 1.8, 2.6);
  shape(cr, rgb8(255, 120, 170), kW * 0.8);
}

void heavyRay(cairo_t* cr) {
  // The beam is as tall as the emitter ring, 8 on either side of y = 15. The ring covers x = 16.6
  // to 23.4 and so hides both the start of the beam and the right edge of the body at 20.
  beam(cr, 19, 32, 15, 8, rgb8(255, 170, 30));
  grip(cr, 7, 21, rgb8(60, 40, 30));
  roundedRectPath(cr, 1, 8, 19, 14, 4);
  fillVertical(cr, rgb8(255, 150, 60), rgb8(170, 60, 20), 8, 22);
  ink(cr, kW);
  for (double x : {6.0, 10.0}) line(cr, x, 9, x, 21, 1.4, rgb8(120, 40, 20));
  // Ring of the emitter.
  ellipsePath(cr, 20, 15, 3.4, 8);
  shape(cr, kGoldIcon, kW);
  ellipsePath(cr, 20.5, 15, 1.6, 4.5);
  fillFlat(cr, rgb8(255, 255, 210));
  ink(cr, kW * 0.7);
  gloss(cr, 8, 11, 5, 1.6, 0.7);
}

void blockBuilder(cairo_t* cr) {
  // A brick in three-quarter view.
  cairo_move_to(cr, 2, 13);
  cairo_line_to(cr, 8, 8);
  cairo_line_to(cr, 28, 8);
  cairo_line_to(cr, 22, 13);
  cairo_close_path(cr);
  fillFlat(cr, rgb8(245, 140, 90));
  ink(cr, kW);
  // The side shares its edges with the top face and the front, so the corner points (22, 13) and
  // (28, 8) appear in more than one face and must be moved together. The different shades,
  // lightest on top and darkest here, give the brick its depth.
  cairo_move_to(cr, 22, 13);
  cairo_line_to(cr, 28, 8);
  cairo_line_to(cr, 28, 24);
  cairo_line_to(cr, 22, 29);
  cairo_close_path(cr);
  fillFlat(cr, rgb8(160, 60, 40));
  ink(cr, kW);
  cairo_rectangle(cr, 2, 13, 20, 16);
  fillVertical(cr, rgb8(225, 95, 60), rgb8(180, 60, 40), 13, 29);
  ink(cr, kW);
  setColour(cr, rgb8(240, 215, 190));
  cairo_set_line_width(cr, 1.1);
  // The joints form one path and are stroked together. They stop 0.7 short of the outer edges to
  // stay clear of the outline, and the upright at x = 12 lies midway between those at 7 and 17 to
  // give the staggered bond.
  cairo_move_to(cr, 2.7, 21);
  cairo_line_to(cr, 21.3, 21);
  cairo_move_to(cr, 12, 13.7);
  cairo_line_to(cr, 12, 20.5);
  cairo_move_to(cr, 7, 21.5);
  cairo_line_to(cr, 7, 28.3);
  cairo_move_to(cr, 17, 21.5);
  cairo_line_to(cr, 17, 28.3);
  cairo_stroke(cr);
  // The plus badge.
  ellipsePath(cr, 24.5, 7.5, 7, 7);
  shape(cr, rgb8(60, 200, 80), kW);
  line(cr, 24.5, 3.5, 24.5, 11.5, 2.6, kWhite);
  line(cr, 20.5, 7.5, 28.5, 7.5, 2.6, kWhite);
}

void passTurn(cairo_t* cr) {
  ellipsePath(cr, 16, 16, 14.5, 14.5);
  fillLit(cr, rgb8(60, 130, 230), 11, 10, 20);
  ink(cr, kW);
  ellipsePath(cr, 16, 16, 11.5, 11.5);
  setColour(cr, lighter(rgb8(60, 130, 230), 0.5), 0.8);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // "Next": a play triangle against a bar.
  cairo_move_to(cr, 10, 9);
  cairo_line_to(cr, 20, 16);
  cairo_line_to(cr, 10, 23);
  cairo_close_path(cr);
  fillFlat(cr, kWhite);
  ink(cr, kW);
  roundedRectPath(cr, 20.5, 9, 3.5, 14, 1);
  fillFlat(cr, kWhite);
  ink(cr, kW);
  gloss(cr, 11, 8, 5, 2.5, 0.6);
}

void heal(cairo_t* cr) {
  // A round potion flask of green tonic with a white cross.
  roundedRectPath(cr, 12, 2, 8, 5, 1.5);
  shape(cr, rgb8(190, 130, 80), kW);
  cairo_move_to(cr, 12.5, 6);
  cairo_line_to(cr, 19.5, 6);
  cairo_line_to(cr, 19.5, 10);
  cairo_curve_to(cr, 27, 12, 30, 17, 29, 22);
  cairo_curve_to(cr, 28, 28, 22, 31, 16, 31);
  cairo_curve_to(cr, 10, 31, 4, 28, 3, 22);
  cairo_curve_to(cr, 2, 17, 5, 12, 12.5, 10);
  cairo_close_path(cr);
  fillFlat(cr, rgb8(225, 245, 250));
  ink(cr, kW);
  cairo_save(cr);
  // The flask outline is built a second time because the first path was used up by the fill and
  // ink, and here it becomes the clip. The two copies must stay identical, or the tonic would no
  // longer fit the glass.
  cairo_move_to(cr, 12.5, 6);
  cairo_line_to(cr, 19.5, 6);
  cairo_line_to(cr, 19.5, 10);
  cairo_curve_to(cr, 27, 12, 30, 17, 29, 22);
  cairo_curve_to(cr, 28, 28, 22, 31, 16, 31);
  cairo_curve_to(cr, 10, 31, 4, 28, 3, 22);
  cairo_curve_to(cr, 2, 17, 5, 12, 12.5, 10);
  cairo_close_path(cr);
  cairo_clip(cr);
  // A plain rectangle is enough, as the clip trims it to the flask. Its top at 14 is the level of
  // the tonic, and the pale glass stays visible above.
  cairo_rectangle(cr, 0, 14, 32, 18);
  fillVertical(cr, rgb8(110, 235, 100), rgb8(30, 150, 50), 14, 31);
  // The restore lifts the clip but would not remove the rectangle from the current path, so that
  // is cleared separately.
  cairo_new_path(cr);
  cairo_restore(cr);
  // Both ink bars come before both white ones; outlining the bars one at a time would run ink
  // through the middle of the cross. The margin is (5.6 - 3.2) / 2 = 1.2 pixels.
  line(cr, 16, 16.5, 16, 26.5, 5.6, kInk);
  line(cr, 11, 21.5, 21, 21.5, 5.6, kInk);
  line(cr, 16, 16.5, 16, 26.5, 3.2, kWhite);
  line(cr, 11, 21.5, 21, 21.5, 3.2, kWhite);
  gloss(cr, 8.5, 16, 1.8, 3.5, 0.85);
}

void heart(cairo_t* cr) {
  // The same curve as heartPath in icon_skills.cpp at scale 1 about (16, 16): its point (-14, -5)
  // is (2, 11) here. The numbers are written out separately, so a new shape has to be entered in
  // both places to keep the hearts alike.
  cairo_move_to(cr, 16, 29);
  cairo_curve_to(cr, 9, 23, 2, 18, 2, 11);
  cairo_curve_to(cr, 2, 5.5, 6, 3, 9.5, 3);
  cairo_curve_to(cr, 12.5, 3, 15, 5, 16, 8);
  cairo_curve_to(cr, 17, 5, 19.5, 3, 22.5, 3);
  cairo_curve_to(cr, 26, 3, 30, 5.5, 30, 11);
  cairo_curve_to(cr, 30, 18, 23, 23, 16, 29);
  cairo_close_path(cr);
  fillLit(cr, rgb8(235, 40, 70), 10, 8, 24);
  ink(cr, kW * 1.1);
  gloss(cr, 9, 9, 3.5, 2.5, 0.9);
}

}  // namespace icon

}  // namespace assetgen
