#include "platform/images/image_decoding.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files/safe_file.h"

namespace dedaru {

static_assert(std::endian::native == std::endian::little,
              "pixels are read and written as little-endian B, G, R, A bytes");

namespace {

// --- PNG ----------------------------------------------------------------------

// Whether every chunk fits in the bytes there are. libpng allocates a chunk's
// claimed length before reading it, so a text chunk "of 1.8 GB" in a file of a
// hundred bytes would cost that much memory before the file is found cut off.
bool chunksFitInFile(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 8;  // after the signature
  // A chunk whose length and type are there is checked even when its CRC is
  // cut off: libpng allocates the claimed length as soon as it has read them.
  while (size - at >= 8) {
    const std::size_t length = (std::size_t{data[at]} << 24) | (std::size_t{data[at + 1]} << 16) |
                               (std::size_t{data[at + 2]} << 8) | data[at + 3];
    if (length > size - at - 8) return false;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    if (size - at - 8 - length < 4) return true;  // only its CRC is cut off: libpng's to refuse
    at += 12 + length;
  }
  return true;  // a cut-off tail is libpng's to refuse
}

struct PngSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

// What the raw decoder hands back: plain malloc'd buffers, so nothing with a
// destructor is alive while libpng may longjmp out of it.
struct PngResult {
  std::uint32_t* pixels;
  png_bytep* rows;
  int width;
  int height;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "file ends early");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

void releasePngResult(PngResult* result) {
  std::free(result->pixels);
  std::free(result->rows);
  result->pixels = nullptr;
  result->rows = nullptr;
}

// libpng reports errors by longjmp back to the setjmp below, so this function
// holds only plain C data; `png` and `info` are not changed after setjmp.
bool decodePngRaw(PngSource* source, PngResult* result) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    releasePngResult(result);
    return false;
  }
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_read_fn(png, source, readPngBytes);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
  if (width == 0 || height == 0 || static_cast<std::int64_t>(width) * height > kMaxImagePixels)
    png_error(png, "image too large");

  // Every variant becomes 8-bit B, G, R, A bytes: a little-endian 0xAARRGGBB.
  if (depth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected layout");

  result->pixels = static_cast<std::uint32_t*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
  result->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (result->pixels == nullptr || result->rows == nullptr) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y)
    result->rows[y] = reinterpret_cast<png_bytep>(result->pixels + static_cast<std::size_t>(y) * width);
  png_read_image(png, result->rows);
  png_read_end(png, nullptr);  // also refuses a file cut off after its pixel data
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(result->rows);
  result->rows = nullptr;
  result->width = static_cast<int>(width);
  result->height = static_cast<int>(height);
  return true;
}

bool writePngRaw(std::FILE* file, int width, int height, const std::uint32_t* argb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);  // screenshots are many: speed over size
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);  // drop the alpha byte: the framebuffer is opaque
  for (int y = 0; y < height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(argb + static_cast<std::size_t>(y) * width));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// --- BMP ----------------------------------------------------------------------

std::uint32_t le16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    max = mask >> shift;
  }
  std::uint32_t read(std::uint32_t pixel, std::uint32_t absent) const {
    if (max == 0) return absent;
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }
};

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

// What the file and info headers say about the pixels.
struct BmpLayout {
  std::uint64_t pixelOffset = 0;
  std::uint64_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // positive once read; `topDown` keeps the sign
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t coloursUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  int paletteEntryBytes = 4;

  bool paletted() const { return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8; }
  bool bitfields() const { return compression == kBiBitfields || compression == kBiAlphaBitfields; }
};

// The old core header: 16-bit sizes, 3-byte palette entries.
void readCoreHeader(const std::uint8_t* data, BmpLayout& layout) {
  layout.width = le16(data + 18);
  layout.height = le16(data + 20);
  layout.bitsPerPixel = static_cast<int>(le16(data + 24));
  layout.paletteEntryBytes = 3;
}

// The info header of 40 bytes or more, with the bit-field masks inside a
// longer header or right after a 40-byte one.
bool readInfoHeader(const std::uint8_t* data, std::size_t size, BmpLayout& layout) {
  layout.width = static_cast<std::int32_t>(le32(data + 18));
  layout.height = static_cast<std::int32_t>(le32(data + 22));
  layout.bitsPerPixel = static_cast<int>(le16(data + 28));
  layout.compression = le32(data + 30);
  layout.coloursUsed = le32(data + 46);
  if (!layout.bitfields()) return true;
  const int count = layout.compression == kBiAlphaBitfields ? 4 : 3;
  if (layout.headerSize >= 52) {
    // A short header with four masks would end inside them.
    if (54 + 4 * static_cast<std::uint64_t>(count) > size) return false;
    for (int i = 0; i < count; ++i) layout.masks[i] = le32(data + 54 + 4 * i);
    if (layout.headerSize >= 56) layout.masks[3] = le32(data + 66);
    return true;
  }
  if (14 + layout.headerSize + 4 * static_cast<std::uint64_t>(count) > size) return false;
  for (int i = 0; i < count; ++i) layout.masks[i] = le32(data + 14 + layout.headerSize + 4 * i);
  return true;
}

// Reads and checks the headers: a size within the limits and a pixel format
// this decoder knows (1, 4, 8, 16, 24 or 32 bits; bit fields at 16 and 32).
bool readBmpHeader(const std::uint8_t* data, std::size_t size, BmpLayout& layout) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  layout.pixelOffset = le32(data + 10);
  layout.headerSize = le32(data + 14);
  if (14 + layout.headerSize > size) return false;
  if (layout.headerSize == 12)
    readCoreHeader(data, layout);
  else if (layout.headerSize < 40 || !readInfoHeader(data, size, layout))
    return false;

  layout.topDown = layout.height < 0;
  if (layout.topDown) layout.height = -layout.height;
  const std::int64_t w = layout.width, h = layout.height;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) return false;
  const int bits = layout.bitsPerPixel;
  if (!(layout.paletted() || bits == 16 || bits == 24 || bits == 32)) return false;
  return layout.compression == kBiRgb || (layout.bitfields() && (bits == 16 || bits == 32));
}

bool readBmpPalette(const std::uint8_t* data, std::size_t size, const BmpLayout& layout, std::uint32_t* palette,
                    int& paletteSize) {
  const std::uint32_t full = 1u << layout.bitsPerPixel;
  paletteSize = static_cast<int>(layout.coloursUsed == 0 || layout.coloursUsed > full ? full : layout.coloursUsed);
  const std::uint64_t at = 14 + layout.headerSize + (layout.bitfields() ? 12 : 0);
  if (at + static_cast<std::uint64_t>(paletteSize) * layout.paletteEntryBytes > size) return false;
  for (int i = 0; i < paletteSize; ++i) {
    const std::uint8_t* e = data + at + static_cast<std::size_t>(i) * layout.paletteEntryBytes;
    palette[i] =
        0xFF000000u | (static_cast<std::uint32_t>(e[2]) << 16) | (static_cast<std::uint32_t>(e[1]) << 8) | e[0];
  }
  return true;
}

// 16-bit pixels without bit fields are 5-5-5; 32-bit ones are 8-8-8-8.
void defaultBmpMasks(BmpLayout& layout) {
  if (layout.bitsPerPixel == 16) {
    layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
  } else {
    layout.masks[0] = 0x00FF0000, layout.masks[1] = 0x0000FF00, layout.masks[2] = 0x000000FF;
    layout.masks[3] = 0xFF000000;
  }
}

struct BmpChannels {
  Channel red, green, blue, alpha;
};

// One row of 1-, 4- or 8-bit palette indices; an index past the palette is black.
void decodePalettedRow(const std::uint8_t* src, std::uint32_t* dst, int w, int bitsPerPixel,
                       const std::uint32_t* palette, int paletteSize) {
  const int perByte = 8 / bitsPerPixel;
  const std::uint32_t indexMask = (1u << bitsPerPixel) - 1;
  for (int x = 0; x < w; ++x) {
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);
    const int index = static_cast<int>((src[x / perByte] >> shift) & indexMask);
    dst[x] = index < paletteSize ? palette[index] : 0xFF000000u;
  }
}

// One row of 16- or 32-bit pixels through their channel masks; true when a
// pixel of the row has a non-zero alpha.
bool decodeMaskedRow(const std::uint8_t* src, std::uint32_t* dst, int w, int bitsPerPixel, const BmpChannels& c) {
  bool anyAlpha = false;
  for (int x = 0; x < w; ++x) {
    const std::uint32_t p = bitsPerPixel == 16 ? le16(src + 2 * x) : le32(src + 4 * x);
    const std::uint32_t a = c.alpha.read(p, 255);
    anyAlpha |= a != 0;
    dst[x] = (a << 24) | (c.red.read(p, 0) << 16) | (c.green.read(p, 0) << 8) | c.blue.read(p, 0);
  }
  return anyAlpha;
}

// One row of 24-bit blue-green-red pixels.
void decodeRgbRow(const std::uint8_t* src, std::uint32_t* dst, int w) {
  for (int x = 0; x < w; ++x) {
    const std::uint8_t* p = src + 3 * x;
    dst[x] = 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
  }
}

}  // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  out = DecodedImage{};
  if (size < 8 || !chunksFitInFile(data, size)) return false;
  PngSource source{data, size, 0};
  PngResult result{nullptr, nullptr, 0, 0};
  if (!decodePngRaw(&source, &result)) return false;
  out.width = result.width;
  out.height = result.height;
  out.pixels.assign(result.pixels, result.pixels + static_cast<std::size_t>(result.width) * result.height);
  out.format = ImageFormat::Png;
  std::free(result.pixels);
  return true;
}

bool decodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  out = DecodedImage{};
  BmpLayout layout;
  if (!readBmpHeader(data, size, layout)) return false;
  std::uint32_t palette[256];
  int paletteSize = 0;
  if (layout.paletted() && !readBmpPalette(data, size, layout, palette, paletteSize)) return false;
  const std::uint64_t stride = (static_cast<std::uint64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
  if (layout.pixelOffset > size || stride * static_cast<std::uint64_t>(layout.height) > size - layout.pixelOffset)
    return false;

  const bool maskedPixels = layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32;
  if (maskedPixels && !layout.bitfields()) defaultBmpMasks(layout);
  const BmpChannels channels{Channel(layout.masks[0]), Channel(layout.masks[1]), Channel(layout.masks[2]),
                             Channel(layout.masks[3])};

  const int w = static_cast<int>(layout.width), h = static_cast<int>(layout.height);
  out.pixels.resize(static_cast<std::size_t>(w) * h);
  bool anyAlpha = false;
  for (int fileRow = 0; fileRow < h; ++fileRow) {
    const std::uint8_t* src = data + layout.pixelOffset + static_cast<std::uint64_t>(fileRow) * stride;
    std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(layout.topDown ? fileRow : h - 1 - fileRow) * w;
    if (layout.paletted())
      decodePalettedRow(src, dst, w, layout.bitsPerPixel, palette, paletteSize);
    else if (maskedPixels)
      anyAlpha |= decodeMaskedRow(src, dst, w, layout.bitsPerPixel, channels);
    else
      decodeRgbRow(src, dst, w);
  }
  // Most writers leave the fourth byte of a 32-bit BMP at zero: then it is not an
  // alpha channel and the picture is opaque.
  if (maskedPixels && !anyAlpha)
    for (std::uint32_t& p : out.pixels) p |= 0xFF000000u;
  out.width = w;
  out.height = h;
  out.format = ImageFormat::Bmp;
  return true;
}

bool decodeImage(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return decodePng(data, size, out);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return decodeBmp(data, size, out);
  out = DecodedImage{};
  return false;
}

bool loadImageFile(const std::string& path, DecodedImage& out) {
  out = DecodedImage{};
  std::vector<std::uint8_t> bytes;
  if (readRegularFile(path, kMaxImageFileBytes, bytes) != FileProblem::None) return false;
  return decodeImage(bytes.data(), bytes.size(), out);
}

bool writeRgbPng(const std::string& path, int width, int height, const std::uint32_t* argb) {
  if (width <= 0 || height <= 0 || argb == nullptr) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = writePngRaw(file, width, height, argb);
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace dedaru
