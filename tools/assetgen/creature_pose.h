// The shmurta, the little furry creature every side fields: one painter that
// draws it facing right in any pose of its walk, shot, upward-shot and dying
// animations. Coordinates are those of the 96 x 96 walk canvas, feet resting on
// the line y = 91.8 (so the feet fill row 91 and rows 92.. stay clear); the
// taller shot canvases translate the painter down by 18 rows.
#pragma once

#include <cairo.h>

namespace assetgen {

enum class ShmurtaEyes { Open, Focus, Shut, Dizzy, Dead };
enum class ShmurtaMouth { Smile, Grin, Ouch, Wavy, Tongue };
// Where the front paw is: on the blaster's grip, or flung up empty-handed.
enum class ShmurtaPaws { Blaster, Flail, Limp };

struct ShmurtaFoot {
  double dx = 0;    // forward (+) or back (-) of the rest position
  double lift = 0;  // height above the ground
};

struct ShmurtaPose {
  // Whole figure: rotation (radians, + clockwise) about (pivotX, pivotY), then scale about it.
  double tilt = 0;
  double pivotX = 48;
  double pivotY = 88;
  double scale = 1;

  double bob = 0;     // body and head lifted by this many pixels
  double squash = 0;  // 0 round .. 0.3 squashed flat and wide
  double lean = 0;    // upper body leaning back (+) or forward (-) about the hips, radians
  double headTilt = 0;
  double neck = 0;  // head pulled down into the body by this many pixels
  ShmurtaFoot front, back;
  double tailSwing = 0;  // radians
  double earFlop = 0;    // 0 perky .. 1 blown flat back

  ShmurtaEyes eyes = ShmurtaEyes::Open;
  ShmurtaMouth mouth = ShmurtaMouth::Smile;
  double lookX = 0.3, lookY = 0;  // pupils, -1 .. 1
  bool brows = false;             // determined eyebrows

  ShmurtaPaws paws = ShmurtaPaws::Blaster;
  double raise = 0;             // blaster: 0 held low at the hip .. 1 aimed forward over the head
  double up = 0;                // blaster: 0 aimed forward .. 1 pointing straight up
  double swing = 0;             // small swing of the low-held blaster while walking, radians
  double recoil = 0;            // blaster kicked back by this many pixels
  double kick = 0;              // blaster muzzle kicked up, radians
  double charge = 0;            // 0 .. 1 glow gathering at the muzzle
  double flash = 0;             // 0 .. 1 muzzle flash
  bool droppedBlaster = false;  // not in the paw: the frame paints it lying on the ground
  bool halo = false;            // a little halo over the head

  int mark = 0;  // the side whose mark (headgear and scarf) it wears; 0 none
};

// Paints the creature facing right with the current cairo transform.
void paintShmurta(cairo_t* cr, const ShmurtaPose& pose);

// Paints the blaster lying on the ground (its grip at gripX), for the frames in
// which the creature has dropped it.
void paintDroppedBlaster(cairo_t* cr, double gripX);

}  // namespace assetgen
