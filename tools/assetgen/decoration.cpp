// Scenery pieces: plants, rocks, signs, lights, furniture of the levels. They
// have no behaviour; each picture is sized so that, placed on the 48-px grid
// with its drawing offset, it stands on the floor of its cell (or hangs from
// the ceiling above it).
#include <algorithm>
#include <cmath>

#include "paint_kit.h"
#include "world_art.h"

namespace assetgen::paint {

namespace {
using namespace palette;

// Only appends a separate sub-path; nothing shows until the caller strokes. That lets several
// lines share one stroke, as the tombstone's cross and the window's bars do, but a caller that
// forgets to stroke leaves them to join the next shape's path.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// An inked stroke: a thick ink line under a thinner coloured one.
template <typename PathFn>
void inkedStroke(cairo_t* cr, PathFn path, Colour c, double width) {
  // The path callback runs twice, once for the ink and once for the colour, so it must build the
  // same path both times. Take random values before the lambda, as paintTulips does with its stem
  // top, never inside it. The ink is 2.2 px wider than the colour, so 1.1 px of it shows on each
  // side: a stem of width 2.0 lies on a 4.2 px ink line.
  path();
  strokeColour(cr, kInk, width + 2.2);
  path();
  strokeColour(cr, c, width);
}

// A clump of leaves: overlapping lit circles with one ink outline around all.
void leafClump(cairo_t* cr, Rng& rng, const double (*blobs)[3], int count, Colour leaf) {
  // The order of the three passes matters. The ring is stroked round all circles first, then the
  // fills cover its inner half and every piece that runs across a neighbour, so about 1.5 px of
  // ink is left round the clump as a whole. Filling and inking circle by circle would leave
  // outlines inside the foliage.
  for (int i = 0; i < count; ++i) {
    // Without a new sub-path cairo_arc draws a straight line from the end of the previous circle
    // to the start of this one, and the stroke below would ink those lines.
    cairo_new_sub_path(cr);
    cairo_arc(cr, blobs[i][0], blobs[i][1], blobs[i][2], 0, 2 * M_PI);
  }
  strokeColour(cr, kInk, 3.0);  // the outer ink ring shows only at the outline
  // Later blobs cover earlier ones, so the order of the caller's table decides which leaves look
  // nearest. The highlights wait for a loop of their own so that no fill can hide them.
  for (int i = 0; i < count; ++i) {
    const double x = blobs[i][0], y = blobs[i][1], r = blobs[i][2];
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // The light centre is moved up and to the left, the side the light comes from in most of these
    // pictures. For r = 10 it lies 3.5 px left of and 4.5 px above the middle.
    setRadial(cr, x - r * 0.35, y - r * 0.45, r * 1.25, lighter(leaf, 0.3), darker(leaf, 0.25));
    cairo_fill(cr);
  }
  for (int i = 0; i < count; ++i) {
    const double x = blobs[i][0], y = blobs[i][1], r = blobs[i][2];
    // With y pointing down, angles grow clockwise: pi is left and 1.5 pi is the top. The arc from
    // 1.1 pi to 1.6 pi is therefore a glint on the upper left.
    cairo_arc(cr, x - r * 0.2, y - r * 0.3, r * 0.6, M_PI * 1.1, M_PI * 1.6);
    strokeColour(cr, withAlpha(lighter(leaf, 0.6), 0.7), 1.3);
  }
  (void)rng;
}

// Builds the upper half of a rough ellipse standing on the line bottom - 0.5. Here rx is half the
// width, while ry is the full height, because the factors 2 and 0.5 in the y term cancel. Each
// rock takes eight values from rng, so adding a rock changes every later shape drawn from the same
// generator.
void rockShape(cairo_t* cr, Rng& rng, double cx, double bottom, double rx, double ry, Colour c) {
  const int n = 9;
  cairo_new_sub_path(cr);
  for (int i = 0; i <= n; ++i) {
    // The angle runs from pi to 2 pi, where the sine is negative, so the points go from the left
    // foot over the top to the right foot.
    const double a = M_PI + i * M_PI / n;
    // Both end points keep the exact radius, which makes the base level and exactly 2 * rx wide.
    // Only the eight points between them are roughened.
    const double r = (i == 0 || i == n) ? 1.0 : rng.uniform(0.85, 1.05);
    cairo_line_to(cr, cx + rx * r * std::cos(a), bottom + ry * 2 * r * std::sin(a) * 0.5 - 0.5);
  }
  cairo_close_path(cr);
  setLinear(cr, cx - rx, bottom - ry, cx + rx, bottom, lighter(c, 0.35), darker(c, 0.3));
  fillInk(cr, 1.6);
  // An open stroke along the upper left shoulder. Its points are fractions of rx and ry, so it
  // follows the size of the rock but not its random corners.
  cairo_move_to(cr, cx - rx * 0.55, bottom - ry * 0.55);
  cairo_curve_to(cr, cx - rx * 0.3, bottom - ry * 0.9, cx, bottom - ry * 0.95, cx + rx * 0.15, bottom - ry * 0.85);
  strokeColour(cr, withAlpha(kWhite, 0.45), 1.4);
}

// The base is 2 * half wide, and tips may lean up to 5 px past x0 or x1. Callers usually paint
// grass last so that it hides the flat feet of whatever stands behind it.
void grassBlades(cairo_t* cr, Rng& rng, double x0, double x1, double bottom, double height, int count, Colour c,
                 double half = 2) {
  for (int i = 0; i < count; ++i) {
    // Each blade starts from the middle of its own slot, which keeps the row even before the
    // jitter. With x0 = 4, x1 = 44 and count = 8 the slots are 5 px wide and the first blade
    // stands at 6.5, give or take 1.5.
    const double x = x0 + (x1 - x0) * (i + 0.5) / count + rng.uniform(-1.5, 1.5);
    // A blade takes three values from rng in a fixed order: shift, height, lean. Its height lies
    // between 60 and 100 percent of the one asked for, so height is an upper limit.
    const double hgt = height * rng.uniform(0.6, 1.0), lean = rng.uniform(-5, 5);
    cairo_move_to(cr, x - half, bottom);
    cairo_curve_to(cr, x - half * 0.5, bottom - hgt * 0.5, x + lean * 0.5, bottom - hgt * 0.8, x + lean, bottom - hgt);
    cairo_curve_to(cr, x + lean * 0.4, bottom - hgt * 0.7, x + half * 0.75, bottom - hgt * 0.4, x + half, bottom);
    cairo_close_path(cr);
    // The gradient spans this blade's own height, so short blades also run from a light tip to a
    // dark root.
    setLinear(cr, 0, bottom - hgt, 0, bottom, lighter(c, 0.35), darker(c, 0.2));
    fillInk(cr, 1.0);
  }
}

void flowerHead(cairo_t* cr, double x, double y, Colour petal) {
  // The petals sit 72 degrees apart on a circle of radius 2.4. Neighbouring centres are about 2.8
  // px apart and each petal is 3.8 px wide, so they overlap, and the centre painted afterwards
  // covers the point where they meet. The whole head reaches 4.3 px from (x, y).
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    cairo_arc(cr, x + 2.4 * std::cos(a), y + 2.4 * std::sin(a), 1.9, 0, 2 * M_PI);
    setColour(cr, petal);
    fillInk(cr, 0.8);
  }
  cairo_arc(cr, x, y, 1.5, 0, 2 * M_PI);
  // Petals strong in both red and blue, such as white ones, get a gold centre; others get an
  // orange one.
  setColour(cr, petal.r > 0.9 && petal.b > 0.8 ? kGold : hex(0xff8a3a));
  fillInk(cr, 0.6);
}

// Leaves a closed path for the caller to paint. The two sides use different control points, so the
// flame is not symmetrical. The curve at the foot only comes within 0.05 * h of bottom: a flame 20
// px tall ends 1 px above it.
void flameShape(cairo_t* cr, double cx, double bottom, double w, double h) {
  cairo_move_to(cr, cx, bottom - h);
  cairo_curve_to(cr, cx + w * 0.2, bottom - h * 0.6, cx + w * 0.55, bottom - h * 0.45, cx + w * 0.5, bottom - h * 0.2);
  cairo_curve_to(cr, cx + w * 0.45, bottom, cx - w * 0.45, bottom, cx - w * 0.5, bottom - h * 0.2);
  cairo_curve_to(cr, cx - w * 0.55, bottom - h * 0.5, cx - w * 0.1, bottom - h * 0.55, cx, bottom - h);
  cairo_close_path(cr);
}

void flame(cairo_t* cr, double cx, double bottom, double w, double h) {
  flameShape(cr, cx, bottom, w, h);
  setLinear(cr, 0, bottom - h, 0, bottom, hex(0xffd23a), hex(0xff5a1a));
  // The path has to survive the fill, because the outline below strokes the same shape.
  cairo_fill_preserve(cr);
  strokeColour(cr, hex(0xa02a10), 1.2);
  // The pale core is a smaller flame raised by 1 px, so that a rim of the outer colours stays
  // visible below it. For the torch's 14 x 20 flame the core is 7 x 11.
  flameShape(cr, cx, bottom - 1, w * 0.5, h * 0.55);
  setColour(cr, hex(0xfff6c0));
  cairo_fill(cr);
}

// --- plants ------------------------------------------------------------------
void paintVine(cairo_t* cr, int w, int h, int) {
  Rng rng(5);
  auto stem = [&] {
    cairo_move_to(cr, w / 2.0, 0);
    cairo_curve_to(cr, 2, h * 0.3, w - 2, h * 0.6, w / 2.0 - 2, h - 4);
  };
  inkedStroke(cr, stem, kGrassDark, 2.0);
  for (int i = 0; i < 7; ++i) {
    // Leaves alternate 5 px left and right of the middle, not of the curved stem. On the 24 px
    // canvas they reach from about 1.8 to 22.2, so a wider leaf or more jitter would be cut at the
    // edge. The last one sits at y = 42.2, just above the stem's end at 44.
    const double y = 5 + i * 6.2, x = w / 2.0 + ((i % 2) ? 5 : -5) + rng.uniform(-1, 1);
    ellipsePath(cr, x, y, 4.2, 2.8);
    setLinear(cr, 0, y - 3, 0, y + 3, lighter(kLeaf, 0.35), darker(kLeaf, 0.15));
    fillInk(cr, 1.0);
  }
}

void paintBush(cairo_t* cr, int w, int h, int berries) {
  Rng rng(31 + berries);
  // The width picks the shape and the last argument picks the berries. The x positions are literal
  // and fit the two widths in the table, 48 and 96; another width would need its own set of blobs.
  if (w > 60) {
    const double blobs[][3] = {{18, h - 14.0, 13}, {36, h - 22.0, 16}, {58, h - 24.0, 17},
                               {78, h - 15.0, 13}, {48, h - 12.0, 12}, {28, h - 10.0, 9}};
    leafClump(cr, rng, blobs, 6, hex(0x3fae4a));
  } else {
    const double blobs[][3] = {{15, h - 11.0, 10}, {27, h - 17.0, 12}, {36, h - 10.0, 9}, {24, h - 8.0, 8}};
    leafClump(cr, rng, blobs, 4, hex(0x4cb848));
  }
  // Any non-zero value gives the same nine berries. The number otherwise only changes the seed, so
  // 1 and 2 differ in where the berries lie.
  if (berries) {
    for (int i = 0; i < 9; ++i) {
      const double x = rng.uniform(12, w - 12.0), y = rng.uniform(h - 34.0, h - 8.0);
      cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
      setColour(cr, kRed);
      fillInk(cr, 0.8);
      cairo_arc(cr, x - 0.7, y - 0.7, 0.7, 0, 2 * M_PI);
      setColour(cr, kWhite);
      cairo_fill(cr);
    }
  }
}

void paintMushrooms(cairo_t* cr, int, int h, int) {
  const double caps[][3] = {{16, 18, 11}, {33, 14, 8}, {26, 9, 6}};  // x, stem height, cap radius
  // The rows are painted in table order, so the small mushroom at x = 26 stands in front of the
  // two larger ones.
  for (const auto& m : caps) {
    const double x = m[0], stemTop = h - m[1];
    roundedRect(cr, x - m[2] * 0.35, stemTop, m[2] * 0.7, m[1], 2);
    setLinear(cr, x - 4, 0, x + 4, 0, kWhite, hex(0xd8cdb8));
    fillInk(cr, 1.3);
    // The cap's edge lies 1 px below the top of the stem, which hides the join. Its curve rises
    // about 0.8 of the cap radius: for the largest, radius 11 on a stem top at y = 30, the crown
    // is near y = 21.
    cairo_move_to(cr, x - m[2], stemTop + 1);
    cairo_curve_to(cr, x - m[2], stemTop - m[2] * 1.1, x + m[2], stemTop - m[2] * 1.1, x + m[2], stemTop + 1);
    cairo_close_path(cr);
    setRadial(cr, x - m[2] * 0.3, stemTop - m[2] * 0.6, m[2] * 1.4, hex(0xff6a5a), hex(0xb81c24));
    fillInk(cr, 1.5);
    for (int d = 0; d < 3; ++d) {
      // The middle spot sits higher than the outer two, following the dome. For a cap of radius 8
      // the spots are at -4, 0 and +4 px across and 2.4, 4.4 and 2.4 px up.
      cairo_arc(cr, x - m[2] * 0.5 + d * m[2] * 0.5, stemTop - m[2] * (d == 1 ? 0.55 : 0.3), m[2] * 0.16, 0, 2 * M_PI);
      setColour(cr, kWhite);
      cairo_fill(cr);
    }
  }
  Rng rng(35);
  grassBlades(cr, rng, 4, 44, h, 9, 8, kGrass);
}

void paintTulips(cairo_t* cr, int, int h, int) {
  Rng rng(41);
  const Colour colours[] = {kRed, kPink, kGold, hex(0xb57aff), kRed};
  for (int i = 0; i < 5; ++i) {
    // Odd flowers stand 7 px taller than even ones, beyond what the random part of up to 4 px can
    // cancel. On the 48 px canvas even tops fall between 24 and 28, odd ones between 17 and 21.
    const double x = 6 + i * 9, top = h - 20 - (i % 2) * 7 - rng.uniform(0, 4);
    auto stem = [&] {
      cairo_move_to(cr, x, h);
      // The stem ends at top + 4, inside the bud, whose lowest point is about top + 5.3. The bud
      // must therefore be painted after the stem to hide its end.
      cairo_curve_to(cr, x - 1, h - 8, x + 1, top + 8, x, top + 4);
    };
    inkedStroke(cr, stem, kGrassDark, 1.4);
    ellipsePath(cr, x + 3, h - 8, 3, 1.6);
    setColour(cr, kLeaf);
    fillInk(cr, 0.8);
    // The rim is a zigzag of three points with two notches 2.5 px deep; one curve back to the
    // start closes the cup.
    cairo_move_to(cr, x - 4, top);
    cairo_line_to(cr, x - 2, top + 2.5);
    cairo_line_to(cr, x, top - 0.5);
    cairo_line_to(cr, x + 2, top + 2.5);
    cairo_line_to(cr, x + 4, top);
    cairo_curve_to(cr, x + 4.5, top + 7, x - 4.5, top + 7, x - 4, top);
    cairo_close_path(cr);
    setLinear(cr, 0, top, 0, top + 7, lighter(colours[i], 0.3), darker(colours[i], 0.2));
    fillInk(cr, 1.1);
  }
  grassBlades(cr, rng, 2, 46, h, 8, 9, kGrass);
}

void paintGrassTuft(cairo_t* cr, int, int h, int) {
  Rng rng(43);
  // Tall, wide blades make the back layer, and the shorter, lighter ones are painted in front of
  // them. The flowers come last at fixed places, so they do not follow any blade's random lean.
  grassBlades(cr, rng, 4, 44, h, 24, 8, kGrass, 3.6);
  grassBlades(cr, rng, 9, 39, h, 15, 6, lighter(kGrass, 0.25), 3.2);
  flowerHead(cr, 17, h - 20.0, kWhite);
  flowerHead(cr, 32, h - 15.0, kGold);
}

void paintFern(cairo_t* cr, int w, int h, int) {
  for (int f = 0; f < 5; ++f) {
    // With y pointing down, -pi / 2 is straight up, and the five fronds fan out from it in steps
    // of 0.45 radians. The middle frond is 34 px long, the others 27. On the 48 px canvas the
    // leftmost tip lands near (2.9, 29.2).
    const double angle = -M_PI / 2 + (f - 2) * 0.45, len = f == 2 ? 34 : 27;
    const double ex = w / 2.0 + len * std::cos(angle), ey = h - 2 + len * std::sin(angle);
    auto stem = [&] {
      cairo_move_to(cr, w / 2.0, h - 1);
      cairo_curve_to(cr, w / 2.0 + (ex - w / 2.0) * 0.3, h - 14, ex - (ex - w / 2.0) * 0.2, ey - 2, ex, ey);
    };
    inkedStroke(cr, stem, kGrassDark, 1.4);
    // Running from 1 to 6 out of 7 keeps leaflets off both the root and the tip of the frond.
    for (int l = 1; l < 7; ++l) {
      const double t = l / 7.0;
      // Leaflets are spaced along the straight line from root to tip, while the stem is a curve,
      // so the bend of the stem has to stay small for them to look attached.
      const double px = w / 2.0 + (ex - w / 2.0) * t, py = h - 1 + (ey - h + 1) * t;
      for (int side : {-1, 1}) {
        // The angle la only moves the leaflet's centre to one side of the stem; it does not turn
        // the ellipse. Leaflets shrink towards the tip, with ll going from about 5.5 at the first
        // pair to 2.9 at the last.
        const double la = angle + side * 1.1, ll = 6 * (1 - t * 0.6);
        ellipsePath(cr, px + ll * 0.5 * std::cos(la), py + ll * 0.5 * std::sin(la), ll * 0.55, 1.9);
        setColour(cr, lighter(kLeaf, 0.1 + 0.2 * t));
        fillInk(cr, 0.7);
      }
    }
  }
}

void paintSunflower(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0, cy = 14;
  auto stem = [&] {
    cairo_move_to(cr, cx, h);
    // The stem runs right up to the centre of the flower, so the petals and disc must be painted
    // after it.
    cairo_curve_to(cr, cx - 3, h - 20, cx + 3, cy + 20, cx, cy);
  };
  inkedStroke(cr, stem, kGrassDark, 2.6);
  for (int side : {-1, 1}) {
    // The leaves are staggered: the left one joins the stem at h - 28, the right one at h - 16.
    const double y = h - 22 + side * 6;
    cairo_move_to(cr, cx, y);
    cairo_curve_to(cr, cx + side * 6, y - 8, cx + side * 14, y - 6, cx + side * 16, y - 2);
    cairo_curve_to(cr, cx + side * 10, y + 2, cx + side * 4, y + 2, cx, y);
    setLinear(cr, 0, y - 8, 0, y + 2, lighter(kLeaf, 0.3), kLeaf);
    fillInk(cr, 1.1);
  }
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    // The rotation applies only while the path is built. Cairo keeps the points already
    // transformed, so after the restore the petal stays turned, and the transform does not pile up
    // from one petal to the next.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    // Each petal spans 4 to 14 px from the centre. The disc of radius 6 covers the inner ends, and
    // with cy = 14 the top petal just reaches the upper edge of the canvas, so longer petals need
    // a lower centre.
    ellipsePath(cr, 9, 0, 5, 2.6);
    cairo_restore(cr);
    setColour(cr, i % 2 ? kGold : lighter(kGold, 0.2));
    fillInk(cr, 0.9);
  }
  cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
  setRadial(cr, cx - 2, cy - 2, 8, hex(0xa0602a), hex(0x4a2410));
  fillInk(cr, 1.2);
}

void paintCattails(cairo_t* cr, int, int h, int) {
  Rng rng(61);
  grassBlades(cr, rng, 6, 42, h, 34, 8, hex(0x6ab83a));
  for (int i = 0; i < 3; ++i) {
    const double x = 13 + i * 11, top = 6 + (i % 2) * 8;
    inkedStroke(
        cr, [&] { line(cr, x, h, x + (i - 1) * 1.5, top); }, hex(0x7a9a3a), 1.4);
    // The head is centred on the leaning stem by the same (i - 1) * 1.5 shift as the stem's tip;
    // change both together. It starts 3 px below the tip, so a bit of bare stem shows above it.
    roundedRect(cr, x + (i - 1) * 1.5 - 3, top + 3, 6, 14, 3);
    setLinear(cr, x - 3, 0, x + 3, 0, hex(0xb07a4a), hex(0x6a3a1a));
    fillInk(cr, 1.1);
  }
}

// --- trees ---------------------------------------------------------------------
void trunk(cairo_t* cr, double cx, double top, double bottom, double halfW, Colour bark) {
  // The first control point lies straight below the top corner, so the sides drop upright before
  // they flare. The foot is 8 px wider on each side: halfW = 7 gives 14 px at the top and 30 px at
  // the ground.
  cairo_move_to(cr, cx - halfW, top);
  cairo_curve_to(cr, cx - halfW, bottom - 14, cx - halfW - 6, bottom - 3, cx - halfW - 8, bottom);
  cairo_line_to(cr, cx + halfW + 8, bottom);
  cairo_curve_to(cr, cx + halfW + 6, bottom - 3, cx + halfW, bottom - 14, cx + halfW, top);
  cairo_close_path(cr);
  setLinear(cr, cx - halfW, 0, cx + halfW, 0, lighter(bark, 0.2), darker(bark, 0.3));
  fillInk(cr, 1.8);
}

void paintLeafyTree(cairo_t* cr, int w, int h, int) {
  Rng rng(50);
  // Trunk and branch come before the crown, which hides the cut top of the trunk at y = 40 and the
  // far end of the branch at (72, 44).
  trunk(cr, w / 2.0, 40, h - 1, 7, hex(0x8a5a34));
  inkedStroke(
      cr,
      [&] {
        cairo_move_to(cr, w / 2.0 + 3, 62);
        cairo_curve_to(cr, w / 2.0 + 12, 56, w / 2.0 + 18, 52, w / 2.0 + 24, 44);
      },
      hex(0x7a4a28), 3.0);
  // These coordinates are absolute and belong to the 96 x 96 canvas; they do not follow w or h.
  const double blobs[][3] = {{28, 38, 18}, {48, 26, 22}, {70, 38, 18}, {40, 46, 15},
                             {60, 48, 15}, {48, 14, 14}, {22, 52, 11}, {77, 52, 10}};
  leafClump(cr, rng, blobs, 8, hex(0x3fae48));
  for (int i = 0; i < 6; ++i) {
    const double x = rng.uniform(20, 76), y = rng.uniform(14, 52);
    cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
    setColour(cr, hex(0xff5a4a));
    fillInk(cr, 0.9);
  }
}

void paintPine(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0;
  roundedRect(cr, cx - 4.5, h - 22, 9, 21, 2);
  setLinear(cr, cx - 4, 0, cx + 4, 0, hex(0x9a6a3a), hex(0x5a341a));
  fillInk(cr, 1.5);
  for (int tier = 0; tier < 4; ++tier) {
    // Each tier starts above the hem of the one before, by 10, 12 and 14 px, so no gap opens
    // between them. The half widths are 12, 18.5, 25 and 31.5; the last spans 0.5 to 63.5 on the
    // 64 px canvas, leaving no room for a wider tier.
    const double top = 3 + tier * 17, bottom = 30 + tier * 19, half = 12 + tier * 6.5;
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + half * 0.4, top + 10, cx + half * 0.8, bottom - 8, cx + half, bottom);
    cairo_curve_to(cr, cx + half * 0.5, bottom - 3, cx + half * 0.2, bottom + 2, cx, bottom - 2);
    cairo_curve_to(cr, cx - half * 0.2, bottom + 2, cx - half * 0.5, bottom - 3, cx - half, bottom);
    cairo_curve_to(cr, cx - half * 0.8, bottom - 8, cx - half * 0.4, top + 10, cx, top);
    cairo_close_path(cr);
    setLinear(cr, cx - half, top, cx + half, bottom, hex(0x5ccf6a), hex(0x1f7a48));
    fillInk(cr, 1.6);
  }
  // Snow on the tips.
  cairo_move_to(cr, cx - 4, 11);
  cairo_curve_to(cr, cx - 2, 5, cx + 2, 5, cx + 4, 11);
  cairo_curve_to(cr, cx + 1, 9, cx - 1, 10, cx - 4, 11);
  setColour(cr, kWhite);
  cairo_fill(cr);
}

void paintBirch(cairo_t* cr, int w, int h, int) {
  Rng rng(78);
  const double cx = w / 2.0;
  cairo_move_to(cr, cx - 4, 34);
  cairo_line_to(cr, cx - 5, h - 1);
  cairo_line_to(cr, cx + 5, h - 1);
  cairo_line_to(cr, cx + 4, 34);
  cairo_close_path(cr);
  setLinear(cr, cx - 5, 0, cx + 5, 0, kWhite, hex(0xc8c4bc));
  fillInk(cr, 1.5);
  for (int i = 0; i < 8; ++i) {
    // The marks are 7 px apart with 2 px of play, so they can never swap places, and the last
    // stays at or above y = 91. Across the trunk they stay within 4 px of its middle, its half
    // width at the narrow top end.
    const double y = 40 + i * 7 + rng.uniform(-2, 2);
    line(cr, cx - 4 + rng.uniform(0, 3), y, cx + rng.uniform(0, 3), y + 0.5);
    strokeColour(cr, kInk, 1.5);
  }
  // The crown is painted over the trunk and hides its flat top at y = 34; the blob at (30, 38)
  // covers that edge.
  const double blobs[][3] = {{20, 28, 13}, {36, 20, 15}, {46, 32, 12}, {30, 38, 11}, {32, 8, 9}};
  leafClump(cr, rng, blobs, 5, hex(0x9ad040));
}

// --- rocks and earth -----------------------------------------------------------
void paintBoulder(cairo_t* cr, int w, int h, int) {
  Rng rng(114);
  // The small rock overlaps the right side of the large one and so must follow it. The grass then
  // covers the level bases of both.
  rockShape(cr, rng, w / 2.0, h - 1, 20, 30, hex(0x9a98a8));
  rockShape(cr, rng, 37, h - 1, 9, 12, hex(0x8a8898));
  grassBlades(cr, rng, 2, 16, h, 10, 4, kGrass);
  grassBlades(cr, rng, 30, 46, h, 8, 4, kGrass);
}

void paintPebbles(cairo_t* cr, int, int h, int) {
  Rng rng(104);
  const double stones[][3] = {{8, 6, 5}, {20, 8, 7}, {33, 5, 4}, {41, 7, 6}, {27, 4, 3}};
  // The third column is half the stone's height, as it is doubled here. The tallest, 7, becomes
  // 14, and with the roughening its top comes to about y = 2 on the 18 px canvas, close to the
  // most that fits.
  for (const auto& s : stones) rockShape(cr, rng, s[0], h - 1, s[1], s[2] * 2, hex(0xa8a4b4));
  grassBlades(cr, rng, 0, 48, h, 7, 6, kGrass);
}

void paintRockPile(cairo_t* cr, int w, int h, int) {
  Rng rng(202);
  // The tall rock goes first as the backdrop for the smaller ones. Its crest depends on the random
  // values and lies roughly 59 to 72 px above its base, whereas the tuft on top is planted at a
  // fixed h - 66. Changing the seed, or drawing from rng before this line, can leave that tuft
  // floating or sunk, so check the picture afterwards.
  rockShape(cr, rng, 36, h - 1, 30, 70, hex(0x8f8ca6));
  rockShape(cr, rng, 66, h - 1, 24, 44, hex(0x9e9ab0));
  rockShape(cr, rng, 16, h - 1, 14, 22, hex(0xa6a2b4));
  rockShape(cr, rng, 84, h - 1, 10, 14, hex(0x9e9ab0));
  grassBlades(cr, rng, 2, w - 2.0, h, 12, 14, kGrass);
  // A tuft of grass on the top.
  grassBlades(cr, rng, 30, 44, h - 66, 9, 4, kGrass);
}

void paintCrystalCluster(cairo_t* cr, int w, int h, int) {
  const double shards[][4] = {
      {24, 34, 6, 0}, {14, 22, 5, -0.35}, {34, 24, 5, 0.35}, {8, 14, 4, -0.7}, {40, 15, 4, 0.6}};
  // A row holds the foot's x, the length, the half width and the turn in radians, positive leaning
  // right. Each shard is drawn upright with its foot at the origin and turned about that point.
  for (const auto& s : shards) {
    cairo_save(cr);
    cairo_translate(cr, s[0], h - 3);
    cairo_rotate(cr, s[3]);
    cairo_move_to(cr, -s[2], 0);
    // The shoulder lies one half width below the tip, which gives every shard a 45 degree point.
    // The middle one, length 34 and half width 6, has its shoulders at -28.
    cairo_line_to(cr, -s[2], -s[1] + s[2]);
    cairo_line_to(cr, 0, -s[1]);
    cairo_line_to(cr, s[2], -s[1] + s[2]);
    cairo_line_to(cr, s[2], 0);
    cairo_close_path(cr);
    // The gradient is set and used while the shard's rotation is in force, so the light and dark
    // sides turn with the shard.
    setLinear(cr, -s[2], 0, s[2], 0, hex(0xe0b0ff), hex(0x7a2ad0));
    fillInk(cr, 1.4);
    line(cr, 0, -s[1] + 1, 0, -1);
    strokeColour(cr, withAlpha(kWhite, 0.6), 1.0);
    cairo_restore(cr);
  }
  // The stone base comes last because it hides the square feet of the shards.
  ellipsePath(cr, w / 2.0, h - 3, 20, 3);
  setColour(cr, hex(0x6a6680));
  fillInk(cr, 1.2);
}

void paintStalactites(cairo_t* cr, int, int, int) {
  const double drops[][3] = {{8, 22, 6}, {20, 36, 8}, {31, 16, 5}, {41, 28, 6}};
  for (const auto& d : drops) {
    // Each row is x, length and half width. The flat upper end lies exactly on y = 0, the canvas
    // edge, so it meets the ceiling above without a gap.
    cairo_move_to(cr, d[0] - d[2], 0);
    cairo_curve_to(cr, d[0] - d[2] * 0.6, d[1] * 0.5, d[0] - 1, d[1] * 0.8, d[0], d[1]);
    cairo_curve_to(cr, d[0] + 1, d[1] * 0.8, d[0] + d[2] * 0.6, d[1] * 0.5, d[0] + d[2], 0);
    cairo_close_path(cr);
    setLinear(cr, d[0] - d[2], 0, d[0] + d[2], 0, hex(0xa8a4bc), hex(0x5a566e));
    fillInk(cr, 1.3);
  }
  // The drop hangs under the longest stalactite, whose tip is at (20, 36); move them together.
  cairo_arc(cr, 20, 40, 1.8, 0, 2 * M_PI);  // a falling drop
  setColour(cr, kFoam);
  fillInk(cr, 0.8);
}

// --- wood and furniture ---------------------------------------------------------
void paintSignpost(cairo_t* cr, int, int h, int) {
  // The post begins at y = 10, behind the board that covers y = 8 to 22, so the board has to be
  // painted second.
  roundedRect(cr, 21, 10, 6, h - 10, 1.5);
  setLinear(cr, 21, 0, 27, 0, kWood, kWoodDark);
  fillInk(cr, 1.4);
  cairo_move_to(cr, 6, 8);
  cairo_line_to(cr, 36, 8);
  cairo_line_to(cr, 44, 15);
  cairo_line_to(cr, 36, 22);
  cairo_line_to(cr, 6, 22);
  cairo_close_path(cr);
  setLinear(cr, 0, 8, 0, 22, lighter(kWood, 0.3), darker(kWood, 0.15));
  fillInk(cr, 1.6);
  // An arrow painted on it.
  cairo_move_to(cr, 11, 15);
  cairo_line_to(cr, 30, 15);
  strokeColour(cr, kInk, 2.4);
  cairo_move_to(cr, 26, 11);
  cairo_line_to(cr, 32, 15);
  cairo_line_to(cr, 26, 19);
  strokeColour(cr, kInk, 2.4);
  Rng rng(107);
  grassBlades(cr, rng, 12, 36, h, 9, 6, kGrass);
}

void paintCrate(cairo_t* cr, int, int h, int) {
  const double top = h - 40;
  cairo_rectangle(cr, 4, top, 40, 39);
  setLinear(cr, 0, top, 0, h, lighter(kWood, 0.2), darker(kWood, 0.2));
  fillInk(cr, 1.8);
  for (double y : {top + 13.0, top + 26.0}) {
    line(cr, 4, y, 44, y);
    strokeColour(cr, withAlpha(kWoodDark, 0.8), 1.0);
  }
  cairo_rectangle(cr, 4, top, 40, 39);
  // This line is centred on the rectangle, so half of the 5 px falls outside it: on the left the
  // frame covers x = 1.5 to 6.5.
  cairo_set_line_width(cr, 5);
  setColour(cr, darker(kWood, 0.15));
  cairo_stroke(cr);
  inkedStroke(
      cr, [&] { line(cr, 8, top + 4, 40, h - 5); }, darker(kWood, 0.1), 4);
  // The two ink lines trace the outer and inner edges of that frame: 4 - 2.5 = 1.5 with width 40 +
  // 5 = 45, and 4 + 2.5 = 6.5 with width 40 - 5 = 35. A new frame width means new numbers in both.
  // They also come after the diagonal board, whose ends they cross.
  cairo_rectangle(cr, 1.5, top - 2.5, 45, 44);
  cairo_rectangle(cr, 6.5, top + 2.5, 35, 34);
  strokeColour(cr, kInk, 1.3);
}

void paintBanner(cairo_t* cr, int w, int h, int) {
  inkedStroke(
      cr, [&] { line(cr, 2, 4, w - 2.0, 4); }, hex(0x9a6a3a), 3);
  cairo_move_to(cr, 5, 6);
  cairo_line_to(cr, w - 5.0, 6);
  cairo_line_to(cr, w - 5.0, h - 3.0);
  // The middle of the lower edge is 10 px higher than its corners, which cuts the swallowtail.
  cairo_line_to(cr, w / 2.0, h - 13.0);
  cairo_line_to(cr, 5, h - 3.0);
  cairo_close_path(cr);
  setLinear3(cr, 5, 0, w - 5.0, 0, darker(hex(0x3a6ae8), 0.15), hex(0x5a8aff), darker(hex(0x3a6ae8), 0.3));
  fillInk(cr, 1.6);
  cairo_rectangle(cr, 5, 10, w - 10.0, 3);
  setColour(cr, kGold);
  cairo_fill(cr);
  starPath(cr, w / 2.0, 28, 8, 3.5, 5, 0);
  setColour(cr, kGold);
  fillInk(cr, 1.1);
}

void paintFlag(cairo_t* cr, int, int h, int) {
  roundedRect(cr, 8, 4, 4, h - 4, 1.5);
  setLinear(cr, 8, 0, 12, 0, hex(0xd8dce6), hex(0x7a8296));
  fillInk(cr, 1.2);
  cairo_arc(cr, 10, 4, 3, 0, 2 * M_PI);
  setColour(cr, kGold);
  fillInk(cr, 1.0);
  cairo_move_to(cr, 12, 8);
  // The lower edge of the cloth repeats this curve 22 px further down, in the opposite direction,
  // so the flag keeps its height along the wave. Reshape one edge and the other needs the same
  // change.
  cairo_curve_to(cr, 22, 4, 30, 12, 44, 8);
  cairo_line_to(cr, 40, 19);
  cairo_line_to(cr, 44, 30);
  cairo_curve_to(cr, 30, 34, 22, 26, 12, 30);
  cairo_close_path(cr);
  setLinear(cr, 12, 0, 44, 0, lighter(kRed, 0.2), darker(kRed, 0.2));
  fillInk(cr, 1.5);
  cairo_arc(cr, 25, 19, 5, 0, 2 * M_PI);
  setColour(cr, kWhite);
  fillInk(cr, 1.0);
  roundedRect(cr, 3, h - 6.0, 14, 6, 2);
  setColour(cr, hex(0x8a8898));
  fillInk(cr, 1.2);
}

void paintStreetLamp(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0;
  roundedRect(cr, cx - 3.5, 26, 7, h - 30.0, 1.5);
  setLinear(cr, cx - 3.5, 0, cx + 3.5, 0, hex(0x6a7a9a), hex(0x2a3450));
  fillInk(cr, 1.3);
  roundedRect(cr, cx - 10, h - 7.0, 20, 7, 2);
  setLinear(cr, 0, h - 7.0, 0, h, hex(0x5a6a8a), hex(0x2a3450));
  fillInk(cr, 1.4);
  // The collar covers the top of the shaft at y = 26 and meets the foot of the lantern glass at y
  // = 24, so it is painted after the one and before the other.
  roundedRect(cr, cx - 6, 24, 12, 4, 1);
  setColour(cr, hex(0x3a4462));
  fillInk(cr, 1.2);
  // Lantern: roof, glass and a finial.
  cairo_arc(cr, cx, 2.5, 2, 0, 2 * M_PI);
  setColour(cr, kGold);
  fillInk(cr, 1.0);
  cairo_move_to(cr, cx - 13, 10);
  cairo_line_to(cr, cx, 3.5);
  cairo_line_to(cr, cx + 13, 10);
  cairo_close_path(cr);
  setLinear(cr, 0, 3, 0, 10, hex(0x5a6a8a), hex(0x2a3450));
  fillInk(cr, 1.4);
  cairo_move_to(cr, cx - 10, 10);
  cairo_line_to(cr, cx + 10, 10);
  cairo_line_to(cr, cx + 7, 24);
  cairo_line_to(cr, cx - 7, 24);
  cairo_close_path(cr);
  setRadial(cr, cx, 16, 12, hex(0xfffbe0), hex(0xffb040));
  fillInk(cr, 1.5);
  line(cr, cx, 10, cx, 24);
  strokeColour(cr, kInk, 1.2);
  line(cr, cx - 6, 12.5, cx - 4.5, 21);
  strokeColour(cr, withAlpha(kWhite, 0.9), 1.2);
}

void paintStump(cairo_t* cr, int w, int h, int) {
  cairo_move_to(cr, 10, 18);
  cairo_line_to(cr, 10, h - 6.0);
  cairo_curve_to(cr, 6, h - 2.0, 3, h - 1.0, 2, h - 1.0);
  cairo_line_to(cr, w - 2.0, h - 1.0);
  cairo_curve_to(cr, w - 4.0, h - 1.0, w - 8.0, h - 3.0, w - 10.0, h - 6.0);
  cairo_line_to(cr, w - 10.0, 18);
  cairo_close_path(cr);
  setLinear(cr, 10, 0, w - 10.0, 0, hex(0xa8703e), hex(0x5e3820));
  fillInk(cr, 1.7);
  for (double x : {17.0, 24.0, 31.0}) {
    line(cr, x, 24, x + 1, h - 6.0);
    strokeColour(cr, withAlpha(kWoodDark, 0.8), 1.0);
  }
  // The cut face is 28 px wide, the same as the trunk between x = 10 and w - 10 on the 48 px
  // canvas. Its radius is a literal, so it would no longer fit if the width changed.
  ellipsePath(cr, w / 2.0, 18, 14, 5.5);
  setColour(cr, hex(0xe8c080));
  fillInk(cr, 1.6);
  for (double r : {3.0, 6.5, 10.0}) {
    // The factor 0.38 flattens the rings about as much as the cut face, 5.5 to 14, so they appear
    // to lie in the same plane.
    ellipsePath(cr, w / 2.0, 18, r, r * 0.38);
    strokeColour(cr, hex(0xb88850), 0.9);
  }
  // A little axe stuck in the top.
  cairo_save(cr);
  cairo_translate(cr, 30, 16);
  // The axe is drawn upright with the foot of its handle at the origin, then turned to the left
  // about that point. The foot stays at (30, 16) on the cut face and the other end comes to about
  // (22, 2).
  cairo_rotate(cr, -0.5);
  roundedRect(cr, -1.5, -16, 3, 16, 1);
  setColour(cr, kWood);
  fillInk(cr, 1.0);
  cairo_move_to(cr, -1.5, -15);
  cairo_line_to(cr, -9, -17);
  cairo_line_to(cr, -9, -8);
  cairo_line_to(cr, -1.5, -10);
  cairo_close_path(cr);
  setLinear(cr, -9, 0, -1, 0, hex(0xe8eef8), hex(0x8a96aa));
  fillInk(cr, 1.1);
  cairo_restore(cr);
}

void logEnd(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  setColour(cr, hex(0xe8c080));
  fillInk(cr, 1.4);
  cairo_arc(cr, x, y, r * 0.55, 0, 2 * M_PI);
  strokeColour(cr, hex(0xb88850), 0.9);
  cairo_arc(cr, x, y, r * 0.2, 0, 2 * M_PI);
  setColour(cr, hex(0xb88850));
  cairo_fill(cr);
}

void paintLogPile(cairo_t* cr, int, int h, int) {
  const double logs[][2] = {{10, h - 8.0},  {24, h - 8.0},  {38, h - 8.0},
                            {17, h - 21.0}, {31, h - 21.0}, {24, h - 34.0}};
  // Rows of three, two and one, each shifted by half the 14 px spacing so that a log rests between
  // two below. The left-to-right order counts: each round end covers the 2 px of bark showing from
  // the log on its left, so only the last log of a row keeps it.
  for (const auto& l : logs) {
    roundedRect(cr, l[0] - 4, l[1] - 7, 10, 14, 3);
    setColour(cr, hex(0x8a5a34));
    fillInk(cr, 1.2);
    logEnd(cr, l[0] - 3, l[1], 7);
  }
}

void paintHollowLog(cairo_t* cr, int w, int h, int) {
  roundedRect(cr, 6, 2, w - 8.0, h - 3.0, 8);
  setLinear(cr, 0, 2, 0, h, hex(0xa8703e), hex(0x5e3820));
  fillInk(cr, 1.6);
  for (double y : {7.0, 12.0}) {
    line(cr, 16, y, w - 6.0, y + 0.5);
    strokeColour(cr, withAlpha(kWoodDark, 0.8), 1.0);
  }
  ellipsePath(cr, 8, h / 2.0, 7, (h - 3) / 2.0);
  setColour(cr, hex(0xe8c080));
  fillInk(cr, 1.5);
  // Both radii are 2.5 px smaller than those of the end face above, leaving a rim of even
  // thickness.
  ellipsePath(cr, 8, h / 2.0, 4.5, (h - 8) / 2.0);
  setColour(cr, hex(0x2a1a14));
  cairo_fill(cr);
  // Two mushrooms on the back.
  for (double x : {30.0, 37.0}) {
    cairo_move_to(cr, x - 4, 4);
    cairo_curve_to(cr, x - 4, -2, x + 4, -2, x + 4, 4);
    cairo_close_path(cr);
    setColour(cr, hex(0xffa040));
    fillInk(cr, 1.0);
  }
}

void paintHayBale(cairo_t* cr, int w, int h, int) {
  Rng rng(66);
  roundedRect(cr, 3, h - 34.0, w - 6.0, 33, 7);
  setLinear(cr, 0, h - 34.0, 0, h, hex(0xffe28a), hex(0xc8962a));
  fillInk(cr, 1.6);
  for (int i = 0; i < 18; ++i) {
    // The margins allow for the strokes' own reach: a straw starts at least 7 px from the side and
    // runs at most 4 px, so it stays on the bale, which begins at x = 3. The two cords are painted
    // later and lie over the straws.
    const double x = rng.uniform(7, w - 7.0), y = rng.uniform(h - 30.0, h - 4.0);
    line(cr, x, y, x + rng.uniform(-4, 4), y + rng.uniform(-2, 2));
    strokeColour(cr, withAlpha(hex(0x9a6a1a), 0.8), 1.0);
  }
  for (double x : {15.0, 33.0}) {
    line(cr, x, h - 34.0, x, h - 1.0);
    strokeColour(cr, hex(0xc83a2a), 2.0);
  }
}

void paintBucket(cairo_t* cr, int w, int h, int) {
  const double top = h - 26;
  // From pi to 2 pi is the upper half of the circle. The handle is painted first so that the
  // bucket and the water cover its ends.
  cairo_arc(cr, w / 2.0, top, 12, M_PI, 2 * M_PI);
  strokeColour(cr, kInk, 2.6);
  cairo_arc(cr, w / 2.0, top, 12, M_PI, 2 * M_PI);
  strokeColour(cr, hex(0xa8b2c2), 1.2);
  cairo_move_to(cr, 11, top);
  cairo_line_to(cr, 15, h - 1.0);
  cairo_line_to(cr, w - 15.0, h - 1.0);
  cairo_line_to(cr, w - 11.0, top);
  cairo_close_path(cr);
  setLinear3(cr, 11, 0, w - 11.0, 0, darker(kWood, 0.2), lighter(kWood, 0.2), darker(kWood, 0.4));
  fillInk(cr, 1.5);
  // The two values must have the same type for this loop to compile. Since top is a double, h -
  // 6.0 has to be one as well; a plain 6 would make it an int.
  for (double y : {top + 6, h - 6.0}) {
    line(cr, 12, y, w - 12.0, y);
    strokeColour(cr, hex(0x5a6478), 2.0);
  }
  ellipsePath(cr, w / 2.0, top, 13, 3);
  setLinear(cr, 0, top - 3, 0, top + 3, hex(0x8ad8ff), hex(0x2a7ad0));
  fillInk(cr, 1.2);
}

void paintAmphora(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0;
  cairo_move_to(cr, cx - 5, 6);
  cairo_line_to(cr, cx - 5, 12);
  // The control points lie 16 px from the middle, but the curve itself only swells to about 13.4
  // px. The painted bands further down end at 12.5 px, just inside that outline, so a slimmer
  // belly would leave them sticking out.
  cairo_curve_to(cr, cx - 16, 18, cx - 16, 34, cx - 6, h - 2.0);
  cairo_line_to(cr, cx + 6, h - 2.0);
  cairo_curve_to(cr, cx + 16, 34, cx + 16, 18, cx + 5, 12);
  cairo_line_to(cr, cx + 5, 6);
  cairo_close_path(cr);
  setLinear3(cr, cx - 15, 0, cx + 15, 0, hex(0xc0603a), hex(0xf0905a), hex(0x8a3a20));
  fillInk(cr, 1.6);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 5, 9);
    cairo_curve_to(cr, cx + side * 13, 8, cx + side * 13, 16, cx + side * 9, 19);
    strokeColour(cr, kInk, 3.4);
    cairo_move_to(cr, cx + side * 5, 9);
    cairo_curve_to(cr, cx + side * 13, 8, cx + side * 13, 16, cx + side * 9, 19);
    strokeColour(cr, hex(0xd8784a), 1.5);
  }
  ellipsePath(cr, cx, 6, 7, 2.2);
  setColour(cr, hex(0xd8784a));
  fillInk(cr, 1.2);
  for (double y : {26.0, 33.0}) {
    cairo_move_to(cr, cx - 12.5, y);
    cairo_curve_to(cr, cx - 4, y + 2, cx + 4, y + 2, cx + 12.5, y);
    strokeColour(cr, hex(0x3a1a10), 1.6);
  }
}

void paintGoldSack(cairo_t* cr, int w, int h, int) {
  cairo_move_to(cr, 18, 14);
  cairo_curve_to(cr, 4, 22, 6, h - 2.0, 20, h - 1.0);
  cairo_line_to(cr, 30, h - 1.0);
  cairo_curve_to(cr, 44, h - 2.0, 44, 22, 30, 14);
  cairo_close_path(cr);
  setLinear3(cr, 8, 0, 42, 0, hex(0xa88450), hex(0xe0c08a), hex(0x7a5a30));
  fillInk(cr, 1.6);
  cairo_move_to(cr, 18, 14);
  cairo_curve_to(cr, 14, 6, 20, 8, 25, 11);
  cairo_curve_to(cr, 30, 8, 36, 6, 30, 14);
  cairo_close_path(cr);
  setColour(cr, hex(0xc8a470));
  fillInk(cr, 1.3);
  // The cord is painted last of the three because it hides the seam where the gathered mouth meets
  // the sack.
  line(cr, 18, 15, 30, 15);
  strokeColour(cr, hex(0xc83a2a), 2.2);
  // Coins spilt beside it.
  const double coins[][2] = {{8, h - 3.0}, {40, h - 3.0}, {44, h - 6.0}, {36, h - 4.0}};
  for (const auto& c : coins) {
    ellipsePath(cr, c[0], c[1], 4, 2.4);
    setColour(cr, kGold);
    fillInk(cr, 1.0);
  }
  cairo_arc(cr, 25, 32, 5, 0, 2 * M_PI);
  setColour(cr, kGold);
  fillInk(cr, 1.2);
  (void)w;
}

void paintCobweb(cairo_t* cr, int w, int h, int) {
  // The web is spun from the corner (0, 0), with five threads 22.5 degrees apart covering the
  // quarter circle. On the 48 px canvas they are 44 px long and the cross threads sit at 13.2,
  // 24.2 and 35.2 px.
  const double r = std::min(w, h) - 4.0;
  for (int i = 0; i <= 4; ++i) {
    const double a = i * (M_PI / 2) / 4;
    line(cr, 0, 0, r * std::cos(a), r * std::sin(a));
  }
  for (double k : {0.3, 0.55, 0.8}) {
    for (int i = 0; i < 4; ++i) {
      const double a0 = i * (M_PI / 2) / 4, a1 = (i + 1) * (M_PI / 2) / 4, am = (a0 + a1) / 2;
      cairo_move_to(cr, r * k * std::cos(a0), r * k * std::sin(a0));
      // Both control points are the same spot, halfway in angle and at 0.85 of the radius, so each
      // cross thread sags towards the corner. Halfway along it is at about 0.88 of the radius,
      // where a straight thread would be at 0.98.
      cairo_curve_to(cr, r * k * 0.85 * std::cos(am), r * k * 0.85 * std::sin(am), r * k * 0.85 * std::cos(am),
                     r * k * 0.85 * std::sin(am), r * k * std::cos(a1), r * k * std::sin(a1));
    }
  }
  // All threads so far are gathered in one path and inked by this single stroke; each began with
  // its own move, so none are joined by accident.
  strokeColour(cr, hex(0xeef2ff), 1.1);
  // A small friendly spider.
  line(cr, 30, 0, 30, 22);
  strokeColour(cr, hex(0xeef2ff), 0.8);
  for (int side : {-1, 1})
    for (int l = 0; l < 3; ++l) {
      // The legs all start at the centre of the body, which is painted over them afterwards. Their
      // knees and feet are 3 px apart from leg to leg.
      cairo_move_to(cr, 30, 25);
      cairo_line_to(cr, 30 + side * 5, 22 + l * 3);
      cairo_line_to(cr, 30 + side * 7, 25 + l * 3);
      strokeColour(cr, kInk, 1.0);
    }
  cairo_arc(cr, 30, 25, 3.5, 0, 2 * M_PI);
  setColour(cr, hex(0x4a3a5a));
  fillInk(cr, 1.0);
  for (int side : {-1, 1}) {
    cairo_arc(cr, 30 + side * 1.3, 24.3, 0.9, 0, 2 * M_PI);
    setColour(cr, kWhite);
    cairo_fill(cr);
  }
}

void paintCandles(cairo_t* cr, int, int h, int) {
  const double candles[][2] = {{14, 16}, {24, 24}, {34, 12}};
  for (const auto& c : candles) {
    // A candle reaches 1 px below the line h - 5, and the dish painted after the loop covers its
    // foot. The tallest, 24 px, starts at y = 19, and its flame ends at 7.5.
    const double top = h - 5 - c[1];
    roundedRect(cr, c[0] - 4, top, 8, c[1] + 1, 1.5);
    setLinear(cr, c[0] - 4, 0, c[0] + 4, 0, hex(0xfff6e0), hex(0xd8c8a8));
    fillInk(cr, 1.2);
    cairo_move_to(cr, c[0] + 1, top);
    cairo_curve_to(cr, c[0] + 2, top + 3, c[0] + 3, top + 4, c[0] + 2.5, top + 6);
    strokeColour(cr, hex(0xfff6e0), 1.6);
    line(cr, c[0], top, c[0], top - 2);
    strokeColour(cr, kInk, 1.0);
    flame(cr, c[0], top - 1.5, 6, 10);
  }
  ellipsePath(cr, 24, h - 4.0, 18, 3.5);
  setLinear(cr, 0, h - 7.0, 0, h, hex(0xe8c060), hex(0x9a7020));
  fillInk(cr, 1.3);
}

void paintWallTorch(cairo_t* cr, int w, int, int) {
  const double cx = w / 2.0;
  cairo_move_to(cr, cx - 3, 26);
  cairo_line_to(cr, cx + 3, 26);
  cairo_line_to(cr, cx + 2, 44);
  cairo_line_to(cr, cx - 2, 44);
  cairo_close_path(cr);
  setLinear(cr, cx - 3, 0, cx + 3, 0, kWood, kWoodDark);
  fillInk(cr, 1.3);
  roundedRect(cr, cx - 6, 22, 12, 6, 1.5);
  setLinear(cr, 0, 22, 0, 28, hex(0x9aa4b4), hex(0x4a5468));
  fillInk(cr, 1.3);
  roundedRect(cr, cx - 5, 37, 10, 4, 1);
  setColour(cr, hex(0x5a6478));
  fillInk(cr, 1.1);
  // The flame comes last and starts at y = 23, 1 px inside the cup that begins at 22, so it seems
  // to rise out of it.
  flame(cr, cx, 23, 14, 20);
}

void paintNoticeBoard(cairo_t* cr, int w, int h, int) {
  // On the 48 px canvas the posts cover x = 8 to 12 and 36 to 40, equally far from both edges. The
  // board is painted over their tops.
  for (double x : {8.0, w - 12.0}) {
    roundedRect(cr, x, 10, 4, h - 10.0, 1);
    setColour(cr, kWoodDark);
    fillInk(cr, 1.2);
  }
  roundedRect(cr, 3, 5, w - 6.0, 28, 2);
  setLinear(cr, 0, 5, 0, 33, lighter(kWood, 0.2), darker(kWood, 0.2));
  fillInk(cr, 1.6);
  const double notes[][4] = {{8, 9, 14, 18}, {25, 11, 15, 12}, {26, 24, 10, 6}};
  for (const auto& n : notes) {
    cairo_rectangle(cr, n[0], n[1], n[2], n[3]);
    setColour(cr, hex(0xfff6d8));
    fillInk(cr, 1.0);
    // The number of text lines follows from the note's height, with a margin of 3 px above and
    // more than 1 px below. The note 18 px tall gets lines at y = 12, 15, 18, 21 and 24; those 12
    // and 6 px tall get three lines and one.
    for (double y = n[1] + 3; y < n[1] + n[3] - 1; y += 3) {
      line(cr, n[0] + 2, y, n[0] + n[2] - 2, y);
      strokeColour(cr, withAlpha(kInk, 0.5), 0.8);
    }
    cairo_arc(cr, n[0] + n[2] / 2, n[1] + 1, 1.3, 0, 2 * M_PI);
    setColour(cr, kRed);
    cairo_fill(cr);
  }
}

void paintTombstone(cairo_t* cr, int w, int h, int) {
  Rng rng(74);
  cairo_move_to(cr, 10, h - 3.0);
  cairo_line_to(cr, 10, 16);
  cairo_curve_to(cr, 10, 2, 38, 2, 38, 16);
  cairo_line_to(cr, 38, h - 3.0);
  cairo_close_path(cr);
  setLinear(cr, 10, 0, 38, 0, hex(0xb8b6c8), hex(0x6a687e));
  fillInk(cr, 1.7);
  line(cr, 24, 12, 24, 30);
  line(cr, 17, 18, 31, 18);
  strokeColour(cr, hex(0x4a485e), 2.6);
  grassBlades(cr, rng, 2, w - 2.0, h, 10, 10, kGrass);
}

void paintPumpkin(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0, cy = h - 14.0;
  // The middle lobe is last so that it lies in front of the other two. The side lobes reach from x
  // = 4 to 44 on the 48 px canvas, and all three end at h - 1.
  for (double dx : {-9.0, 9.0, 0.0}) {
    ellipsePath(cr, cx + dx, cy, dx == 0 ? 10 : 11, 13);
    setLinear(cr, cx + dx - 10, 0, cx + dx + 10, 0, hex(0xffa040), hex(0xd05a10));
    fillInk(cr, 1.5);
  }
  cairo_move_to(cr, cx - 1, cy - 12);
  cairo_curve_to(cr, cx - 2, cy - 18, cx + 2, cy - 20, cx + 5, cy - 21);
  strokeColour(cr, kInk, 4.5);
  cairo_move_to(cr, cx - 1, cy - 12);
  cairo_curve_to(cr, cx - 2, cy - 18, cx + 2, cy - 20, cx + 5, cy - 21);
  strokeColour(cr, hex(0x5a8a2a), 2.4);
  ellipsePath(cr, cx + 9, cy - 15, 5, 2.5);
  setColour(cr, kLeaf);
  fillInk(cr, 1.0);
}

void paintWell(cairo_t* cr, int w, int h, int) {
  Rng rng(75);
  // Roof on two posts.
  for (double x : {10.0, w - 14.0}) {
    // The posts run down to h - 16, well behind the stone ring that starts at h - 30, so the ring
    // must be painted after them.
    roundedRect(cr, x, 14, 4, h - 30.0, 1);
    setLinear(cr, x, 0, x + 4, 0, kWood, kWoodDark);
    fillInk(cr, 1.2);
  }
  cairo_move_to(cr, 2, 20);
  cairo_line_to(cr, w / 2.0, 2);
  cairo_line_to(cr, w - 2.0, 20);
  cairo_close_path(cr);
  setLinear(cr, 0, 2, 0, 20, hex(0xe86a4a), hex(0x9a2a1a));
  fillInk(cr, 1.6);
  line(cr, 12, 26, w - 12.0, 26);
  strokeColour(cr, kInk, 3.2);
  line(cr, w / 2.0, 26, w / 2.0, 40);
  strokeColour(cr, hex(0xc8b080), 1.2);
  roundedRect(cr, w / 2.0 - 4, 40, 8, 7, 1.5);
  setColour(cr, kWood);
  fillInk(cr, 1.0);
  // Stone ring.
  roundedRect(cr, 4, h - 30.0, w - 8.0, 29, 3);
  setColour(cr, hex(0x8a8898));
  fillInk(cr, 1.6);
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 5; ++i) {
      const double bw = (w - 10.0) / 5, x = 5 + i * bw + (row % 2) * bw / 2 - (row % 2 ? bw / 2 : 0);
      if (x + bw > w - 5.0) continue;
      // The courses are 9.5 px apart and a stone is 8.5 px high, which leaves 1 px of the ring's
      // own colour as mortar. Three courses end at h - 1.5, just inside the ring.
      roundedRect(cr, x + 0.6, h - 29.0 + row * 9.5, bw - 1.2, 8.5, 2);
      setLinear(cr, 0, h - 29.0 + row * 9.5, 0, h - 20.0 + row * 9.5, hex(0xc0bece), hex(0x8a8898));
      cairo_fill_preserve(cr);
      strokeColour(cr, hex(0x4a485e), 1.0);
    }
  ellipsePath(cr, w / 2.0, h - 30.0, w / 2.0 - 4, 4);
  setColour(cr, hex(0x2a4a7a));
  fillInk(cr, 1.4);
  (void)rng;
}

void paintWindow(cairo_t* cr, int, int, int) {
  cairo_move_to(cr, 8, 44);
  cairo_line_to(cr, 8, 20);
  cairo_curve_to(cr, 8, 2, 40, 2, 40, 20);
  cairo_line_to(cr, 40, 44);
  cairo_close_path(cr);
  setColour(cr, hex(0x7a7890));
  fillInk(cr, 1.6);
  // The opening repeats the frame's outline 4 px further in on both sides and at the top of the
  // arch, so the stone looks equally thick all round. The sill covers the lower edges of both.
  cairo_move_to(cr, 12, 42);
  cairo_line_to(cr, 12, 20);
  cairo_curve_to(cr, 12, 6, 36, 6, 36, 20);
  cairo_line_to(cr, 36, 42);
  cairo_close_path(cr);
  setLinear(cr, 0, 6, 0, 42, hex(0xfff2a0), hex(0xffa840));
  fillInk(cr, 1.3);
  line(cr, 24, 7, 24, 42);
  line(cr, 12, 24, 36, 24);
  strokeColour(cr, hex(0x4a3a5a), 2.2);
  roundedRect(cr, 5, 42, 38, 5, 1.5);
  setColour(cr, hex(0xa8a6b8));
  fillInk(cr, 1.3);
}

void paintChain(cairo_t* cr, int w, int h, int) {
  for (int i = 0; i < 9; ++i) {
    const double y = 3 + i * 5.0;
    // At h = 48 links are drawn at y = 3, 8 and so on up to 38, eight in all; the ninth would be
    // at 43. Stopping here leaves room for the hook.
    if (y > h - 10) break;
    // Wide and narrow links alternate, like a chain seen flat and edge-on in turn. Each is 6.8 px
    // tall but only 5 px from the next, so they overlap and look linked.
    ellipsePath(cr, w / 2.0, y, i % 2 ? 1.5 : 3, 3.4);
    strokeColour(cr, kInk, 3.0);
    ellipsePath(cr, w / 2.0, y, i % 2 ? 1.5 : 3, 3.4);
    strokeColour(cr, hex(0xb0b8c8), 1.3);
  }
  // A hook at the end.
  cairo_arc(cr, w / 2.0 + 3, h - 8.0, 4, 0, M_PI * 1.1);
  strokeColour(cr, kInk, 3.6);
  cairo_arc(cr, w / 2.0 + 3, h - 8.0, 4, 0, M_PI * 1.1);
  strokeColour(cr, hex(0xd0d8e4), 1.6);
}

void paintSkullBones(cairo_t* cr, int w, int h, int) {
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i ? 34 : 14, h - 5.0);
    cairo_rotate(cr, i ? -0.2 : 0.25);
    roundedRect(cr, -9, -1.8, 18, 3.6, 1.8);
    setColour(cr, hex(0xf2ead8));
    fillInk(cr, 1.1);
    // Two knobs at each end, 1.8 px above and below the middle line. They follow the shaft because
    // they must cover its rounded ends.
    for (int e : {-1, 1})
      for (int s : {-1, 1}) {
        cairo_arc(cr, e * 9, s * 1.8, 2.2, 0, 2 * M_PI);
        setColour(cr, hex(0xf2ead8));
        fillInk(cr, 1.0);
      }
    cairo_restore(cr);
  }
  const double cx = w / 2.0, cy = h - 11.0;
  // The arc goes over the top and stops a little below the middle on each side, leaving the
  // underside open. The lines after it add a jaw 10 px wide that ends at h - 3.
  cairo_arc(cr, cx, cy, 8, M_PI * 0.85, M_PI * 2.15);
  cairo_line_to(cr, cx + 5, cy + 8);
  cairo_line_to(cr, cx - 5, cy + 8);
  cairo_close_path(cr);
  setLinear(cr, cx - 8, 0, cx + 8, 0, hex(0xfff8ea), hex(0xd0c4aa));
  fillInk(cr, 1.3);
  for (int e : {-1, 1}) {
    cairo_arc(cr, cx + e * 3.3, cy, 2.3, 0, 2 * M_PI);
    setColour(cr, hex(0x3a2a3a));
    cairo_fill(cr);
  }
  line(cr, cx - 2, cy + 6, cx - 2, cy + 8);
  line(cr, cx + 1, cy + 6, cx + 1, cy + 8);
  strokeColour(cr, hex(0x3a2a3a), 0.9);
}

void paintColumn(cairo_t* cr, int w, int h, int) {
  const double x0 = 10, x1 = w - 10.0;
  roundedRect(cr, 4, 2, w - 8.0, 9, 1.5);
  setLinear(cr, 0, 2, 0, 11, hex(0xe8e4f0), hex(0x9a96aa));
  fillInk(cr, 1.5);
  cairo_rectangle(cr, x0, 11, x1 - x0, h - 22.0);
  setLinear3(cr, x0, 0, x1, 0, hex(0xb0acc0), hex(0xf0ecf6), hex(0x8a869c));
  fillInk(cr, 1.5);
  // At w = 48 the grooves fall at x = 15, 20.5, 26 and 31.5; the limit of x1 - 2 keeps the next
  // one, at 37, off the shaft's right edge.
  for (double x = x0 + 5; x < x1 - 2; x += 5.5) {
    line(cr, x, 13, x, h - 13.0);
    strokeColour(cr, withAlpha(hex(0x6a667e), 0.7), 1.0);
  }
  roundedRect(cr, 4, h - 11.0, w - 8.0, 10, 1.5);
  setLinear(cr, 0, h - 11.0, 0, h, hex(0xd8d4e2), hex(0x8a869c));
  fillInk(cr, 1.5);
  // Ivy around the shaft.
  cairo_move_to(cr, x0, 70);
  cairo_curve_to(cr, x1, 60, x0, 40, x1, 30);
  strokeColour(cr, kInk, 3.0);
  cairo_move_to(cr, x0, 70);
  cairo_curve_to(cr, x1, 60, x0, 40, x1, 30);
  strokeColour(cr, kLeaf, 1.6);
  const double ivyLeaves[][2] = {{16, 62}, {30, 50}, {20, 42}};
  for (const auto& l : ivyLeaves) {
    ellipsePath(cr, l[0], l[1], 3.4, 2.3);
    setColour(cr, lighter(kLeaf, 0.2));
    fillInk(cr, 0.9);
  }
}

void paintRuinArch(cairo_t* cr, int w, int h, int) {
  Rng rng(200);
  const Colour st = hex(0xb0aabb);
  // Shades the stone along its own height in whatever transform is current, so the same helper
  // serves both the upright masonry and the fallen, turned keystone.
  auto block = [&](double x, double y, double bw, double bh) {
    roundedRect(cr, x, y, bw, bh, 2.5);
    setLinear(cr, 0, y, 0, y + bh, lighter(st, 0.25), darker(st, 0.2));
    fillInk(cr, 1.4);
  };
  // Left pillar whole, right pillar broken low.
  for (int i = 0; i < 5; ++i) block(5 + rng.uniform(-0.8, 0.8), h - 1 - (i + 1) * 14.0, 22, 13);
  for (int i = 0; i < 3; ++i) block(w - 27.0 + rng.uniform(-0.8, 0.8), h - 1 - (i + 1) * 14.0, 22, 13);
  // The arch springs from the left pillar and breaks off past its crown.
  const double cx = w / 2.0 + 1, cy = h - 58.0, r0 = 22, r1 = 34;
  const int stones = 6;
  for (int i = 0; i < stones; ++i) {
    // Six stones share 0.62 of a half circle, 18.6 degrees each, so the arch ends about 22 degrees
    // past its top. Taking off 0.03 radians leaves a joint 1 px wide at the outer edge.
    const double a0 = M_PI + i * (M_PI * 0.62 / stones), a1 = a0 + M_PI * 0.62 / stones - 0.03;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r1, a0, a1);
    // The inner edge must be traced backwards to close the wedge. Plain cairo_arc would add a full
    // turn to the smaller end angle and go the long way round.
    cairo_arc_negative(cr, cx, cy, r0, a1, a0);
    cairo_close_path(cr);
    setLinear(cr, 0, cy - r1, 0, cy, lighter(st, 0.3), darker(st, 0.1));
    fillInk(cr, 1.4);
  }
  // Keystone fallen at the foot, and a loose block.
  cairo_save(cr);
  cairo_translate(cr, 58, h - 7.0);
  cairo_rotate(cr, 0.35);
  block(-9, -6, 18, 11);
  cairo_restore(cr);
  block(36, h - 9.0, 14, 8);
  grassBlades(cr, rng, 0, w, h, 11, 16, kGrass, 2.6);
  // Ivy over the left pillar and the arch.
  auto ivy = [&] {
    cairo_move_to(cr, 14, h - 10.0);
    cairo_curve_to(cr, 22, h - 40.0, 6, h - 56.0, 18, h - 76.0);
    cairo_curve_to(cr, 24, h - 84.0, 34, h - 90.0, 44, h - 90.0);
  };
  ivy();
  strokeColour(cr, kInk, 3.0);
  ivy();
  strokeColour(cr, kLeaf, 1.6);
  // The leaves have fixed positions that match the ivy's curve only at h = 96, whereas the curve
  // itself is measured from h.
  const double leaves[][2] = {{18, 80}, {12, 62}, {19, 48}, {22, 26}, {32, 8}, {42, 6}};
  for (const auto& l : leaves) {
    ellipsePath(cr, l[0], l[1], 3.6, 2.4);
    setColour(cr, lighter(kLeaf, 0.2));
    fillInk(cr, 0.9);
  }
}

void paintBrokenWall(cairo_t* cr, int w, int h, int) {
  Rng rng(201);
  // One entry for each of the six columns; the dip on the right is where the wall has crumbled.
  const int heights[] = {6, 5, 5, 3, 2, 3};  // bricks high per column
  const double bw = w / 6.0, bh = 13;
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < heights[c]; ++r) {
      // Odd rows are shifted by half a brick, and the whole pattern starts a quarter brick to the
      // left. With bricks 16 px wide, column 0 begins at -4 in even rows and at 4 in odd ones.
      const double x = c * bw + ((r % 2) ? bw / 2 : 0) - bw / 4, y = h - 1 - (r + 1) * bh;
      // Trims a brick at the right edge: in column 5 an odd row starts at 84, and its brick is cut
      // from 15 to 11 px.
      const double ww = std::min(bw - 1, w - 1.0 - x);
      if (ww < 4) continue;
      // Trims at the left edge. A brick starting at -4 is drawn from 1 and loses the 5 px in front
      // of that, so its right end stays at 11 and the joint with the next brick keeps its width.
      roundedRect(cr, std::max(1.0, x), y, ww - (x < 1 ? 1 - x : 0), bh - 1, 2);
      const Colour tint = mix(kBrick, hex(0xb89a8a), rng.uniform(0.3, 0.7));
      setLinear(cr, 0, y, 0, y + bh, lighter(tint, 0.2), darker(tint, 0.2));
      fillInk(cr, 1.3);
    }
  grassBlades(cr, rng, 0, w, h, 12, 16, kGrass);
  Rng more(2011);
  // The shrub grows over the lowest part of the wall, above the columns that are only two or three
  // bricks high.
  const double blobs[][3] = {{70, h - 36.0, 9}, {82, h - 30.0, 8}, {76, h - 24.0, 7}};
  leafClump(cr, more, blobs, 3, hex(0x4cb848));
}

// --- sky and critters --------------------------------------------------------------
void paintCloud(cairo_t* cr, int w, int h, int) {
  Rng rng(58);
  const double blobs[][3] = {
      {22, h - 16.0, 13}, {40, h - 24.0, 17}, {60, h - 22.0, 15}, {76, h - 15.0, 11}, {48, h - 12.0, 11}};
  // The same order as in leafClump: ring first, fills over it, so one outline surrounds the whole
  // cloud. Here every puff is shaded over its own height, white above and blue below.
  for (const auto& b : blobs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
  }
  strokeColour(cr, hex(0x5a7ab8), 3.0);
  for (const auto& b : blobs) {
    cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
    setLinear(cr, 0, b[1] - b[2], 0, b[1] + b[2], kWhite, hex(0xcfe0f8));
    cairo_fill(cr);
  }
  (void)w;
}

void butterfly(cairo_t* cr, double x, double y, double s, Colour c) {
  // The factor s scales positions and wings but not the ink widths, so butterflies of any size
  // have equally thick outlines. The body is drawn last to cover the wing roots on the middle
  // line.
  for (int side : {-1, 1}) {
    ellipsePath(cr, x + side * 3.5 * s, y - 2 * s, 3.5 * s, 3 * s);
    setColour(cr, c);
    fillInk(cr, 1.0);
    ellipsePath(cr, x + side * 2.8 * s, y + 2.5 * s, 2.5 * s, 2 * s);
    setColour(cr, lighter(c, 0.3));
    fillInk(cr, 1.0);
  }
  line(cr, x, y - 4 * s, x, y + 4 * s);
  strokeColour(cr, kInk, 1.6);
}

void paintButterflies(cairo_t* cr, int, int, int) {
  butterfly(cr, 14, 14, 1.3, kPink);
  butterfly(cr, 34, 26, 1.1, hex(0x7ac8ff));
  cairo_move_to(cr, 4, 36);
  cairo_curve_to(cr, 12, 26, 20, 42, 30, 34);
  const double dash[] = {2, 3};
  cairo_set_dash(cr, dash, 2, 0);
  strokeColour(cr, withAlpha(kWhite, 0.9), 1.0);
  // The dash pattern is part of the cairo state and would apply to every later stroke on this
  // context, so it is switched off again.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void paintLadder(cairo_t* cr, int w, int h, int) {
  for (double x : {10.0, w - 14.0}) {
    roundedRect(cr, x, 0.5, 4, h - 1.0, 1.5);
    setLinear(cr, x, 0, x + 4, 0, lighter(kWood, 0.2), kWoodDark);
    fillInk(cr, 1.3);
  }
  // At h = 96 this gives eight rungs, from y = 8 to 92. The height is a multiple of the 12 px
  // step, so ladders placed on top of each other keep the same spacing across the join.
  for (double y = 8; y < h - 2; y += 12) {
    // Rungs reach 1 px into each rail, from x = 13 to 35 at w = 48, so no gap shows between the
    // two.
    roundedRect(cr, 13, y, w - 26.0, 4, 1.5);
    setLinear(cr, 0, y, 0, y + 4, lighter(kWood, 0.3), darker(kWood, 0.2));
    fillInk(cr, 1.2);
  }
}

void paintArcheryTarget(cairo_t* cr, int w, int h, int) {
  for (int side : {-1, 1}) {
    line(cr, w / 2.0 + side * 6, 20, w / 2.0 + side * 14, h - 1.0);
    strokeColour(cr, kInk, 4.0);
    line(cr, w / 2.0 + side * 6, 20, w / 2.0 + side * 14, h - 1.0);
    strokeColour(cr, kWood, 2.0);
  }
  const Colour rings[] = {kWhite, kRed, kWhite, kRed, kGold};
  for (int i = 0; i < 5; ++i) {
    // The discs shrink by a fifth of the outer radius, 17, 13.6, 10.2, 6.8 and 3.4, so all bands
    // are equally wide. The largest must come first, and rings needs one colour per disc.
    cairo_arc(cr, w / 2.0, 20, 17 - i * 3.4, 0, 2 * M_PI);
    setColour(cr, rings[i]);
    fillInk(cr, 1.2);
  }
  // An arrow in the gold.
  line(cr, w / 2.0 + 1, 19, w / 2.0 + 16, 8);
  strokeColour(cr, kInk, 2.6);
  line(cr, w / 2.0 + 1, 19, w / 2.0 + 16, 8);
  strokeColour(cr, kWood, 1.2);
  cairo_move_to(cr, w / 2.0 + 14, 8);
  cairo_line_to(cr, w / 2.0 + 20, 4);
  cairo_line_to(cr, w / 2.0 + 18, 11);
  cairo_close_path(cr);
  setColour(cr, kPink);
  fillInk(cr, 0.9);
}

// Decoration sizes (free): 48 px cells for small pieces standing on the floor,
// up to 96 px for trees and ruins; pieces drawn lower or higher by the rules
// are sized so that their foot still meets the floor (16.bmp and duplo 48 x 20
// drawn 28 px low, 52 is 78 tall drawn 30 px high, 53 / 54 are 45 tall drawn
// 3 px low, 104 is 18 tall drawn 30 px low, 106 is 46 tall drawn 2 px low).
constexpr Image kDecoration[] = {
    {"sprite/5.png", 24, 48, Store::kKeyed, paintVine, 0},           // 14, drawn 25 px right
    {"sprite/16.bmp", 48, 20, Store::kBmp, paintSkullBones, 0},      // 26
    {"sprite/duplo.png", 48, 20, Store::kKeyed, paintHollowLog, 0},  // 29
    {"sprite/8b.png", 48, 48, Store::kKeyed, paintBush, 0},          // 31
    {"sprite/8bb.png", 96, 48, Store::kKeyed, paintBush, 1},         // 32
    {"sprite/107.png", 48, 48, Store::kKeyed, paintSignpost, 0},     // 33
    {"sprite/109.png", 48, 48, Store::kKeyed, paintMushrooms, 0},    // 35
    {"sprite/110.png", 48, 48, Store::kKeyed, paintWallTorch, 0},    // 36
    {"sprite/112.png", 48, 48, Store::kKeyed, paintCrate, 0},        // 38
    {"sprite/113.png", 32, 64, Store::kKeyed, paintBanner, 0},       // 39
    {"sprite/114.png", 48, 48, Store::kKeyed, paintBoulder, 0},      // 40
    {"sprite/115.png", 48, 48, Store::kKeyed, paintTulips, 0},       // 41
    {"sprite/117.png", 48, 48, Store::kKeyed, paintGrassTuft, 0},    // 43
    {"sprite/50.png", 96, 96, Store::kKeyed, paintLeafyTree, 0},
    {"sprite/51.png", 64, 96, Store::kKeyed, paintPine, 0},
    {"sprite/52.png", 32, 78, Store::kKeyed, paintStreetLamp, 0},  // drawn 30 px high
    {"sprite/53.png", 48, 45, Store::kKeyed, paintStump, 0},       // 20 and 53
    {"sprite/54.png", 48, 45, Store::kKeyed, paintLogPile, 0},
    {"sprite/55.png", 48, 48, Store::kKeyed, paintFern, 0},
    {"sprite/56.png", 48, 48, Store::kKeyed, paintWindow, 0},
    {"sprite/57.png", 48, 48, Store::kKeyed, paintStalactites, 0},  // hangs from a ceiling
    {"sprite/65.png", 48, 48, Store::kKeyed, paintNoticeBoard, 0},  // 123
    {"sprite/66.png", 48, 48, Store::kKeyed, paintHayBale, 0},
    {"sprite/67.png", 48, 48, Store::kKeyed, paintAmphora, 0},
    {"sprite/68.png", 48, 48, Store::kKeyed, paintGoldSack, 0},
    {"sprite/69.png", 48, 48, Store::kKeyed, paintCobweb, 0},  // top-left corner
    {"sprite/70.png", 48, 48, Store::kKeyed, paintCandles, 0},
    {"sprite/71.png", 48, 96, Store::kKeyed, paintFlag, 0},
    {"sprite/72.png", 48, 48, Store::kKeyed, paintCrystalCluster, 0},
    {"sprite/73.png", 48, 48, Store::kKeyed, paintChain, 0},
    {"sprite/74.png", 48, 48, Store::kKeyed, paintTombstone, 0},
    {"sprite/75.png", 64, 80, Store::kKeyed, paintWell, 0},
    {"sprite/76.png", 48, 48, Store::kKeyed, paintPumpkin, 0},        // 134
    {"sprite/78.png", 64, 96, Store::kKeyed, paintBirch, 0},          // 220
    {"sprite/79.png", 48, 64, Store::kKeyed, paintSunflower, 0},      // 221
    {"sprite/103.png", 48, 96, Store::kKeyed, paintColumn, 0},        // 135
    {"sprite/104.png", 48, 18, Store::kKeyed, paintPebbles, 0},       // 120, drawn 30 px low
    {"sprite/105.png", 48, 48, Store::kKeyed, paintBush, 2},          // 121 (never drawn)
    {"sprite/106.png", 48, 46, Store::kKeyed, paintBucket, 0},        // 122, drawn 2 px low
    {"sprite/200.png", 96, 96, Store::kKeyed, paintRuinArch, 0},      // 136
    {"sprite/201.png", 96, 96, Store::kKeyed, paintBrokenWall, 0},    // 137
    {"sprite/202.png", 96, 96, Store::kKeyed, paintRockPile, 0},      // 138
    {"sprite/58.png", 96, 48, Store::kKeyed, paintCloud, 0},          // 200
    {"sprite/59.png", 48, 48, Store::kKeyed, paintButterflies, 0},    // 201
    {"sprite/60.png", 48, 96, Store::kKeyed, paintLadder, 0},         // 202
    {"sprite/61.png", 48, 64, Store::kKeyed, paintCattails, 0},       // 203
    {"sprite/62.png", 48, 48, Store::kKeyed, paintArcheryTarget, 0},  // 204
};
}  // namespace

// The only function here that other sources can call; everything above sits in an unnamed
// namespace. A new picture needs a painter with the common signature and a row in kDecoration. The
// row's size must suit the painter, since many of them use coordinates fixed for one canvas, and
// its last number is the variant, which only paintBush reads.
void paintDecoration() { paintAll(kDecoration); }

}  // namespace assetgen::paint
