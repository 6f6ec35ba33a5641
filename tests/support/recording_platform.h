// The headless platform, also recording what the game draws and how: texts
// with their font and draw mode, sprites and boxes. For tests of the board,
// the panel and the level-up board.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_platform.h"

namespace dedaru::testing {

struct TextCall {
  int x, y;
  std::string text;
  std::uint32_t colour;
  int font;  // -1: the default font of a fresh screen-drawing pass
  int mode;
};
struct SpriteCall {
  int id, x, y;
};
struct BoxCall {
  int x, y, w, h;
  std::uint32_t colour;
  int mode;
};

// The headless platform, also recording what is drawn and how.
class RecordingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  std::vector<TextCall> texts;
  std::vector<SpriteCall> sprites;
  std::vector<BoxCall> boxes;

  void beginScreenDrawing() override {
    font_ = -1;
    mode_ = 0;
    HeadlessPlatform::beginScreenDrawing();
  }
  void setFont(int id) override {
    font_ = id;
    HeadlessPlatform::setFont(id);
  }
  void setDrawMode(int mode) override {
    mode_ = mode;
    HeadlessPlatform::setDrawMode(mode);
  }
  void drawText(int x, int y, std::string_view text, std::uint32_t colour) override {
    texts.push_back({x, y, std::string(text), colour, font_, mode_});
    HeadlessPlatform::drawText(x, y, text, colour);
  }
  void fillBox(int x, int y, int w, int h, std::uint32_t colour) override {
    boxes.push_back({x, y, w, h, colour, mode_});
    HeadlessPlatform::fillBox(x, y, w, h, colour);
  }
  // A click shorter than a frame: the desktop platform shows it as a held left
  // button in the one poll after it.
  void tap() { tapPending_ = true; }
  void pollMouse() override {
    HeadlessPlatform::pollMouse();
    tapped_ = tapPending_;
    tapPending_ = false;
  }
  bool mouseButton(int button) const override {
    return (button == kMouseLeft && tapped_) || HeadlessPlatform::mouseButton(button);
  }
  void drawSprite(int id, int x, int y) override {
    sprites.push_back({id, x, y});
    HeadlessPlatform::drawSprite(id, x, y);
  }

  std::optional<TextCall> text(const std::string& wanted) const {
    for (const TextCall& t : texts)
      if (t.text == wanted) return t;
    return std::nullopt;
  }
  std::vector<TextCall> textsAt(int x, int y) const {
    std::vector<TextCall> found;
    for (const TextCall& t : texts)
      if (t.x == x && t.y == y) found.push_back(t);
    return found;
  }
  bool drewSprite(int id) const {
    return std::any_of(sprites.begin(), sprites.end(), [id](const SpriteCall& s) { return s.id == id; });
  }
  bool drewSpriteAt(int id, int x, int y) const {
    return std::any_of(sprites.begin(), sprites.end(),
                       [&](const SpriteCall& s) { return s.id == id && s.x == x && s.y == y; });
  }
  std::optional<SpriteCall> sprite(int id) const {
    for (const SpriteCall& s : sprites)
      if (s.id == id) return s;
    return std::nullopt;
  }
  void forget() {
    texts.clear();
    sprites.clear();
    boxes.clear();
  }
  // Width of a text in a font, as the side display measures it.
  int widthIn(int font, const std::string& text) {
    HeadlessPlatform::beginScreenDrawing();
    HeadlessPlatform::setFont(font);
    const int w = HeadlessPlatform::textWidth(text);
    HeadlessPlatform::endScreenDrawing();
    return w;
  }

 private:
  int font_ = -1;
  int mode_ = 0;
  bool tapPending_ = false;
  bool tapped_ = false;
};

}  // namespace dedaru::testing
