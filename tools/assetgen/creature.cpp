// Every frame of the shmurta, facing right in harak/ and as exact mirror images
// facing left in harak/2/, and the four status icons over its head.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "core/team_colours.h"
#include "creature_pose.h"
#include "figure_ink.h"
#include "painters.h"
#include "status_icons.h"
#include "training_target.h"

namespace assetgen {

namespace {

// Image sizes. The walk and dying frames share the 96 x 96 canvas whose
// column 48 the camera centres and whose rows 44..91 the body box covers; the
// shot frames add 18 rows on top for the raised blaster and are drawn 18 px
// higher, so the feet stay on the same line.
constexpr int kWalkSize = 96;   // walk and die: 96 x 96, feet on row 91
constexpr int kShotWidth = 96;  // shot and upward shot: 96 x 114, feet on row 109
constexpr int kShotHeight = 114;
constexpr int kShotRaise = kShotHeight - kWalkSize;
constexpr int kStatusSize = 32;  // harak/s1.png .. s4.png: 32 x 32
// The dying figure is placed so that it rests on row 91 and stays within
// these columns, like the standing one.
constexpr int kFigureLeft = 26;
constexpr int kFigureRight = 74;
constexpr int kFeetRow = 91;

struct Frame {
  std::string file;  // under harak/ (and mirrored under harak/2/)
  int width, height;
  ShmurtaPose pose;
  bool fitToGround;   // shift the painted figure onto row 91, between the figure columns
  TargetPose target;  // the training target's picture under the same name
};

ShmurtaPose walkPose(int i) {
  const double p = i * M_PI / 4;
  ShmurtaPose pose;
  pose.front.dx = 6 * std::sin(p);
  pose.back.dx = -6 * std::sin(p);
  // The foot swinging forward is lifted: the front one in frame 1, the back one
  // in frames 3 to 5; frame 0, the standing pose, has both feet down.
  pose.front.lift = std::sin(p) > 0 ? std::max(0.0, 3.5 * std::sin(2 * p)) : 0.0;
  pose.back.lift = std::max(0.0, -3.5 * std::cos(p));
  pose.bob = 1.6 * std::cos(p) * std::cos(p);
  pose.lean = -0.04 * std::fabs(std::sin(p));
  pose.headTilt = 0.05 * std::sin(2 * p);
  pose.tailSwing = 0.1 + 0.1 * std::sin(p);  // swishing, never out past the figure's left edge
  pose.earFlop = 0.08 + 0.08 * std::sin(2 * p);
  pose.swing = 0.12 * std::sin(p);
  return pose;
}

// Raising the blaster from the hip to over the head, aiming forward.
ShmurtaPose raisePose(double t) {
  ShmurtaPose pose;
  pose.raise = t;
  pose.earFlop = 0.1 + 0.45 * t;
  pose.lookX = 0.3 + 0.5 * t;
  pose.lookY = -0.9 * t;
  pose.bob = 1.5 * t;
  pose.headTilt = -0.08 * t;
  pose.tailSwing = -0.2 * t;
  if (t > 0.6) {
    pose.eyes = ShmurtaEyes::Focus;
    pose.brows = true;
    pose.mouth = ShmurtaMouth::Grin;
  }
  return pose;
}

ShmurtaPose aimPose() { return raisePose(1.0); }

ShmurtaPose recoilPose(int i) {
  ShmurtaPose pose = aimPose();
  if (i == 0) pose.charge = 0.5;
  if (i == 1) {
    pose.charge = 1.0;
    pose.earFlop = 0.65;
  }
  if (i == 2) {  // the shot leaves: flash and kick
    pose.flash = 1.0;
    pose.recoil = 3;
    pose.kick = 0.14;
    pose.lean = 0.07;
    pose.earFlop = 0.9;
    pose.eyes = ShmurtaEyes::Shut;
    pose.tailSwing = -0.35;
  }
  return pose;
}

ShmurtaPose upPose(int i) {  // i = 1 .. 4
  ShmurtaPose pose = aimPose();
  pose.up = std::min(1.0, i / 3.0);
  pose.lookX = 0.5;
  pose.lookY = -1.0;
  pose.headTilt = -0.16 * pose.up;
  pose.lean = 0.05 * pose.up;
  pose.eyes = ShmurtaEyes::Open;
  if (i == 4) {
    pose.flash = 0.8;
    pose.eyes = ShmurtaEyes::Focus;
  }
  return pose;
}

ShmurtaPose diePose(int i) {
  ShmurtaPose pose;
  switch (i) {
    case 0:  // flinch
      pose.lean = 0.08;
      pose.eyes = ShmurtaEyes::Shut;
      pose.mouth = ShmurtaMouth::Ouch;
      pose.earFlop = 0.6;
      pose.tailSwing = 0.3;
      pose.headTilt = -0.1;
      break;
    case 1:  // knocked back
      pose.lean = 0.12;
      pose.bob = 2;
      pose.eyes = ShmurtaEyes::Shut;
      pose.mouth = ShmurtaMouth::Ouch;
      pose.earFlop = 0.9;
      pose.paws = ShmurtaPaws::Flail;
      pose.droppedBlaster = true;
      pose.tailSwing = 0.45;
      pose.front.dx = 4;
      pose.front.lift = 3;
      break;
    case 2:  // the hardest hit: arms flung up, leaning far back
      pose.lean = 0.17;
      pose.squash = 0.08;
      pose.eyes = ShmurtaEyes::Shut;
      pose.mouth = ShmurtaMouth::Ouch;
      pose.earFlop = 1.0;
      pose.paws = ShmurtaPaws::Flail;
      pose.droppedBlaster = true;
      pose.tailSwing = 0.55;
      pose.front.dx = 6;
      pose.front.lift = 5;
      pose.headTilt = -0.15;
      break;
    case 3:  // sat down hard, dazed
      pose.bob = -6;
      pose.squash = 0.18;
      pose.eyes = ShmurtaEyes::Dizzy;
      pose.mouth = ShmurtaMouth::Wavy;
      pose.earFlop = 0.7;
      pose.paws = ShmurtaPaws::Limp;
      pose.droppedBlaster = true;
      pose.front.dx = 9;
      pose.back.dx = 12;
      pose.headTilt = 0.12;
      pose.lean = 0.08;
      break;
    case 4:  // toppling over backwards
      pose.tilt = -0.85;
      pose.pivotX = 34;
      pose.scale = 0.92;
      pose.neck = 3;
      pose.eyes = ShmurtaEyes::Dizzy;
      pose.mouth = ShmurtaMouth::Ouch;
      pose.earFlop = 1.0;
      pose.paws = ShmurtaPaws::Flail;
      pose.droppedBlaster = true;
      pose.front.dx = 8;
      pose.front.lift = 6;
      pose.back.dx = 5;
      pose.back.lift = 4;
      break;
    default:  // 5, 6: sprawled on its back, face turned to us, feet in the air
      pose.tilt = -M_PI / 2;
      pose.pivotX = 34;
      pose.scale = 0.84;
      pose.neck = 5;
      pose.eyes = ShmurtaEyes::Dead;
      pose.mouth = i == 5 ? ShmurtaMouth::Wavy : ShmurtaMouth::Tongue;
      pose.earFlop = 1.0;
      pose.paws = ShmurtaPaws::Flail;
      pose.droppedBlaster = true;
      pose.headTilt = 0.9;
      pose.front.dx = 13;
      pose.front.lift = 3;
      pose.back.dx = 14;
      pose.back.lift = 10;
      pose.tailSwing = 0.5;
      pose.halo = i == 6;
      break;
  }
  return pose;
}

std::vector<Frame> frames() {
  std::vector<Frame> out;
  auto number = [](int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return std::string(buf);
  };
  // A training target never walks or shoots: those frames show it at rest,
  // rocking a little when it is pushed along; its hurt and dying frames
  // knock it over.
  for (int i = 0; i < 8; ++i)
    out.push_back({"shmurta_walk_" + number(i) + ".png", kWalkSize, kWalkSize, walkPose(i), false, targetRockPose(i)});
  const double raise[7] = {0.0, 0.16, 0.36, 0.58, 0.8, 0.96, 1.0};
  for (int i = 0; i < 7; ++i)
    out.push_back({"shmurta_anim_2_shoot_" + number(i) + ".png", kShotWidth, kShotHeight, raisePose(raise[i]), false,
                   targetRockPose(0)});
  for (int i = 0; i < 3; ++i)
    out.push_back(
        {"shmurta_anim_shoot" + number(i) + ".png", kShotWidth, kShotHeight, recoilPose(i), false, targetRockPose(0)});
  for (int i = 1; i <= 4; ++i)
    out.push_back(
        {"shmurta_anim_2_shoot_up" + number(i) + ".png", kShotWidth, kShotHeight, upPose(i), false, targetRockPose(0)});
  for (int i = 0; i < 7; ++i)
    out.push_back({"shmurta_die_" + number(i) + ".png", kWalkSize, kWalkSize, diePose(i), true, targetKnockPose(i)});
  return out;
}

struct Box {
  int left, top, right, bottom;  // inclusive
};

// The painted extent: columns of every painted pixel, and as the bottom the
// lowest row that is clearly covered (five pixels at least half opaque), so
// that a rounded figure lying down really rests on its row.
Box paintedBox(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  Box b{w, h, -1, -1};
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    int solid = 0;
    for (int x = 0; x < w; ++x) {
      if (row[x] >> 24) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
      }
      solid += (row[x] >> 24) >= 128;
    }
    if (solid >= 5) b.bottom = y;
  }
  return b;
}

// Paints a figure facing right on the walk canvas's coordinates at a scale:
// the creature in a pose, or the training target.
using FigurePainter = std::function<void(cairo_t*, double scale)>;

// Where a frame's figure goes: its scale (a flung figure a little smaller)
// and the shift from the scratch canvas onto the frame.
struct Placement {
  double scale;
  int dx, dy;
};

// A roomy scratch canvas, so that a tipped-over figure is never cut off
// before it is moved into place.
constexpr int kMargin = 96;

Box paintScratch(Canvas& scratch, const Frame& f, const FigurePainter& figure, double scale) {
  cairo_t* cr = scratch.cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, kMargin, kMargin + f.height - kWalkSize);
  figure(cr, scale);
  cairo_restore(cr);
  return paintedBox(scratch.surface());
}

// A dying figure rests on row 91 between the figure columns; the others stay
// where they are painted. The creature's placement is found bare, so that a
// marked one lies exactly over it.
Placement place(const Frame& f, const FigurePainter& figure, double scale) {
  Canvas scratch(f.width + 2 * kMargin, f.height + 2 * kMargin);
  Placement at{scale, -kMargin, -kMargin};
  Box b = paintScratch(scratch, f, figure, at.scale);
  // A figure flung wider than the figure columns is drawn a little smaller.
  for (int tries = 0; f.fitToGround && tries < 6 && b.right - b.left > kFigureRight - kFigureLeft; ++tries) {
    at.scale *= 0.985 * (kFigureRight - kFigureLeft) / (b.right - b.left);
    b = paintScratch(scratch, f, figure, at.scale);
  }
  if (f.fitToGround) {
    at.dy = kFeetRow - b.bottom;
    const int centre = (kFigureLeft + kFigureRight + 1) / 2;
    const int dx = centre - (b.left + b.right + 1) / 2;
    at.dx = std::max(std::min(dx, kFigureRight - b.right), kFigureLeft - b.left);
  }
  return at;
}

// `blaster`: the frame's creature has dropped its blaster, which lies in
// front of a creature still on its feet and half hidden behind one lying down.
void paintFrame(Canvas& canvas, const Frame& f, const Placement& at, const FigurePainter& figure, bool blaster) {
  Canvas scratch(f.width + 2 * kMargin, f.height + 2 * kMargin);
  paintScratch(scratch, f, figure, at.scale);
  cairo_t* out = canvas.cr();
  cairo_save(out);
  // Nothing below the feet row: a faint edge under a lying figure is cut off.
  cairo_rectangle(out, 0, 0, f.width, f.height - (kWalkSize - 1 - kFeetRow));
  cairo_clip(out);
  const bool lying = f.pose.tilt < -0.5;
  if (blaster && lying) paintDroppedBlaster(out, 58);
  cairo_set_source_surface(out, scratch.surface(), at.dx, at.dy);
  cairo_paint(out);
  if (blaster && !lying) paintDroppedBlaster(out, 58);
  cairo_restore(out);
}

// The mark alone: every pixel where the marked creature differs from the bare
// one, as the marked creature has it; clear elsewhere. Drawn over the bare
// creature it gives the marked one.
void keepDifference(Canvas& marked, const Canvas& bare) {
  cairo_surface_flush(marked.surface());
  cairo_surface_flush(bare.surface());
  const int w = marked.width(), h = marked.height();
  const int ms = cairo_image_surface_get_stride(marked.surface());
  const int bs = cairo_image_surface_get_stride(bare.surface());
  unsigned char* md = cairo_image_surface_get_data(marked.surface());
  const unsigned char* bd = cairo_image_surface_get_data(bare.surface());
  for (int y = 0; y < h; ++y) {
    auto* m = reinterpret_cast<std::uint32_t*>(md + static_cast<std::ptrdiff_t>(y) * ms);
    const auto* b = reinterpret_cast<const std::uint32_t*>(bd + static_cast<std::ptrdiff_t>(y) * bs);
    for (int x = 0; x < w; ++x)
      if (m[x] == b[x]) m[x] = 0;
  }
  cairo_surface_mark_dirty(marked.surface());
}

// Copies source into target flipped left to right, pixel for pixel.
void mirrorInto(const Canvas& source, Canvas& target) {
  cairo_surface_flush(source.surface());
  cairo_surface_flush(target.surface());
  const int w = source.width(), h = source.height();
  const int ss = cairo_image_surface_get_stride(source.surface());
  const int ts = cairo_image_surface_get_stride(target.surface());
  const unsigned char* sd = cairo_image_surface_get_data(source.surface());
  unsigned char* td = cairo_image_surface_get_data(target.surface());
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(sd + static_cast<std::ptrdiff_t>(y) * ss);
    auto* out = reinterpret_cast<std::uint32_t*>(td + static_cast<std::ptrdiff_t>(y) * ts);
    for (int x = 0; x < w; ++x) out[w - 1 - x] = in[x];
  }
  cairo_surface_mark_dirty(target.surface());
}

}  // namespace

// A side's badge: the head of its standing creature wearing the side's mark,
// on a disc of the team colour.
void paintSideBadge(cairo_t* cr, int side) {
  const dedaru::TeamColour c = dedaru::teamColour(side);
  const figure::Rgb team = figure::rgb8(c.r, c.g, c.b);
  const double centre = kStatusSize / 2.0, radius = centre - 1.2;
  figure::ellipsePath(cr, centre, centre, radius, radius);
  figure::fillFlat(cr, figure::mix(team, figure::kWhite, 0.45));
  cairo_new_path(cr);
  cairo_save(cr);
  figure::ellipsePath(cr, centre, centre, radius - 0.6, radius - 0.6);
  cairo_clip(cr);
  constexpr double kScale = 0.46;
  cairo_translate(cr, centre - 51 * kScale, centre + 2.5 - 44 * kScale);
  cairo_scale(cr, kScale, kScale);
  ShmurtaPose pose = walkPose(0);
  pose.mark = side;
  paintShmurta(cr, pose);
  cairo_restore(cr);
  figure::ellipsePath(cr, centre, centre, radius, radius);
  figure::ink(cr, 1.8);
}

// A side that is out: its badge faded to grey and struck through in red.
void strikeOut(Canvas& badge) {
  cairo_surface_flush(badge.surface());
  const int stride = cairo_image_surface_get_stride(badge.surface());
  unsigned char* data = cairo_image_surface_get_data(badge.surface());
  for (int y = 0; y < badge.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < badge.width(); ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      const std::uint32_t grey = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
      const std::uint32_t faded = std::min(a, (grey * 3 + a) / 4);  // paler, still premultiplied
      row[x] = a << 24 | faded << 16 | faded << 8 | faded;
    }
  }
  cairo_surface_mark_dirty(badge.surface());
  cairo_t* cr = badge.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& [width, colour] : {std::pair{5.0, figure::kInk}, std::pair{2.8, figure::rgb8(230, 40, 40)}}) {
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 24, 24);
    cairo_move_to(cr, 24, 8);
    cairo_line_to(cr, 8, 24);
    figure::setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

// Saves a right-facing frame under folder and its mirror image under folder/2/.
void saveBothFacings(const Canvas& right, const std::string& folder, const std::string& file) {
  savePng(right, folder + file);
  Canvas left(right.width(), right.height());
  mirrorInto(right, left);
  savePng(left, folder + "2/" + file);
}

void paintCreature() {
  for (const Frame& f : frames()) {
    auto creature = [&f](int mark) {
      return [&f, mark](cairo_t* cr, double scale) {
        ShmurtaPose pose = f.pose;
        pose.scale = scale;
        pose.mark = mark;
        paintShmurta(cr, pose);
      };
    };
    const Placement at = place(f, creature(0), f.pose.scale);
    Canvas bare(f.width, f.height);
    paintFrame(bare, f, at, creature(0), f.pose.droppedBlaster);
    saveBothFacings(bare, "harak/", f.file);
    for (int side = 1; side <= 3; ++side) {
      Canvas marked(f.width, f.height);
      paintFrame(marked, f, at, creature(side), f.pose.droppedBlaster);
      keepDifference(marked, bare);
      saveBothFacings(marked, "harak/mark" + std::to_string(side) + "/", f.file);
    }
    // The training target: a straw dummy on a post in the same frame, at its
    // full size even where it lies down.
    Frame asTarget = f;
    asTarget.fitToGround = false;
    auto target = [&f](cairo_t* cr, double scale) { paintTrainingTarget(cr, f.target, scale); };
    Canvas dummy(f.width, f.height);
    paintFrame(dummy, asTarget, place(asTarget, target, 1.0), target, false);
    saveBothFacings(dummy, "harak/target/", f.file);
  }
  for (int side = 1; side <= 3; ++side) {
    Canvas badge(kStatusSize, kStatusSize);
    paintSideBadge(badge.cr(), side);
    savePng(badge, "gfx/side" + std::to_string(side) + ".png");
    strikeOut(badge);
    savePng(badge, "gfx/side" + std::to_string(side) + "_out.png");
  }
  for (int i = 1; i <= 4; ++i) {
    Canvas icon(kStatusSize, kStatusSize);
    paintStatusIcon(icon.cr(), i);
    savePng(icon, "harak/s" + std::to_string(i) + ".png");
  }
}

}  // namespace assetgen
