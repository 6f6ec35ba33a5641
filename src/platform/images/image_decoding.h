// Decoding of the game's image files (PNG through libpng, uncompressed BMP) into
// 0xAARRGGBB pixels. Every decoder refuses a broken, truncated or absurdly large
// file by returning false; it never crashes on bad input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dedaru {

enum class ImageFormat { Unknown, Png, Bmp };

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row-major, top row first
  ImageFormat format = ImageFormat::Unknown;
};

// Images larger than this on a side, or with more pixels than kMaxImagePixels,
// are refused: the game's largest picture is a background of a few screens.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 25;  // 128 MB of pixels
// Files above this size are not read at all.
inline constexpr std::int64_t kMaxImageFileBytes = std::int64_t{256} << 20;

// Decodes a PNG or BMP held in memory (format chosen by its signature).
bool decodeImage(const std::uint8_t* data, std::size_t size, DecodedImage& out);
bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out);
bool decodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage& out);

// Reads and decodes an image file; false when it is missing, unreadable or broken.
bool loadImageFile(const std::string& path, DecodedImage& out);

// Writes 0xAARRGGBB pixels as an 8-bit RGB PNG. The bytes depend only on the
// pixels (fixed compression settings, no time stamp).
bool writeRgbPng(const std::string& path, int width, int height, const std::uint32_t* argb);

}  // namespace dedaru
