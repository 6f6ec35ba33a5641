// The renderer's shortcuts keep the picture: a backdrop draws exactly what its
// sprites drawn one by one would, a clear is written only where it shows, and
// the presented frame stays whole while the next one is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/render/software_renderer.h"

namespace dedaru {
namespace {

constexpr int kW = SoftwareRenderer::kWidth;
constexpr int kH = SoftwareRenderer::kHeight;
constexpr std::size_t kPixels = static_cast<std::size_t>(kW) * kH;

// A layer: rows [opaqueFrom, height) fully opaque, above them a silhouette
// with keyed pixels, and one half-transparent row.
std::vector<std::uint32_t> layer(int width, int height, int opaqueFrom, std::uint32_t colour) {
  std::vector<std::uint32_t> image(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = 0xFF000000u | (colour + static_cast<std::uint32_t>(x % 7 + y % 5));
      if (y < opaqueFrom && (x + y) % 3 == 0) p = 0xFF000000u;  // keyed
      if (y == opaqueFrom - 1) p = 0x80000000u | (p & 0xFFFFFFu);
      image[static_cast<std::size_t>(y) * width + x] = p;
    }
  return image;
}

struct Draw {
  int id, x, y;
};

void load(SoftwareRenderer& r) {
  const auto wide = layer(1200, 500, 200, 0x203040u);
  const auto narrow = layer(700, 300, 100, 0x405060u);
  const auto nearer = layer(1000, 400, 50, 0x607080u);
  r.setSpriteImage(1, 1200, 500, wide.data(), kSpriteModePlain);
  r.setSpriteImage(2, 700, 300, narrow.data(), kSpriteModePlain);
  r.setSpriteImage(3, 1000, 400, nearer.data(), kSpriteModePlain);
}

std::vector<std::uint32_t> picture(const std::vector<Draw>& draws, bool backdrop, bool clearFirst) {
  SoftwareRenderer r;
  load(r);
  r.clear(rgb(1, 2, 3));
  r.drawSprite(1, -50, -80);  // an earlier picture the clear must replace
  if (clearFirst) r.clear(rgb(0, 132, 255));
  if (backdrop) r.beginBackdrop();
  for (const Draw& d : draws) r.drawSprite(d.id, d.x, d.y);
  if (backdrop) r.endBackdrop();
  r.drawSprite(2, 10, 400);  // drawn after the backdrop, over it
  const std::uint32_t* p = r.pixels();
  return std::vector<std::uint32_t>(p, p + kPixels);
}

TEST(Backdrop, DrawsTheSamePixelsAsEachSpriteInTurn) {
  const std::vector<std::vector<Draw>> scenes = {
      {{1, -100, 150}, {3, -120, 350}},                 // the nearer layer hides the lower rows of the far one
      {{3, -120, 350}, {1, -100, 150}},                 // in the other order the far one hides the nearer
      {{1, -100, 150}, {2, 60, 100}, {3, 0, 420}},      // one layer narrower than the screen hides nothing
      {{1, -400, -300}, {3, -100, 590}, {1, -5, 599}},  // cut at the top and bottom edges
      {{2, -10, 10}, {9, 0, 0}},                        // an empty id
      {},
  };
  for (std::size_t i = 0; i < scenes.size(); ++i)
    for (bool clearFirst : {true, false}) {
      SCOPED_TRACE(testing::Message() << "scene " << i << (clearFirst ? " after a clear" : " without a clear"));
      EXPECT_EQ(picture(scenes[i], true, clearFirst), picture(scenes[i], false, clearFirst));
    }
}

// Frame after frame in one renderer, as the game draws them: while the view
// rests the backdrop is copied from the one kept, and it must still match a
// picture drawn afresh when the view moves, a picture is loaded anew under the
// same id, the clear colour changes or the frame goes on without a clear.
TEST(Backdrop, KeptWhileTheViewRestsAndDrawnAnewWhenAnythingChanges) {
  struct Frame {
    int cameraX;
    std::uint32_t clear;  // 0: no clear, drawn over the frame before
    bool reloadNearer = false;
  };
  const std::vector<Frame> frames = {
      {0, rgb(0, 132, 255)},  {0, rgb(0, 132, 255)},
      {0, rgb(0, 132, 255)},  {0, rgb(0, 132, 255)},
      {-7, rgb(0, 132, 255)}, {-7, rgb(0, 132, 255)},
      {-7, rgb(0, 132, 255)}, {-7, rgb(0, 132, 255), true},
      {-7, rgb(0, 132, 255)}, {-7, rgb(0, 132, 255)},
      {-7, rgb(9, 9, 9)},     {-7, rgb(9, 9, 9)},
      {-7, rgb(9, 9, 9)},     {-7, 0},
      {-7, rgb(9, 9, 9)},     {0, rgb(0, 132, 255)},
  };
  SoftwareRenderer kept;
  load(kept);
  std::vector<std::uint32_t> before(kPixels, 0);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    const Frame& f = frames[i];
    const auto reloaded = layer(1000, 400, 50, 0x123456u);
    if (f.reloadNearer) kept.setSpriteImage(3, 1000, 400, reloaded.data(), kSpriteModePlain);
    // The same frame drawn afresh, sprite by sprite, over the picture before.
    SoftwareRenderer fresh;
    load(fresh);
    if (i >= 7) fresh.setSpriteImage(3, 1000, 400, reloaded.data(), kSpriteModePlain);
    fresh.setSpriteImage(8, kW, kH, before.data(), kSpriteModePlain);
    fresh.drawSprite(8, 0, 0);
    for (SoftwareRenderer* r : {&kept, &fresh}) {
      const bool backdrop = r == &kept;
      if (f.clear != 0) r->clear(f.clear);
      if (backdrop) r->beginBackdrop();
      r->drawSprite(1, f.cameraX / 2 - 100, 150);
      r->drawSprite(3, f.cameraX - 120, 350);
      if (backdrop) r->endBackdrop();
      r->drawSprite(2, 10 + static_cast<int>(i) * 3, 400);  // the world, moving over the backdrop
    }
    ASSERT_TRUE(std::equal(kept.pixels(), kept.pixels() + kPixels, fresh.pixels()));
    before.assign(kept.pixels(), kept.pixels() + kPixels);
    kept.present();
  }
}

TEST(Backdrop, OtherDrawingInsideKeepsItsPlace) {
  SoftwareRenderer a, b;
  for (SoftwareRenderer* r : {&a, &b}) {
    load(*r);
    r->clear(rgb(0, 132, 255));
  }
  a.beginBackdrop();
  a.drawSprite(1, -100, 150);
  a.beginScreenDrawing();
  a.fillBox(100, 300, 50, 50, rgb(255, 0, 0));  // over the first layer, under the second
  a.endScreenDrawing();
  a.drawSprite(3, -120, 320);
  a.endBackdrop();
  b.drawSprite(1, -100, 150);
  b.beginScreenDrawing();
  b.fillBox(100, 300, 50, 50, rgb(255, 0, 0));
  b.endScreenDrawing();
  b.drawSprite(3, -120, 320);
  EXPECT_TRUE(std::equal(a.pixels(), a.pixels() + kPixels, b.pixels()));
}

TEST(PresentedFrame, StaysWholeWhileTheNextIsDrawn) {
  SoftwareRenderer r;
  load(r);
  r.clear(rgb(0, 132, 255));
  r.drawSprite(3, -100, 100);
  const std::vector<std::uint32_t> first(r.pixels(), r.pixels() + kPixels);

  const std::uint32_t* shown = r.present();
  ASSERT_TRUE(std::equal(first.begin(), first.end(), shown));
  // Without a clear the next frame is drawn over the same picture.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), r.pixels()));
  r.drawSprite(2, 0, 0);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), shown));
  EXPECT_NE(r.pixels()[10], first[10]);

  // After a clear the next frame starts from the clear colour; the shown one stays.
  shown = r.present();
  const std::vector<std::uint32_t> second(shown, shown + kPixels);
  r.clear(rgb(9, 9, 9));
  r.beginScreenDrawing();
  r.fillBox(0, 0, 1, 1, rgb(1, 1, 1));
  r.endScreenDrawing();
  EXPECT_EQ(r.pixels()[kPixels - 1], 0xFF090909u);
  EXPECT_TRUE(std::equal(second.begin(), second.end(), shown));
  // Presenting twice without drawing shows the same picture.
  const std::uint32_t* third = r.present();
  EXPECT_EQ(third[0], 0xFF010101u);
  EXPECT_EQ(r.present()[0], 0xFF010101u);
}

}  // namespace
}  // namespace dedaru
