// Fonts for the game's texts: a face name resolved through fontconfig to a
// file on this machine, shaped with HarfBuzz and rasterised with FreeType
// (normal hinting, 256 levels of coverage), and rendered strings kept as
// coverage masks so the same text costs one lookup the next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dedaru {

// Characters of a UTF-8 text, not bytes (continuation bytes do not count):
// names may hold Cyrillic letters.
constexpr int characterCount(std::string_view text) {
  int count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// A rendered string: one coverage byte (0 = background, 255 = ink) per pixel.
struct TextImage {
  int width = 0;   // the advance width of the string (what textWidth answers)
  int height = 0;  // the font's line height (the extent of the white text box)
  int maskWidth = 0;
  int maskHeight = 0;
  bool rendered = false;
  std::vector<std::uint8_t> coverage;  // maskWidth x maskHeight
};

// The font file fontconfig chooses for a face, preferring the face itself, then
// its metric-compatible twin ("Arial" -> Liberation Sans), then DejaVu Sans.
// Empty when the machine has no usable font at all.
struct ResolvedFont {
  std::string file;
  std::string family;
  bool boldFace = false;  // the file is a bold face (else bold is synthesised)
};
ResolvedFont resolveFont(std::string_view face, bool bold);

class Font {
 public:
  // Opens `face` at `points` on a 96 dpi screen; nullptr when no font can be opened.
  static std::unique_ptr<Font> open(std::string_view face, int points, bool bold);
  // Opens the font file `file` at `points` on a screen of `dpi` dots per inch
  // (72: a point is a pixel); nullptr when it cannot be opened.
  static std::unique_ptr<Font> openFile(const std::string& file, int points, unsigned dpi);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& family() const;
  int lineHeight() const;
  int textWidth(std::string_view text);
  // The string measured and rendered; the reference stays valid until the next call.
  const TextImage& render(std::string_view text);

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  static std::unique_ptr<Font> openAt(const std::string& file, int points, unsigned dpi, bool syntheticBold);
  TextImage& entry(std::string_view text);
  std::unique_ptr<Impl> impl_;
};

}  // namespace dedaru
