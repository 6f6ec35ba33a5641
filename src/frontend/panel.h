// Boxes, push buttons and wrapped text of the shell's panels (the setup, the
// results, the help), drawn over the game's picture with the platform's own
// text and boxes, so a headless run shows the very pixels of the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace dedaru {

inline constexpr std::uint32_t kPanelBack = rgb(30, 38, 56);
inline constexpr std::uint32_t kPanelEdge = rgb(120, 150, 200);
inline constexpr std::uint32_t kPanelText = rgb(235, 235, 235);
inline constexpr std::uint32_t kPanelDim = rgb(150, 160, 180);
inline constexpr std::uint32_t kPanelGold = rgb(255, 200, 100);
inline constexpr std::uint32_t kPanelButton = rgb(60, 80, 120);
inline constexpr std::uint32_t kPanelButtonLit = rgb(90, 125, 185);
inline constexpr std::uint32_t kPanelRowLit = rgb(48, 60, 86);

// The fonts the catalogue loads: 10 pt bold, 15 pt bold, 8 pt.
inline constexpr int kPanelFont = 0;
inline constexpr int kPanelTitleFont = 1;
inline constexpr int kPanelSmallFont = 2;

struct PanelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct PanelButton {
  int id = 0;
  PanelRect box;
  std::string label;
};

// The frame of a panel with its title at the top, centred.
void drawPanelFrame(Platform& p, const PanelRect& box, std::string_view title);
void drawPanelButton(Platform& p, const PanelButton& button, bool lit);
// Text in the current draw mode without its white box.
void drawPanelText(Platform& p, int x, int y, std::string_view text, std::uint32_t colour, int font = kPanelFont);
void drawCentredText(Platform& p, int centreX, int y, std::string_view text, std::uint32_t colour,
                     int font = kPanelFont);

// `text` broken into lines no wider than `width` pixels in `font`:
// at spaces where there are any, inside a word (between UTF-8 characters) only
// where one word alone is wider. A newline always breaks.
std::vector<std::string> wrapText(Platform& p, std::string_view text, int width, int font = kPanelFont);

// The button under the pointer, or nullptr.
const PanelButton* buttonAt(const std::vector<PanelButton>& buttons, int x, int y);

}  // namespace dedaru
