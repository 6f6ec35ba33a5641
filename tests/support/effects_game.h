// A test game whose platform records what the effects draw and lets a test fix
// the answer of randomInt for chosen bounds (the one-in-n chances of fires and
// flame pushes), so a rare event can be made to happen in a given frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "platform/headless_platform.h"
#include "platform/render/software_renderer.h"
#include "shell/shell.h"
#include "sides/sides.h"
#include "test_game.h"

namespace dedaru::testing {

struct DrawCall {
  int id;  // sprite or quad
  int x;
  int y;
  int opacity;  // quads only
};

struct TextDrawn {
  int x;
  int y;
  std::string text;
  std::uint32_t colour;
};

class EffectsPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;

  // randomInt(max) answers fixed[max] while it is set.
  std::map<int, int> fixed;
  std::vector<DrawCall> sprites;
  std::vector<DrawCall> quads;
  std::vector<DrawCall> zooms;  // id, w, h
  std::vector<TextDrawn> texts;

  void forget() {
    sprites.clear();
    quads.clear();
    zooms.clear();
    texts.clear();
  }

  int randomInt(int max) override {
    auto it = fixed.find(max);
    return it != fixed.end() ? it->second : HeadlessPlatform::randomInt(max);
  }
  void drawSprite(int id, int x, int y) override {
    sprites.push_back({id, x, y, 255});
    HeadlessPlatform::drawSprite(id, x, y);
  }
  void drawQuad(int quad, int x, int y, int opacity) override {
    quads.push_back({quad, x, y, opacity});
    HeadlessPlatform::drawQuad(quad, x, y, opacity);
  }
  void zoomQuad(int quad, int w, int h) override {
    zooms.push_back({quad, w, h, 0});
    HeadlessPlatform::zoomQuad(quad, w, h);
  }
  void drawText(int x, int y, std::string_view text, std::uint32_t colour) override {
    texts.push_back({x, y, std::string(text), colour});
    HeadlessPlatform::drawText(x, y, text, colour);
  }

  // The main loop clears the surface right after the flip; with keepPresented
  // the flipped picture is kept so that it can be written afterwards.
  bool keepPresented = false;
  void flipBuffers() override {
    HeadlessPlatform::flipBuffers();
    if (!keepPresented) return;
    const std::uint32_t* pixels = renderer().pixels();
    presented_.assign(pixels, pixels + SoftwareRenderer::kWidth * SoftwareRenderer::kHeight);
  }
  bool writePresented(const std::string& path) {
    if (presented_.empty()) return writeScreenshot(path);
    std::uint32_t* pixels = renderer().pixels();
    std::vector<std::uint32_t> live(pixels, pixels + presented_.size());
    std::copy(presented_.begin(), presented_.end(), pixels);
    const bool ok = writeScreenshot(path);
    std::copy(live.begin(), live.end(), pixels);
    return ok;
  }

 private:
  std::vector<std::uint32_t> presented_;
};

struct EffectsGame : BasicTestGame<EffectsPlatform> {
  using BasicTestGame::BasicTestGame;

  int countType(int t) const {
    int n = 0;
    for (const WorldObject& o : game.world) n += o.type == t ? 1 : 0;
    return n;
  }
};

// With DEDARU_SHOTS set to a folder, scenes write the frames they show there as PNG.
inline const char* shotFolder() {
  const char* folder = std::getenv("DEDARU_SHOTS");
  return folder != nullptr && *folder != '\0' ? folder : nullptr;
}
inline void maybeWriteShot(EffectsPlatform& platform, const std::string& name) {
  if (shotFolder() != nullptr)
    platform.writePresented((std::filesystem::path(shotFolder()) / (name + ".png")).string());
}

}  // namespace dedaru::testing
