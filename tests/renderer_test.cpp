// The software renderer: colour-keyed and clipped sprites, zoomed and blended
// quads, boxes and text, collision tests and the screenshot writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/images/image_decoding.h"
#include "platform/platform.h"
#include "platform/render/pixel_rows.h"
#include "platform/render/software_renderer.h"

namespace dedaru {
namespace {

constexpr int kW = SoftwareRenderer::kWidth;
constexpr int kH = SoftwareRenderer::kHeight;

// Alpha is made unsigned before the shift, because 255 << 24 does not fit a signed int. Channels
// are not masked, so each must be 0..255; argb(255, 10, 20, 30) is 0xFF0A141E.
std::uint32_t argb(int a, int r, int g, int b) {
  return (static_cast<std::uint32_t>(a) << 24) | (r << 16) | (g << 8) | b;
}
int red(std::uint32_t p) { return (p >> 16) & 0xFF; }
int green(std::uint32_t p) { return (p >> 8) & 0xFF; }
int blue(std::uint32_t p) { return p & 0xFF; }

// Rows follow each other without padding, kW pixels each. Nothing checks the range, so x and y
// must lie on the screen.
std::uint32_t at(const SoftwareRenderer& r, int x, int y) { return r.pixels()[y * kW + x]; }

// Each channel within one step of the exact (real-valued) expectation.
void expectNear(std::uint32_t actual, double r, double g, double b) {
  // The back buffer stays opaque whatever is blended onto it, so alpha gets no tolerance.
  EXPECT_EQ(actual >> 24, 0xFFu);
  EXPECT_NEAR(red(actual), r, 1.0);
  EXPECT_NEAR(green(actual), g, 1.0);
  EXPECT_NEAR(blue(actual), b, 1.0);
}

TEST(Renderer, ClearConvertsTheGameColour) {
  SoftwareRenderer r;
  // rgb() keeps red in its lowest byte while the buffer keeps it in bits 16 to 23, so clearing has
  // to swap red and blue. Three different channels make a missed swap visible, and the two corners
  // show that the fill reaches both ends.
  r.clear(rgb(10, 20, 30));
  EXPECT_EQ(at(r, 0, 0), argb(255, 10, 20, 30));
  EXPECT_EQ(at(r, kW - 1, kH - 1), argb(255, 10, 20, 30));
}

TEST(Sprites, ColourKeyAndAlpha) {
  SoftwareRenderer r;
  r.clear(rgb(0, 0, 200));
  const std::uint32_t image[] = {
      argb(255, 0, 0, 0),        // pure black: transparent
      argb(0, 90, 90, 90),       // alpha 0: transparent
      argb(255, 250, 10, 1),     // opaque: copied
      argb(128, 255, 255, 255),  // half: blended
      argb(255, 0, 0, 1),        // almost black: drawn
  };
  r.setSpriteImage(7, 5, 1, image, 0);
  r.drawSprite(7, 10, 10);
  EXPECT_EQ(at(r, 10, 10), argb(255, 0, 0, 200));
  EXPECT_EQ(at(r, 11, 10), argb(255, 0, 0, 200));
  EXPECT_EQ(at(r, 12, 10), argb(255, 250, 10, 1));
  // White at alpha 128 over (0, 0, 200) gives 128 in red and green, and 128 + 200 * 127 / 255 =
  // 227.6 in blue. The helper leaves room for either rounding.
  expectNear(at(r, 13, 10), 255 * 128 / 255.0, 255 * 128 / 255.0, 255 * 128 / 255.0 + 200 * 127 / 255.0);
  EXPECT_EQ(at(r, 14, 10), argb(255, 0, 0, 1));
  EXPECT_EQ(at(r, 15, 10), argb(255, 0, 0, 200));
}

TEST(Sprites, EmptyIdsDrawNothing) {
  SoftwareRenderer r;
  r.clear(rgb(1, 2, 3));
  r.drawSprite(42, 0, 0);
  EXPECT_EQ(r.spriteWidth(42), 0);
  EXPECT_EQ(r.spriteHeight(42), 0);
  EXPECT_TRUE(std::all_of(r.pixels(), r.pixels() + kW * kH, [](std::uint32_t p) { return p == argb(255, 1, 2, 3); }));
  // A picture with an empty side leaves the id empty, and its null pixels are accepted because
  // there are none to read.
  r.setSpriteImage(42, 0, 5, nullptr, 0);
  EXPECT_EQ(r.spriteWidth(42), 0);
}

// A sprite whose every pixel is different, with a transparent hole, drawn at
// positions across every edge; compared with a pixel-by-pixel reference.
TEST(Sprites, ClippedAtEveryEdge) {
  const int w = 13, h = 9;
  // Red is at most 12 * 19 = 228 and green at most 8 * 27 = 216, so no value wraps and no two
  // pixels match; a picture shifted by one pixel cannot pass. The constant blue of 99 keeps the
  // pixel at (0, 0) from being the black key.
  std::vector<std::uint32_t> image(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image[y * w + x] = (x == 4 && y == 3) ? 0xFF000000u : argb(255, x * 19, y * 27, 99);
  // The first rows cut the sprite at the edges, {-13, 0} and {10, -9} put it just outside, and the
  // INT_MIN and INT_MAX rows make a sum such as x + w overflow if it is formed in int.
  const std::pair<int, int> positions[] = {
      {0, 0},
      {-5, -4},
      {kW - 6, kH - 3},
      {-12, 200},
      {kW - 1, 0},
      {300, -8},
      {300, kH - 1},
      {-13, 0},
      {kW, 10},
      {10, kH},
      {10, -9},
      {INT_MIN, 0},
      {INT_MAX, 0},
      {0, INT_MIN},
      {0, INT_MAX},
      {-100000, 5},
      {INT_MAX - 5, INT_MAX - 5},
  };
  for (auto [px, py] : positions) {
    SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
    SoftwareRenderer r;
    r.clear(rgb(0, 0, 50));
    r.setSpriteImage(1, w, h, image.data(), 0);
    r.drawSprite(1, px, py);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Widened because x - INT_MIN does not fit an int; the reference must not suffer from the
        // overflow it is there to detect.
        const long long sx = static_cast<long long>(x) - px, sy = static_cast<long long>(y) - py;
        std::uint32_t expected = argb(255, 0, 0, 50);
        // The hole at (4, 3) is left out, so the background is expected to show through it.
        if (sx >= 0 && sx < w && sy >= 0 && sy < h && !(sx == 4 && sy == 3)) expected = image[sy * w + sx];
        ASSERT_EQ(at(r, x, y), expected) << "at " << x << "," << y;
      }
  }
}

// The editor's palette pictures: shrunk to the box, proportions kept, centred;
// small pictures keep their size; keyed pixels stay transparent.
TEST(Sprites, FittedIntoABox) {
  SoftwareRenderer r;
  std::vector<std::uint32_t> wide(100 * 50, argb(255, 200, 0, 0));
  wide[0] = argb(255, 0, 0, 0);  // keyed corner
  r.setSpriteImage(1, 100, 50, wide.data(), 0);
  // Starts one pixel after the keyed corner, so the 10 x 10 picture is made of 100 solid red
  // pixels.
  r.setSpriteImage(2, 10, 10, wide.data() + 1, 0);
  r.clear(rgb(0, 0, 9));
  // The free height is 50 - 25 = 25, and half of it rounds down to 12, hence row 112. The checks
  // below take the picture's last pixel at (149, 136) and then the first pixels outside it.
  r.drawSpriteFitted(1, 100, 100, 50, 50);  // 100 x 50 -> 50 x 25 at (100, 112)
  // Shrinking two pixels into one must not mix the keyed pixel with its red neighbours.
  EXPECT_EQ(at(r, 100, 112), argb(255, 0, 0, 9)) << "the keyed pixel";
  EXPECT_EQ(at(r, 101, 112), argb(255, 200, 0, 0));
  EXPECT_EQ(at(r, 149, 136), argb(255, 200, 0, 0));
  EXPECT_EQ(at(r, 150, 136), argb(255, 0, 0, 9));
  EXPECT_EQ(at(r, 120, 111), argb(255, 0, 0, 9));
  EXPECT_EQ(at(r, 120, 137), argb(255, 0, 0, 9));
  r.drawSpriteFitted(2, 300, 300, 50, 50);  // not enlarged: 10 x 10 at (320, 320)
  EXPECT_EQ(at(r, 320, 320), argb(255, 200, 0, 0));
  EXPECT_EQ(at(r, 329, 329), argb(255, 200, 0, 0));
  EXPECT_EQ(at(r, 330, 330), argb(255, 0, 0, 9));
  r.drawSpriteFitted(1, 790, -20, 50, 50);  // clipped, not a fault
  // A box without width leaves no room to scale into. The call has to return without dividing by
  // zero; no pixel is checked after it.
  r.drawSpriteFitted(1, 10, 10, 0, 50);
}

TEST(Sprites, OverlapIsStrict) {
  SoftwareRenderer r;
  std::vector<std::uint32_t> solid(10 * 20, 0xFF808080u);
  r.setSpriteImage(1, 10, 20, solid.data(), 0);
  r.setSpriteImage(2, 10, 20, solid.data(), 0);
  struct Case {
    int bx, by;
    bool overlap;
  };
  // The sprites are 10 x 20, so an offset of 10 across or 20 down makes them share an edge, which
  // is no overlap, while 9 or 19 leaves one pixel in common. At INT_MAX the right edge would wrap
  // to a negative number if it were added up in int.
  const Case cases[] = {{10, 0, false},  {9, 0, true},        {-10, 0, false},          {-9, 0, true},
                        {0, 20, false},  {0, 19, true},       {0, -20, false},          {9, 19, true},
                        {10, 20, false}, {INT_MAX, 0, false}, {INT_MIN, INT_MIN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bx) + "," + std::to_string(c.by));
    EXPECT_EQ(r.spritesOverlap(1, 0, 0, 2, c.bx, c.by), c.overlap);
    // The same pair with the arguments exchanged: the answer must not depend on which sprite comes
    // first.
    EXPECT_EQ(r.spritesOverlap(2, c.bx, c.by, 1, 0, 0), c.overlap);
  }
  EXPECT_FALSE(r.spritesOverlap(1, 0, 0, 3, 0, 0));  // 3 is empty
  EXPECT_FALSE(r.spritesOverlap(3, 0, 0, 1, 0, 0));
}

TEST(Sprites, TouchOnlyWhereInkMeets) {
  SoftwareRenderer r;
  // Wide rows: the mask spans several 64-bit words. One ink pixel each.
  const int w = 150, h = 3;
  // Opaque black is the key colour, so these pictures start with no ink at all.
  std::vector<std::uint32_t> a(w * h, 0xFF000000u), b(w * h, 0xFF000000u), faint(w * h, 0xFF000000u);
  a[1 * w + 100] = 0xFFFFFFFFu;
  b[1 * w + 37] = 0xFF00FF00u;
  faint[1 * w + 37] = argb(127, 255, 255, 255);  // below half alpha: does not count
  r.setSpriteImage(1, w, h, a.data(), 0);
  r.setSpriteImage(2, w, h, b.data(), 0);
  r.setSpriteImage(3, w, h, faint.data(), 0);
  // a's ink at screen x = ax + 100, b's at bx + 37.
  EXPECT_TRUE(r.spritesTouch(1, 0, 0, 2, 63, 0));
  // 63 + 37 = 100, so the two ink pixels meet. They lie at columns 100 and 37, in different 64-bit
  // words of their rows, so the masks have to be shifted across a word boundary to find the hit.
  EXPECT_TRUE(r.spritesTouch(2, 63, 0, 1, 0, 0));
  EXPECT_FALSE(r.spritesTouch(1, 0, 0, 2, 62, 0));
  EXPECT_FALSE(r.spritesTouch(1, 0, 0, 2, 64, 0));
  EXPECT_FALSE(r.spritesTouch(1, 0, 0, 2, 63, 1));
  EXPECT_TRUE(r.spritesOverlap(1, 0, 0, 2, 62, 0));  // the rectangles do overlap
  EXPECT_FALSE(r.spritesTouch(1, 0, 0, 3, 63, 0));
  EXPECT_FALSE(r.spritesTouch(1, 0, 0, 4, 63, 0));  // empty id

  // Every relative offset of two solid-ink sprites agrees with the rectangles.
  std::vector<std::uint32_t> solid(70 * 2, 0xFF404040u);
  r.setSpriteImage(5, 70, 2, solid.data(), 0);
  // Width 70 needs a second mask word that is partly used, and dx from -72 to 72 runs past both
  // ends. With dy = 1 the sprites share one of their two rows, so the answer depends on dx alone.
  for (int dx = -72; dx <= 72; ++dx)
    ASSERT_EQ(r.spritesTouch(5, 0, 0, 5, dx, 1), r.spritesOverlap(5, 0, 0, 5, dx, 1)) << dx;
}

// --- quads ------------------------------------------------------------------------

// A renderer with sprite/quad 1 made from a one-row picture.
struct QuadFixture {
  SoftwareRenderer r;
  // Repeats the row `height` times to make the picture. The sprite must be set in quad mode before
  // createQuad, which refuses other sprites.
  explicit QuadFixture(std::vector<std::uint32_t> row, int height = 1) {
    std::vector<std::uint32_t> image;
    for (int y = 0; y < height; ++y) image.insert(image.end(), row.begin(), row.end());
    r.setSpriteImage(1, static_cast<int>(row.size()), height, image.data(), kSpriteModeQuad);
    EXPECT_TRUE(r.createQuad(1, 1));
    r.clear(rgb(0, 0, 0));
  }
  // Opens a batch of its own for each call, so each draw starts from the default blend. The zoom
  // belongs to the quad and stays from one call to the next.
  void draw(int x, int y, int opacity = 255) {
    r.beginQuads();
    r.drawQuad(1, x, y, opacity);
    r.endQuads();
  }
};

TEST(Quads, OnlyFromModeFourSprites) {
  SoftwareRenderer r;
  const std::uint32_t px = 0xFFFFFFFFu;
  r.setSpriteImage(1, 1, 1, &px, kSpriteModePlain);
  r.setSpriteImage(2, 1, 1, &px, kSpriteModeQuad);
  // Sprite 1 has the plain mode and sprite 99 was never set. Both calls fail, and drawing quads 1
  // and 3 later leaves the pixel black.
  EXPECT_FALSE(r.createQuad(1, 1));
  EXPECT_FALSE(r.createQuad(3, 99));
  EXPECT_TRUE(r.createQuad(2, 2));
  r.clear(0);
  r.beginQuads();
  r.drawQuad(1, 0, 0, 255);
  r.drawQuad(3, 0, 0, 255);
  r.endQuads();
  EXPECT_EQ(at(r, 0, 0), argb(255, 0, 0, 0));
  r.drawQuad(2, 0, 0, 255);  // outside a batch: nothing
  EXPECT_EQ(at(r, 0, 0), argb(255, 0, 0, 0));
  r.beginQuads();
  r.drawQuad(2, 0, 0, 255);
  r.endQuads();
  EXPECT_EQ(at(r, 0, 0), argb(255, 255, 255, 255));
}

TEST(Quads, ZoomScalesAndMirrors) {
  const std::uint32_t R = argb(255, 255, 0, 0), G = argb(255, 0, 255, 0), B = argb(255, 0, 0, 255);
  const std::uint32_t K = argb(255, 0, 0, 0);
  QuadFixture f({R, G, B});
  f.draw(10, 5);
  // Reads one pixel more on each side of the three texels, so a quad drawn too wide or one pixel
  // off is caught. Before any zoom the quad has its picture's own size.
  EXPECT_EQ(std::vector<std::uint32_t>(f.r.pixels() + 5 * kW + 9, f.r.pixels() + 5 * kW + 14),
            (std::vector<std::uint32_t>{K, R, G, B, K}));

  f.r.clear(0);
  // The zoom is a size in pixels, not a factor: 6 x 2 from a 3 x 1 picture makes each texel two
  // wide and two high.
  f.r.zoomQuad(1, 6, 2);
  f.draw(10, 5);
  for (int y : {5, 6})
    EXPECT_EQ(std::vector<std::uint32_t>(f.r.pixels() + y * kW + 10, f.r.pixels() + y * kW + 16),
              (std::vector<std::uint32_t>{R, R, G, G, B, B}));
  EXPECT_EQ(at(f.r, 10, 7), K);

  // A negative width spans x + w .. x, the picture mirrored.
  f.r.clear(0);
  f.r.zoomQuad(1, -3, 1);
  f.draw(10, 5);
  // x = 10 with width -3 covers columns 7 to 9, so the slice from 6 to 10 has a black pixel at
  // both ends and the colours in reverse order.
  EXPECT_EQ(std::vector<std::uint32_t>(f.r.pixels() + 5 * kW + 6, f.r.pixels() + 5 * kW + 11),
            (std::vector<std::uint32_t>{K, B, G, R, K}));

  // Zero draws nothing; off-screen and far-off positions are clipped.
  f.r.clear(0);
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}}) {
    f.r.zoomQuad(1, w, h);
    f.draw(10, 5);
  }
  f.r.zoomQuad(1, 30, 30);
  // With a size of 30, x = -30 covers -30 to -1 and x = kW begins just past the right edge, so
  // each position misses the screen by one pixel or by far.
  for (auto [x, y] : {std::pair{-30, 0}, std::pair{kW, 0}, std::pair{0, kH}, std::pair{INT_MIN, INT_MIN},
                      std::pair{INT_MAX, INT_MAX}})
    f.draw(x, y);
  EXPECT_TRUE(std::all_of(f.r.pixels(), f.r.pixels() + kW * kH, [K](std::uint32_t p) { return p == K; }));
  // Columns and rows -29 to 0 are covered, so the one visible pixel is the quad's last and shows
  // the last texel, B.
  f.draw(-29, -29);  // one pixel left in the corner
  EXPECT_EQ(at(f.r, 0, 0), B);
  EXPECT_EQ(at(f.r, 1, 0), K);
  EXPECT_EQ(at(f.r, 0, 1), K);
  f.r.zoomQuad(1, -30, -30);
  f.draw(kW + 29, kH + 29);  // spans kW - 1 .. kW + 28: one pixel, mirrored: the last texel
  EXPECT_EQ(at(f.r, kW - 1, kH - 1), B);
  EXPECT_EQ(at(f.r, kW - 2, kH - 1), K);
}

TEST(Quads, VerticalMirror) {
  SoftwareRenderer r;
  const std::uint32_t column[] = {argb(255, 1, 0, 0), argb(255, 2, 0, 0)};
  r.setSpriteImage(1, 1, 2, column, kSpriteModeQuad);
  ASSERT_TRUE(r.createQuad(1, 1));
  r.zoomQuad(1, 1, -2);
  r.clear(0);
  r.beginQuads();
  // The picture is upside down: y = 3 with height -2 covers rows 1 and 2, and row 1 shows the
  // second texel. Row 3 itself stays outside.
  r.drawQuad(1, 3, 3, 255);  // rows 1 and 2
  r.endQuads();
  EXPECT_EQ(at(r, 3, 1), argb(255, 2, 0, 0));
  EXPECT_EQ(at(r, 3, 2), argb(255, 1, 0, 0));
  EXPECT_EQ(at(r, 3, 3), argb(255, 0, 0, 0));
}

TEST(Quads, OpacityMultipliesTheImageAlpha) {
  QuadFixture f({argb(255, 200, 100, 0), argb(128, 200, 100, 0), argb(0, 200, 100, 0)});
  f.r.clear(rgb(0, 0, 100));
  f.draw(0, 0, 128);
  // The two alphas multiply: the first texel keeps 128 / 255 = 0.50, the second 0.50 * 0.50 =
  // 0.25. Over blue 100 that gives about (100, 50, 50) and (50, 25, 75).
  const double a0 = 128 / 255.0, a1 = 128 / 255.0 * 128 / 255.0;
  expectNear(at(f.r, 0, 0), 200 * a0, 100 * a0, 100 * (1 - a0));
  expectNear(at(f.r, 1, 0), 200 * a1, 100 * a1, 100 * (1 - a1));
  EXPECT_EQ(at(f.r, 2, 0), argb(255, 0, 0, 100));
  f.r.clear(rgb(0, 0, 100));
  f.draw(0, 0, 0);
  EXPECT_EQ(at(f.r, 0, 0), argb(255, 0, 0, 100));
  f.draw(0, 0, 1000);  // more than 255 counts as 255
  EXPECT_EQ(at(f.r, 0, 0), argb(255, 200, 100, 0));
}

// The three pairs the game draws with, on an opaque back buffer (destination
// alpha 1); s, d channels in 0..1, a = texel alpha x opacity.
TEST(Quads, BlendPairs) {
  struct Case {
    const char* name;
    int source, destination;
    double (*expected)(double s, double d, double a);
  };
  // The lambdas capture nothing, so they convert to the plain function pointer in Case. The
  // formulas work on real numbers and leave the renderer's rounding to expectNear.
  const Case cases[] = {
      {"(5, 6) alpha blend", 5, 6, [](double s, double d, double a) { return s * a + d * (1 - a); }},
      {"(0, 0) restores (5, 6)", 0, 0, [](double s, double d, double a) { return s * a + d * (1 - a); }},
      {"(10, 7) bursts: src * (1 - dst) + dst", 10, 7,
       [](double s, double d, double a) { return s * a * (1 - d) + d; }},
      {"(10, 12) rays: src * (1 - dst) + dst * (1 - As)", 10, 12,
       [](double s, double d, double a) { return s * a * (1 - d) + d * (1 - a); }},
      {"(2, 2) additive, saturating", 2, 2, [](double s, double d, double a) { return std::min(1.0, s * a + d); }},
      {"(9, 1) modulate", 9, 1, [](double s, double d, double a) { return s * a * d; }},
  };
  // The alpha-0 texel matters for (9, 1): there s * a * d is 0, so a fully transparent texel still
  // turns the background black. Skipping such texels is right for the other pairs, but not for
  // that one.
  const std::uint32_t texels[] = {argb(255, 255, 128, 0), argb(200, 40, 230, 128), argb(0, 255, 255, 255)};
  const std::uint32_t backgrounds[] = {rgb(0, 0, 0), rgb(255, 255, 255), rgb(132, 200, 60)};
  for (const Case& c : cases)
    for (std::uint32_t texel : texels)
      for (std::uint32_t background : backgrounds)
        for (int opacity : {255, 100}) {
          SCOPED_TRACE(std::string(c.name) + " texel " + std::to_string(texel) + " on " + std::to_string(background) +
                       " opacity " + std::to_string(opacity));
          QuadFixture f({texel});
          f.r.clear(background);
          f.r.beginQuads();
          // Shows that the last pair set before a draw is the one that counts, and that setting a
          // pair does not add to an earlier one.
          f.r.setQuadBlend(10, 7);  // replaced by the case's pair
          f.r.setQuadBlend(c.source, c.destination);
          f.r.drawQuad(1, 4, 4, opacity);
          f.r.endQuads();
          const double a = (texel >> 24) / 255.0 * opacity / 255.0;
          // Converts the game colour to the buffer's layout by exchanging red and blue: rgb(132,
          // 200, 60) is 0x3CC884 and becomes 0xFF84C83C. Doing it here keeps the expectation
          // independent of the renderer's clear().
          const std::uint32_t d =
              0xFF000000u | ((background & 0xFF) << 16) | (background & 0xFF00) | (background >> 16);
          // Works out one channel of the expected pixel: `get` picks it from texel and background,
          // both are scaled to 0..1, and the result is scaled back to 0..255.
          auto channel = [&](int (*get)(std::uint32_t)) {
            return 255 * c.expected(get(texel) / 255.0, get(d) / 255.0, a);
          };
          expectNear(at(f.r, 4, 4), channel(red), channel(green), channel(blue));
        }
}

TEST(Quads, EveryBatchStartsWithTheAlphaBlend) {
  QuadFixture f({argb(128, 255, 255, 255)});
  f.r.clear(rgb(255, 255, 255));
  f.r.beginQuads();
  f.r.setQuadBlend(1, 1);  // (ZERO, ZERO): black
  f.r.drawQuad(1, 0, 0, 255);
  f.r.endQuads();
  // The colour is wiped out but the pixel stays opaque. This proves that the pair took effect,
  // without which the second half of the test would show nothing.
  EXPECT_EQ(at(f.r, 0, 0), argb(255, 0, 0, 0));
  f.r.clear(rgb(0, 0, 0));
  f.draw(0, 0);  // a new batch: (5, 6) again
  expectNear(at(f.r, 0, 0), 128, 128, 128);
}

TEST(Quads, FromABmpTheColourKeyIsTransparent) {
  const std::filesystem::path dir = "renderer_test_files";
  std::filesystem::create_directories(dir);
  // A 2 x 1 24-bit BMP: black, then white.
  std::uint8_t bmp[62] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40,
                          0,   0,   0,  2, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24};
  // The array's other unlisted bytes are zero, so the first pixel is black without being set.
  bmp[57] = bmp[58] = bmp[59] = 0xFF;
  const std::string bmpPath = (dir / "key.bmp").string();
  // The temporary stream is closed at the end of this statement, so the file is complete when
  // loadSprite opens it.
  std::ofstream(bmpPath, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  // The same picture as PNG keeps its black opaque in the quad.
  const std::uint32_t pixels[] = {argb(255, 0, 0, 0), argb(255, 255, 255, 255)};
  const std::string pngPath = (dir / "key.png").string();
  ASSERT_TRUE(writeRgbPng(pngPath, 2, 1, pixels));

  SoftwareRenderer r;
  ASSERT_TRUE(r.loadSprite(1, bmpPath, kSpriteModeQuad));
  ASSERT_TRUE(r.loadSprite(2, pngPath, kSpriteModeQuad));
  ASSERT_TRUE(r.createQuad(1, 1));
  ASSERT_TRUE(r.createQuad(2, 2));
  r.clear(rgb(0, 0, 200));
  r.beginQuads();
  r.drawQuad(1, 0, 0, 255);
  r.drawQuad(2, 0, 1, 255);
  r.endQuads();
  // The BMP's black is keyed out in the quad and the blue shows; two lines down the PNG's black is
  // drawn. The file format decides this, as both sprites were loaded with the same mode.
  EXPECT_EQ(at(r, 0, 0), argb(255, 0, 0, 200));
  EXPECT_EQ(at(r, 1, 0), argb(255, 255, 255, 255));
  EXPECT_EQ(at(r, 0, 1), argb(255, 0, 0, 0));
  // As plain sprites both keep black transparent.
  r.clear(rgb(0, 0, 200));
  r.drawSprite(1, 0, 0);
  r.drawSprite(2, 0, 1);
  EXPECT_EQ(at(r, 0, 0), argb(255, 0, 0, 200));
  EXPECT_EQ(at(r, 0, 1), argb(255, 0, 0, 200));
}

// A small deterministic generator for the scenes below.
struct Lcg {
  std::uint32_t state;
  // Returns 0 to n - 1; n must be positive. The unsigned product wraps, which is well defined, and
  // the low 8 bits are dropped because they repeat after short periods. That leaves 24 bits, just
  // enough for the largest n used here, 1 << 24. From state 7 a call with n = 4 moves the state to
  // 1025555898 and returns 4006077 % 4 = 1.
  int operator()(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  }
};

// A picture with a transparent border, soft edges and holes, as particles have.
std::vector<std::uint32_t> particle(int w, int h, Lcg& rnd) {
  // Starts fully transparent; the loops leave out the outer rows and the last column, and a left
  // border of 1 to 3 pixels that changes with the row, so the rows begin at different columns.
  std::vector<std::uint32_t> image(w * h, 0);
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1 + y % 3; x < w - 1; ++x) {
      // About a quarter of the pixels become holes, a quarter opaque, and the rest get a random
      // alpha.
      const int a = rnd(4) == 0 ? 0 : rnd(3) == 0 ? 255 : rnd(256);
      // Holes keep a random colour under alpha 0, so a blend that let a transparent texel's colour
      // through would show up.
      image[y * w + x] = (static_cast<std::uint32_t>(a) << 24) | static_cast<std::uint32_t>(rnd(1 << 24));
    }
  return image;
}

// Zoomed, mirrored, clipped alpha quads against a pixel-by-pixel reference:
// the texel nearest each pixel centre, As = texel alpha x opacity, blended
// with its premultiplied colour.
TEST(Quads, MatchAReferenceDrawing) {
  Lcg rnd{99};
  SoftwareRenderer r;
  const int tw = 13, th = 9;
  const std::vector<std::uint32_t> image = particle(tw, th, rnd);
  r.setSpriteImage(1, tw, th, image.data(), kSpriteModeQuad);
  ASSERT_TRUE(r.createQuad(1, 1));
  std::vector<std::uint32_t> background(kW * kH);
  for (std::uint32_t& p : background) p = 0xFF000000u | static_cast<std::uint32_t>(rnd(1 << 24));
  for (int n = 0; n < 60; ++n) {
    // Every fifth at the picture's own width (its rows are read in place).
    const int w = n % 5 == 0 ? tw : (rnd(2) ? 1 : -1) * (1 + rnd(90)), h = (rnd(2) ? 1 : -1) * (1 + rnd(90));
    // Positions reach 100 pixels beyond the screen on each side and sizes go up to 90, so some
    // quads are cut and some miss the screen.
    const int x = rnd(kW + 200) - 100, y = rnd(kH + 200) - 100, opacity = rnd(3) == 0 ? 255 : rnd(256);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) + "," + std::to_string(y) +
                 " opacity " + std::to_string(opacity));
    // Restores the same noise before each quad, so the quads are judged one by one and an error
    // cannot carry over to the next.
    std::copy(background.begin(), background.end(), r.pixels());
    r.zoomQuad(1, w, h);
    r.beginQuads();
    r.drawQuad(1, x, y, opacity);
    r.endQuads();
    // A negative size extends to the left or upwards from the given point, so the covered area
    // starts at x + w or y + h. Its mirroring is applied to the texel index below.
    const int left = w < 0 ? x + w : x, top = h < 0 ? y + h : y;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        std::uint32_t expected = background[py * kW + px];
        const int i = px - left, j = py - top;
        if (i >= 0 && i < std::abs(w) && j >= 0 && j < std::abs(h)) {
          // Takes the texel under the pixel's centre in whole numbers. With tw = 13 and a width of
          // 26, pixels 0 and 1 give 13 / 52 = 0 and 39 / 52 = 0, and pixel 2 gives 65 / 52 = 1.
          // The last pixel stays below tw, so the index needs no clamp.
          int u = (2 * i + 1) * tw / (2 * std::abs(w)), v = (2 * j + 1) * th / (2 * std::abs(h));
          if (w < 0) u = tw - 1 - u;
          if (h < 0) v = th - 1 - v;
          // Premultiplied: p = colour x As, then p + dst x (1 - As), each product rounded.
          const std::uint32_t texel = image[v * tw + u];
          const int ta = static_cast<int>(texel >> 24);
          // Adding 127 before dividing by 255 rounds to the nearest: 128 * 128 = 16384 gives 64.
          // The comparison below is exact, so the renderer has to round at the same steps.
          const int sa = (ta * opacity + 127) / 255;
          std::uint32_t out = 0xFF000000u;
          for (int shift = 0; shift <= 16; shift += 8) {
            const int s = (texel >> shift) & 0xFF, d = (expected >> shift) & 0xFF;
            const int premultiplied = (s * ta + 127) / 255;
            // At full opacity the second product would return the same value, so both branches
            // agree there.
            const int p = opacity == 255 ? premultiplied : (premultiplied * opacity + 127) / 255;
            // The sum cannot pass 255: p is at most sa and the background's share at most 255 -
            // sa. So nothing carries into the next channel and no saturation is needed.
            out |= static_cast<std::uint32_t>(p + (d * (255 - sa) + 127) / 255) << shift;
          }
          // Assigned after the loop, because the loop still reads the background's channels from
          // `expected`.
          expected = out;
        }
        ASSERT_EQ(at(r, px, py), expected) << "at " << px << "," << py;
      }
  }
}

// The plain, SSE2 and AVX2 loops draw the same bytes (each where the machine has it).
TEST(Renderer, EveryVectorUnitDrawsTheSamePicture) {
  auto drawScene = [](pixel::VectorUnit unit) {
    // The limit is set outside the renderer and outlives it, so it must be set before the scene is
    // drawn and lifted again afterwards, or later tests would run with the slower loops.
    pixel::limitVectorUnit(unit);
    // The same seed for each unit gives the same pictures, positions and blends; any difference
    // then comes from the drawing loops.
    Lcg rnd{7};
    SoftwareRenderer r;
    for (int k = 0; k < 4; ++k) {
      const int w = 5 + rnd(70), h = 5 + rnd(70);
      const std::vector<std::uint32_t> image = particle(w, h, rnd);
      // Quad mode lets one picture serve both as a plain sprite and as a quad, so the scene covers
      // both ways of drawing.
      r.setSpriteImage(k, w, h, image.data(), kSpriteModeQuad);
      r.createQuad(k, k);
    }
    r.clear(rgb(132, 200, 255));
    for (int n = 0; n < 200; ++n) r.drawSprite(rnd(4), rnd(kW + 100) - 80, rnd(kH + 100) - 80);
    const std::pair<int, int> pairs[] = {{5, 6}, {10, 7}, {10, 12}, {2, 2}};
    r.beginQuads();
    for (int n = 0; n < 300; ++n) {
      const int q = rnd(4);
      // One quad in five keeps its picture's own size and the others are scaled, mirrored or, at
      // size 0, not drawn, so the scene takes in both scaled and unscaled rows.
      if (n % 5 == 0)
        r.zoomQuad(q, r.spriteWidth(q), r.spriteHeight(q));
      else
        r.zoomQuad(q, rnd(200) - 100, rnd(200) - 100);
      const auto [src, dst] = pairs[rnd(4)];
      r.setQuadBlend(src, dst);
      r.drawQuad(q, rnd(kW + 100) - 50, rnd(kH + 100) - 50, rnd(3) == 0 ? 255 : rnd(256));
    }
    r.endQuads();
    pixel::limitVectorUnit(pixel::VectorUnit::Avx2);
    // Copies the pixels, because the renderer is destroyed when the lambda returns.
    return std::vector<std::uint32_t>(r.pixels(), r.pixels() + kW * kH);
  };
  const std::vector<std::uint32_t> plain = drawScene(pixel::VectorUnit::Plain);
  // Compared inside EXPECT_TRUE, as EXPECT_EQ would try to print the two pixel lists on a
  // mismatch.
  EXPECT_TRUE(plain == drawScene(pixel::VectorUnit::Sse2));
  EXPECT_TRUE(plain == drawScene(pixel::VectorUnit::Avx2));
}

// --- boxes and text ---------------------------------------------------------------

TEST(Boxes, FilledOrInvertedAndClipped) {
  SoftwareRenderer r;
  r.clear(rgb(10, 20, 30));
  r.fillBox(0, 0, 5, 5, rgb(255, 0, 0));  // outside screen drawing: nothing
  EXPECT_EQ(at(r, 0, 0), argb(255, 10, 20, 30));
  r.beginScreenDrawing();
  // Columns and rows -3 to 1 are covered, so (1, 1) is the last red pixel and (2, 2) keeps the
  // background.
  r.fillBox(-3, -3, 5, 5, rgb(255, 0, 0));
  r.fillBox(kW - 2, kH - 2, 100, 100, rgb(0, 255, 0));
  // Unlike a quad's, a negative width draws nothing: (47, 52) would be green if the box extended
  // to the left.
  r.fillBox(50, 50, -5, 5, rgb(0, 255, 0));
  // INT_MIN + INT_MAX is -1, so the box ends before the screen. Adding further terms or clipping
  // in the wrong order could overflow.
  r.fillBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, rgb(0, 255, 0));
  r.setDrawMode(2);
  // In mode 2 the given colour has no effect: each channel becomes 255 minus itself, so the red
  // passed here never shows. The second box covers the first pixel alone and restores it, while
  // (101, 100) stays inverted.
  r.fillBox(100, 100, 2, 1, rgb(255, 0, 0));
  r.fillBox(100, 100, 1, 1, rgb(255, 0, 0));  // inverted twice: back to the start
  r.endScreenDrawing();
  EXPECT_EQ(at(r, 0, 0), argb(255, 255, 0, 0));
  EXPECT_EQ(at(r, 1, 1), argb(255, 255, 0, 0));
  EXPECT_EQ(at(r, 2, 2), argb(255, 10, 20, 30));
  EXPECT_EQ(at(r, kW - 1, kH - 1), argb(255, 0, 255, 0));
  EXPECT_EQ(at(r, kW - 3, kH - 1), argb(255, 10, 20, 30));
  EXPECT_EQ(at(r, 47, 52), argb(255, 10, 20, 30));
  EXPECT_EQ(at(r, 100, 100), argb(255, 10, 20, 30));
  EXPECT_EQ(at(r, 101, 100), argb(255, 255 - 10, 255 - 20, 255 - 30));
}

// Takes a plain function pointer, so the lambdas passed in may not capture; that is why a test
// writes its ink colour out as a number.
int countIf(const SoftwareRenderer& r, bool (*pred)(std::uint32_t)) {
  return static_cast<int>(std::count_if(r.pixels(), r.pixels() + kW * kH, pred));
}

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    // A font that does not load ends the test here, before widths or pixels are measured with
    // another one. The sizes matter too: slot 1 must be larger than slot 2 for the width test.
    ASSERT_TRUE(r.loadFont(0, "Arial", 10, true));
    ASSERT_TRUE(r.loadFont(1, "Arial", 15, true));
    ASSERT_TRUE(r.loadFont(2, "Arial", 8, false));
    r.clear(rgb(0, 0, 0));
  }
  SoftwareRenderer r;
};

TEST_F(Text, ArialResolvesToItsMetricTwin) {
  EXPECT_EQ(resolveFont("Arial", true).family, "Liberation Sans");
  EXPECT_TRUE(resolveFont("Arial", true).boldFace);
  EXPECT_EQ(resolveFont("Arial", false).family, "Liberation Sans");
  // An unknown family falls back to a face instead of failing. These names require Liberation Sans
  // and DejaVu Sans to be installed on the machine.
  EXPECT_EQ(resolveFont("No Such Face Anywhere", false).family, "DejaVu Sans");
}

TEST_F(Text, WidthsGrowWithTextAndSize) {
  r.beginScreenDrawing();
  // Measured before any setFont call, so it belongs to the default font; the last check compares
  // with it after a new beginScreenDrawing has reset the choice.
  const int defaultWidth = r.textWidth("Играть");
  r.setFont(2);
  const int small = r.textWidth("Играть");
  r.setFont(1);
  const int big = r.textWidth("Играть");
  EXPECT_EQ(r.textWidth(""), 0);
  EXPECT_GT(small, 0);
  EXPECT_LT(small, big);
  EXPECT_LT(r.textWidth("Иг"), r.textWidth("Играть"));
  EXPECT_LT(r.textWidth("1"), r.textWidth("100"));
  r.setFont(77);  // not loaded: the font stays
  EXPECT_EQ(r.textWidth("Играть"), big);
  r.endScreenDrawing();
  r.beginScreenDrawing();  // back to the default font
  EXPECT_EQ(r.textWidth("Играть"), defaultWidth);
  r.endScreenDrawing();
}

TEST_F(Text, OnItsWhiteBoxOrWithout) {
  const std::uint32_t ink = argb(255, 250, 30, 10);
  r.beginScreenDrawing();
  r.setFont(1);
  // Measured after setFont(1), because the width depends on the font in use and has to match the
  // box drawn next.
  const int w = r.textWidth("Шмурта");
  r.drawText(100, 50, "Шмурта", rgb(250, 30, 10));  // mode 0: on a white box
  r.endScreenDrawing();
  // The box: from (100, 50), textWidth wide; nothing outside it.
  EXPECT_EQ(at(r, 100, 50), argb(255, 255, 255, 255));
  EXPECT_EQ(at(r, 100 + w - 1, 50), argb(255, 255, 255, 255));
  EXPECT_EQ(at(r, 100 + w, 50), argb(255, 0, 0, 0));
  EXPECT_EQ(at(r, 99, 50), argb(255, 0, 0, 0));
  EXPECT_EQ(at(r, 100, 49), argb(255, 0, 0, 0));
  // More white than ten full rows of the box, so the box is a filled area and not just the corner
  // pixels checked above.
  EXPECT_GT(countIf(r, [](std::uint32_t p) { return p == 0xFFFFFFFFu; }), w * 10);
  EXPECT_GT(countIf(r, [](std::uint32_t p) { return p == 0xFFFA1E0Au; }), 20);  // exact ink inside the glyphs

  // Mode 1: no box; every pixel touched is the ink laid over black by its coverage.
  r.clear(rgb(0, 0, 0));
  r.beginScreenDrawing();
  r.setFont(1);
  r.setDrawMode(1);
  r.drawText(100, 50, "Шмурта", rgb(250, 30, 10));
  r.endScreenDrawing();
  int inked = 0, exact = 0;
  for (int i = 0; i < kW * kH; ++i) {
    const std::uint32_t p = r.pixels()[i];
    if (p == 0xFF000000u) continue;
    ++inked;
    exact += p == ink;
    // Over black a pixel is ink times coverage, so red / 250 gives the coverage back and the other
    // channels must follow it: red 125 means 0.5, hence green 15 and blue 5.
    const double coverage = red(p) / 250.0;
    EXPECT_NEAR(green(p), 30 * coverage, 1.0);
    EXPECT_NEAR(blue(p), 10 * coverage, 1.0);
  }
  EXPECT_GT(inked, 100);
  EXPECT_GT(exact, 20);
}

TEST_F(Text, CyrillicRendersInEveryFont) {
  for (int font : {-1, 0, 1, 2}) {
    SCOPED_TRACE(font);
    r.clear(rgb(0, 0, 0));
    r.beginScreenDrawing();
    // -1 stands for making no setFont call, which tests the default font.
    if (font >= 0) r.setFont(font);
    r.setDrawMode(1);
    r.drawText(10, 10, "Привет, Выход", rgb(255, 255, 255));
    r.endScreenDrawing();
    EXPECT_GT(countIf(r, [](std::uint32_t p) { return p != 0xFF000000u; }), 40);
  }
}

TEST_F(Text, EveryScreenDrawingStartsInModeZero) {
  r.beginScreenDrawing();
  r.setDrawMode(3);
  r.endScreenDrawing();
  r.beginScreenDrawing();
  // Black text on a black screen: the white at (5, 5) can come from the box alone, so mode 3 did
  // not survive into this batch.
  r.drawText(5, 5, "x", rgb(0, 0, 0));
  r.endScreenDrawing();
  EXPECT_EQ(at(r, 5, 5), argb(255, 255, 255, 255));  // the box is back
  // Mode 2: boxes invert, text still sits on white.
  r.clear(rgb(0, 0, 0));
  r.beginScreenDrawing();
  r.setDrawMode(2);
  r.drawText(5, 5, "x", rgb(0, 0, 0));
  r.endScreenDrawing();
  EXPECT_EQ(at(r, 5, 5), argb(255, 255, 255, 255));
  // Text clipped at the edges and outside screen drawing does nothing harmful.
  r.beginScreenDrawing();
  // INT_MIN and INT_MAX make text positions overflow if the glyph offsets are added without care.
  // These calls test that drawing returns; the pixels are cleared afterwards without being read.
  for (auto [x, y] : {std::pair{-20, -5}, std::pair{kW - 3, kH - 3}, std::pair{INT_MIN, INT_MAX}})
    r.drawText(x, y, "Нет", rgb(255, 0, 0));
  // The length of 8 ends the string right after \xD0, the first byte of a two-byte character whose
  // second is missing. A decoder that read on would leave the string.
  r.drawText(10, 10, std::string("\xFF\xFE bad \xD0", 8), rgb(255, 0, 0));  // broken UTF-8
  r.endScreenDrawing();
  r.clear(rgb(0, 0, 0));
  r.drawText(10, 10, "Нет", rgb(255, 0, 0));
  EXPECT_EQ(countIf(r, [](std::uint32_t p) { return p != 0xFF000000u; }), 0);
}

// --- screenshots ------------------------------------------------------------------

TEST(Screenshot, WritesTheFramebufferDeterministically) {
  const std::filesystem::path dir = "renderer_test_files";
  std::filesystem::create_directories(dir);
  SoftwareRenderer r;
  r.clear(rgb(132, 200, 255));
  std::vector<std::uint32_t> image(32 * 32);
  // Red stays at or below 250 and green at or below 12 * 19 = 228, and blue 7 keeps the pixels
  // from being the black key, so the sprite is drawn without holes.
  for (int i = 0; i < 32 * 32; ++i) image[i] = argb(255, i % 251, i % 13 * 19, 7);
  r.setSpriteImage(1, 32, 32, image.data(), 0);
  r.drawSprite(1, 300, 200);
  const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
  ASSERT_TRUE(r.writePng(a));
  ASSERT_TRUE(r.writePng(b));
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  // Two writes of one picture must match byte for byte, so nothing that changes between writes,
  // such as the time, may go into the file.
  EXPECT_EQ(bytes(a), bytes(b));
  DecodedImage back;
  ASSERT_TRUE(loadImageFile(a, back));
  ASSERT_EQ(back.width, kW);
  ASSERT_EQ(back.height, kH);
  // The size checks above end the test on a mismatch, so the two ranges have the same length here.
  // Equality means that the file loses nothing, the opaque alpha included.
  EXPECT_TRUE(std::equal(back.pixels.begin(), back.pixels.end(), r.pixels()));
  // The folder does not exist: the writer has to report failure and not create it.
  EXPECT_FALSE(r.writePng((dir / "no/such/folder/c.png").string()));
}

}  // namespace
}  // namespace dedaru
