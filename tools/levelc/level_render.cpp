/*
 * Draws a compiled level as coloured boxes in memory and writes the result out as a binary PPM.
 * Positions stay in world pixels until Picture::fill turns them into picture pixels and clips
 * them, so callers may pass boxes that lie partly or wholly outside the area. boxFor picks a box
 * for each record's type, and renderLevelPicture paints the ground colour, the cell grid, the
 * background layers, the other records and last the view frame. Later paint covers earlier paint,
 * so that order decides what stays visible.
 */
#include "level_render.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/records.h"
#include "world/object_types.h"

namespace dedaru::levelc {
namespace {

// World area shown: a little more than the view the arrow keys reach.
constexpr int kLeft = -256;
constexpr int kTop = -48;
constexpr int kRight = 1984;
constexpr int kBottom = 1888;
constexpr int kScale = 2;  // world pixels per picture pixel

struct Rgb {
  std::uint8_t r, g, b;
};

// The offset is counted from the record's position, and all four numbers are world pixels. An
// outlined box leaves its inside unpainted, so what lies behind it still shows.
struct Box {
  int dx, dy, w, h;
  Rgb colour;
  bool outline;
};

class Picture {
 public:
  Picture() : w_((kRight - kLeft) / kScale), h_((kBottom - kTop) / kScale), px_(static_cast<std::size_t>(w_) * h_) {}

  // Both edges are converted separately and the far one is left out: a box at x = 48, 48 wide,
  // covers columns (48 + 256) / 2 = 152 up to, not including, 176. Clamping to the picture keeps
  // blend inside the pixel array, and a box wholly outside gives an empty loop.
  void fill(int wx, int wy, int ww, int wh, Rgb c, int alpha = 255) {
    int x0 = std::max(0, (wx - kLeft) / kScale), y0 = std::max(0, (wy - kTop) / kScale);
    int x1 = std::min(w_, (wx + ww - kLeft) / kScale), y1 = std::min(h_, (wy + wh - kTop) / kScale);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) blend(x, y, c, alpha);
  }

  void frame(int wx, int wy, int ww, int wh, Rgb c) {
    // One picture pixel in world units; a thinner edge at an even offset would round to no pixels
    // at all.
    int t = kScale;
    fill(wx, wy, ww, t, c);
    fill(wx, wy + wh - t, ww, t, c);
    fill(wx, wy, t, wh, c);
    fill(wx + ww - t, wy, t, wh, c);
  }

  bool write(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", w_, h_);
    for (const Rgb& p : px_) {
      std::fputc(p.r, f);
      std::fputc(p.g, f);
      std::fputc(p.b, f);
    }
    // Closing flushes the buffered bytes, so a failure at that point is reported too.
    return std::fclose(f) == 0;
  }

 private:
  // Integer mix of new over old: 255 replaces the pixel exactly. Water at 170 over the ground's
  // blue of 40 gives (230 * 170 + 40 * 85) / 255 = 166.
  void blend(int x, int y, Rgb c, int a) {
    Rgb& p = px_[static_cast<std::size_t>(y) * w_ + x];
    p.r = static_cast<std::uint8_t>((c.r * a + p.r * (255 - a)) / 255);
    p.g = static_cast<std::uint8_t>((c.g * a + p.g * (255 - a)) / 255);
    p.b = static_cast<std::uint8_t>((c.b * a + p.b * (255 - a)) / 255);
  }

  // Both sizes must stay declared before the pixels, because members are initialised in this order
  // and the array's length is computed from them.
  int w_, h_;
  std::vector<Rgb> px_;
};

// The first matching test wins, and a type that matches none gets a green outline of one cell.
Box boxFor(int t) {
  if (t == type::kSpawnBlock) return {0, 0, 48, 48, {40, 220, 60}, false};
  if (t == type::kWall) return {0, 0, 48, 48, {120, 120, 130}, false};
  if (t >= type::kMossyCobbles && t <= type::kSandstone) return {0, 0, 48, 48, {150, 110, 70}, false};
  if (t >= type::kSteelCrate && t <= type::kEarth) return {0, 0, 48, 48, {100, 80, 60}, false};
  if (t == type::kSnowyGranite) return {0, 16, 48, 48, {90, 120, 70}, false};
  if (t == type::kBrick || t == type::kCrackedBrick) return {0, 1, 48, 48, {190, 80, 50}, false};
  if (t == type::kWood || t == type::kCrackedWood) return {0, 1, 48, 48, {200, 160, 90}, false};
  if (t == type::kBarrel) return {0, 8, 48, 40, {230, 40, 30}, false};
  if (t == type::kPortal) return {0, 0, 48, 44, {220, 40, 220}, false};
  if (t == type::kLargeBlock || t == type::kLargeBlock2) return {0, 0, 91, 48, {60, 160, 200}, false};
  if (t == type::kMarkedBlock) return {0, 0, 48, 48, {140, 140, 60}, false};
  if (t == type::kLamp) return {0, 0, 32, 48, {255, 230, 120}, false};
  if (t == type::kWater) return {0, 0, 48, 48, {40, 80, 230}, false};
  if (t >= type::kFirstBackFence && t <= type::kLastBackFence) return {0, 0, 48, 48, {160, 120, 60}, true};
  if (t >= type::kFirstFence && t <= type::kLastFence) return {0, 12, 48, 48, {200, 150, 80}, true};
  if (t >= type::kFirstFarLayer && t <= type::kLastFarLayer) return {0, 0, 1300, 700, {90, 90, 200}, true};
  if (t >= type::kSpringAtRest && t <= type::kLastSpringStage) return {0, 4, 48, 48, {250, 250, 0}, false};
  if (t >= type::kFirstNearLayer && t <= type::kLastNearLayer) return {0, 0, 1800, 500, {90, 200, 200}, true};
  // The catalogue's eighteen artifacts.
  if (t >= type::kFirstArtifact && t <= type::kFirstArtifact + 17) return {8, 16, 32, 32, {255, 140, 255}, false};
  if (t == type::kChest || t == type::kChest2) return {0, 4, 48, 44, {170, 110, 30}, false};
  if (t == type::kVine) return {25, 0, 24, 48, {70, 150, 70}, true};
  if (t == type::kSkullAndBones || t == type::kHollowLog) return {0, 28, 48, 20, {70, 150, 70}, true};
  if (t == type::kStreetLamp) return {0, -30, 48, 78, {70, 150, 70}, true};
  if (t == type::kPebbles) return {0, 30, 48, 18, {70, 150, 70}, true};
  return {0, 0, 48, 48, {70, 170, 90}, true};
}

}  // namespace

bool renderLevelPicture(const CompiledLevel& level, const std::string& ppmPath) {
  Picture pic;
  pic.fill(kLeft, kTop, kRight - kLeft, kBottom - kTop, {24, 28, 40});
  for (int x = 0; x < kRight; x += 48) pic.fill(x, kTop, 2, kBottom - kTop, {36, 40, 56});
  for (int y = 0; y < kBottom; y += 48) pic.fill(kLeft, y, kRight - kLeft, 2, {36, 40, 56});
  // Backgrounds first, then everything in list order, like the game.
  for (int pass = 0; pass < 2; ++pass)
    for (const LevelRecord& r : level.records) {
      const ExtraPass layer = objectType(r.type).extraPass;
      const bool background = layer == ExtraPass::kFarLayer || layer == ExtraPass::kNearLayer;
      // Pass 0 takes the two background layers and pass 1 the rest, so each record is drawn once
      // and list order holds within a pass.
      if (background != (pass == 0)) continue;
      Box b = boxFor(r.type);
      if (b.outline)
        pic.frame(r.x + b.dx, r.y + b.dy, b.w, b.h, b.colour);
      else
        pic.fill(r.x + b.dx, r.y + b.dy, b.w, b.h, b.colour, r.type == type::kWater ? 170 : 255);
      // The stripe's place tells the channel: owners 0 to 3 put it 8, 16, 24 or 32 pixels in.
      if (r.type == type::kPortal) pic.fill(r.x + 8 + 8 * r.owner, r.y + 8, 6, 28, {255, 255, 255});
    }
  // The view the arrow keys reach.
  pic.frame(-128, 0, 1048 + 800 + 128, 1228 + 600, {255, 255, 255});
  return pic.write(ppmPath);
}

}  // namespace dedaru::levelc
