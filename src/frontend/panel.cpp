/*
 * Paints filled boxes and text through the platform and breaks text into lines by measured width.
 * Each drawing function opens and closes its own screen-drawing bracket, and those that build on
 * another close theirs first. wrapText() keeps one bracket and one font for the whole text and
 * hands each paragraph to wrapParagraph(), which passes a word too wide for a line to
 * placeLongWord().
 */
#include "frontend/panel.h"

namespace dedaru {

namespace {

constexpr int kTransparentText = 1;

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t characterLength(unsigned char lead) {
  // Tested from the highest down, as a 4-byte lead also passes the lower tests; 0xD0 fails the
  // first two and gives 2.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Appends `word` to `lines`, split between characters where it is too wide alone.
void placeLongWord(Platform& p, std::string_view word, int width, std::vector<std::string>& lines) {
  std::string piece;
  for (std::size_t i = 0; i < word.size();) {
    const std::size_t n = std::min(characterLength(static_cast<unsigned char>(word[i])), word.size() - i);
    const std::string next = piece + std::string(word.substr(i, n));
    // An empty piece takes its character even when that alone is too wide, so no empty line is
    // added.
    if (!piece.empty() && p.textWidth(next) > width) {
      lines.push_back(piece);
      piece = std::string(word.substr(i, n));
    } else {
      piece = next;
    }
    i += n;
  }
  lines.push_back(piece);
}

void wrapParagraph(Platform& p, std::string_view text, int width, std::vector<std::string>& lines) {
  std::string line;
  std::size_t start = 0;
  // Empty text still makes one pass and ends as one empty line, so a blank paragraph keeps its
  // place; doubled spaces give empty words, which are skipped.
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (p.textWidth(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    if (p.textWidth(word) <= width) {
      line = std::string(word);
    } else {
      placeLongWord(p, word, width, lines);
      // The last piece goes back into the open line so that the next words can follow it;
      // placeLongWord always adds at least one, so back() is valid.
      line = lines.back();
      lines.pop_back();
    }
  }
  lines.push_back(line);
}

}  // namespace

void drawPanelFrame(Platform& p, const PanelRect& box, std::string_view title) {
  p.beginScreenDrawing();
  p.setDrawMode(0);
  p.fillBox(box.x - 2, box.y - 2, box.w + 4, box.h + 4, kPanelEdge);
  p.fillBox(box.x, box.y, box.w, box.h, kPanelBack);
  p.endScreenDrawing();
  if (!title.empty()) drawCentredText(p, box.x + box.w / 2, box.y + 10, title, kPanelGold, kPanelTitleFont);
}

void drawPanelButton(Platform& p, const PanelButton& button, bool lit) {
  const PanelRect& b = button.box;
  p.beginScreenDrawing();
  p.setDrawMode(0);
  p.fillBox(b.x - 1, b.y - 1, b.w + 2, b.h + 2, kPanelEdge);
  p.fillBox(b.x, b.y, b.w, b.h, lit ? kPanelButtonLit : kPanelButton);
  p.endScreenDrawing();
  drawCentredText(p, b.x + b.w / 2, b.y + (b.h - 14) / 2, button.label, kPanelText);
}

void drawPanelText(Platform& p, int x, int y, std::string_view text, std::uint32_t colour, int font) {
  p.beginScreenDrawing();
  p.setFont(font);
  p.setDrawMode(kTransparentText);
  p.drawText(x, y, text, colour);
  p.setDrawMode(0);
  p.endScreenDrawing();
}

void drawCentredText(Platform& p, int centreX, int y, std::string_view text, std::uint32_t colour, int font) {
  p.beginScreenDrawing();
  p.setFont(font);
  const int width = p.textWidth(text);
  p.endScreenDrawing();
  drawPanelText(p, centreX - width / 2, y, text, colour, font);
}

std::vector<std::string> wrapText(Platform& p, std::string_view text, int width, int font) {
  std::vector<std::string> lines;
  p.beginScreenDrawing();
  p.setFont(font);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    wrapParagraph(p, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                  lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  p.endScreenDrawing();
  return lines;
}

// The result points into `buttons`, so the list must outlive it; HelpPanel::handle() keeps its
// list in a local while it uses the button. Where boxes overlap, the first in the list wins.
const PanelButton* buttonAt(const std::vector<PanelButton>& buttons, int x, int y) {
  for (const PanelButton& b : buttons)
    if (b.box.contains(x, y)) return &b;
  return nullptr;
}

}  // namespace dedaru
