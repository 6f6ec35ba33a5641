// The image decoders: every PNG and BMP variant the art may come in decodes to
// the right 0xAARRGGBB pixels, and broken files are refused without a crash.
#include "platform/images/image_decoding.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/software_renderer.h"

namespace dedaru {
namespace {

using Bytes = std::vector<std::uint8_t>;

// --- a PNG writer for the test images -------------------------------------------

struct PngImage {
  // The defaults describe an 8-bit RGB image, so a test that needs nothing special sets only the
  // size.
  int width = 0;
  int height = 0;
  int colourType = PNG_COLOR_TYPE_RGB;
  int depth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> paletteAlpha;  // tRNS of a palette image
  bool transparentColour = false;          // tRNS of a grey or RGB image
  png_color_16 transparent{};
  // packRows fills these. Left empty, they make encodePngRaw stop after the header chunks.
  std::vector<Bytes> rows;  // packed rows as libpng expects them
};

// libpng hands over the file in pieces. The pointer given to png_set_write_fn comes back through
// png_get_io_ptr, and each piece goes at the end of that vector.
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}
// A vector has nothing to flush, but the callback must exist: given null, libpng may fall back to
// its own flush, which takes the pointer for a FILE.
void flushNothing(png_structp) {}

// Only plain data in this frame: libpng may longjmp back to it.
bool encodePngRaw(const PngImage* image, Bytes* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng reports a failure by jumping back here, so this must stand
  // before the calls that may fail. The pointers used after the jump are not changed after setjmp,
  // so they still hold their values.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // libpng by default refuses sides above a million, in writing too. The raised limit lets the
  // test write a header that claims 2^30 rows.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_write_fn(png, out, appendBytes, flushNothing);
  png_set_IHDR(png, info, image->width, image->height, image->depth, image->colourType,
               image->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency must be set before png_write_info, which writes them out ahead of the
  // pixels.
  if (!image->palette.empty())
    png_set_PLTE(png, info, const_cast<png_colorp>(image->palette.data()), static_cast<int>(image->palette.size()));
  if (!image->paletteAlpha.empty())
    png_set_tRNS(png, info, const_cast<png_bytep>(image->paletteAlpha.data()),
                 static_cast<int>(image->paletteAlpha.size()), nullptr);
  // Grey and RGB images have one transparent colour instead of an alpha list, so the list is null
  // with length 0.
  if (image->transparentColour) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16p>(&image->transparent));
  png_write_info(png, info);
  if (image->rows.empty()) {  // header only: for the refused huge images
    png_destroy_write_struct(&png, &info);
    return true;
  }
  // libpng answers 7 passes for Adam7 and 1 otherwise. It picks the pixels of each pass itself, so
  // every pass must be given all the rows.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (const Bytes& row : image->rows) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

Bytes encodePng(const PngImage& image) {
  Bytes out;
  // ASSERT cannot be used in a function that returns a value. After a failed write the test goes
  // on with whatever bytes were collected.
  EXPECT_TRUE(encodePngRaw(&image, &out));
  return out;
}

// Gives the samples stored per pixel; a palette pixel stores just its index. The default stands
// for RGBA, the one colour type left among those used here.
int channelsOf(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// Packs per-pixel samples into rows at the image's depth (MSB first, 16-bit big-endian).
void packRows(PngImage& image, const std::function<std::vector<int>(int, int)>& samples) {
  const int channels = channelsOf(image.colourType);
  image.rows.clear();
  for (int y = 0; y < image.height; ++y) {
    // The bit count is rounded up to whole bytes: nine 1-bit pixels take (9 + 7) / 8 = 2 bytes,
    // nine 4-bit pixels (36 + 7) / 8 = 5. The zero fill matters because small samples are ORed in
    // below.
    Bytes row((image.width * channels * image.depth + 7) / 8, 0);
    int bit = 0;
    for (int x = 0; x < image.width; ++x)
      for (int v : samples(x, y)) {
        if (image.depth == 16) {
          row[bit / 8] = static_cast<std::uint8_t>(v >> 8);
          row[bit / 8 + 1] = static_cast<std::uint8_t>(v);
        } else if (image.depth == 8) {
          row[bit / 8] = static_cast<std::uint8_t>(v);
        } else {
          // The first sample goes to the high bits: at depth 4, bit 0 gives a shift of 4 and bit 4
          // a shift of 0. A sample must fit its depth, or it would spill into its neighbour.
          row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - image.depth - bit % 8));
        }
        bit += image.depth;
      }
    image.rows.push_back(std::move(row));
  }
}

// Alpha is made unsigned before the shift because 255 << 24 does not fit an int. The parts are not
// masked, so each must lie in 0..255.
std::uint32_t argb(int a, int r, int g, int b) {
  return (static_cast<std::uint32_t>(a) << 24) | (r << 16) | (g << 8) | b;
}

// samples gives the values stored in the file, in the channel order of the colour type; expected
// gives the decoded pixel at the same coordinates. Both are formulas, so no reference pictures are
// needed.
struct PngCase {
  const char* name;
  PngImage image;
  std::function<std::vector<int>(int, int)> samples;
  std::function<std::uint32_t(int, int)> expected;
};

// Coordinates run over x 0..8 and y 0..6, and the factors are chosen to fit the depth: x * 25 + y
// reaches 206 in 8 bits, x * 7000 reaches 56000 in 16. Larger factors or sizes would overflow the
// samples.
std::vector<PngCase> pngCases() {
  const int w = 9, h = 7;  // odd sizes: every Adam7 pass and partial bytes
  auto base = [&](int type, int depth, bool interlaced = false) {
    PngImage s;
    s.width = w, s.height = h, s.colourType = type, s.depth = depth, s.interlaced = interlaced;
    return s;
  };
  std::vector<PngCase> cases;
  cases.push_back({"rgb8", base(PNG_COLOR_TYPE_RGB, 8),
                   [](int x, int y) {
                     return std::vector<int>{x * 20, y * 30, 200};
                   },
                   [](int x, int y) { return argb(255, x * 20, y * 30, 200); }});
  cases.push_back({"rgba8", base(PNG_COLOR_TYPE_RGBA, 8),
                   [](int x, int y) {
                     return std::vector<int>{x * 20, y * 30, 7, x * 25 + y};
                   },
                   [](int x, int y) { return argb(x * 25 + y, x * 20, y * 30, 7); }});
  cases.push_back({"rgba8 interlaced", base(PNG_COLOR_TYPE_RGBA, 8, true),
                   [](int x, int y) {
                     return std::vector<int>{x * 20, y * 30, 7, 255 - x * y};
                   },
                   [](int x, int y) { return argb(255 - x * y, x * 20, y * 30, 7); }});
  cases.push_back({"rgb16", base(PNG_COLOR_TYPE_RGB, 16),
                   [](int x, int y) {
                     // A 16-bit sample must be cut to its high byte, not rounded. At x = 0 red is
                     // 0x00FF, which gives 0 when cut but would give 1 when scaled and rounded.
                     return std::vector<int>{x * 5000 + 0xFF, y * 9000, 0xABCD};
                   },
                   [](int x, int y) { return argb(255, (x * 5000 + 0xFF) >> 8, (y * 9000) >> 8, 0xAB); }});
  cases.push_back({"rgba16 interlaced", base(PNG_COLOR_TYPE_RGBA, 16, true),
                   [](int x, int y) {
                     // Alpha runs from 0x8000 to 0x8008, which changes the low byte only, so 0x80
                     // is expected everywhere.
                     return std::vector<int>{0x1234, x * 7000, y * 9000, 0x8000 + x};
                   },
                   [](int x, int y) { return argb(0x80, 0x12, (x * 7000) >> 8, (y * 9000) >> 8); }});
  cases.push_back({"grey8", base(PNG_COLOR_TYPE_GRAY, 8), [](int x, int y) { return std::vector<int>{x * 10 + y}; },
                   [](int x, int y) { return argb(255, x * 10 + y, x * 10 + y, x * 10 + y); }});
  cases.push_back({"grey1", base(PNG_COLOR_TYPE_GRAY, 1), [](int x, int y) { return std::vector<int>{(x + y) % 2}; },
                   [](int x, int y) {
                     // One-bit grey must be stretched to the full range: a stored 1 becomes 255,
                     // not 1.
                     const int v = (x + y) % 2 ? 255 : 0;
                     return argb(255, v, v, v);
                   }});
  cases.push_back({"grey16", base(PNG_COLOR_TYPE_GRAY, 16), [](int x, int) { return std::vector<int>{x * 7000}; },
                   [](int x, int) {
                     const int v = (x * 7000) >> 8;
                     return argb(255, v, v, v);
                   }});
  cases.push_back({"grey+alpha8", base(PNG_COLOR_TYPE_GRAY_ALPHA, 8),
                   [](int x, int y) {
                     return std::vector<int>{x * 10, y * 40};
                   },
                   [](int x, int y) { return argb(y * 40, x * 10, x * 10, x * 10); }});
  {
    PngCase c{"grey8 tRNS", base(PNG_COLOR_TYPE_GRAY, 8), [](int x, int) { return std::vector<int>{x * 10}; },
              [](int x, int) { return x == 3 ? argb(0, 30, 30, 30) : argb(255, x * 10, x * 10, x * 10); }};
    c.image.transparentColour = true;
    // The sample is x * 10, so 30 matches column 3 alone. Its pixels keep their grey value and
    // lose only their alpha.
    c.image.transparent.gray = 30;
    cases.push_back(c);
  }
  {
    PngCase c{"rgb8 tRNS", base(PNG_COLOR_TYPE_RGB, 8),
              [](int x, int y) {
                return std::vector<int>{x, y, 9};
              },
              [](int x, int y) { return argb(x == 2 && y == 4 ? 0 : 255, x, y, 9); }};
    c.image.transparentColour = true;
    // All three channels must match: only the pixel at (2, 4) holds 2, 4, 9. Others in column 2 or
    // row 4 share two of the values and must stay opaque.
    c.image.transparent.red = 2, c.image.transparent.green = 4, c.image.transparent.blue = 9;
    cases.push_back(c);
  }
  // The expected functions below capture a copy of this palette, since they are called after
  // pngCases has returned and its locals are gone.
  const std::vector<png_color> palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {10, 20, 30}, {200, 100, 50}};
  {
    PngCase c{"palette8", base(PNG_COLOR_TYPE_PALETTE, 8), [](int x, int y) { return std::vector<int>{(x + y) % 5}; },
              [palette](int x, int y) {
                const png_color& e = palette[(x + y) % 5];
                return argb(255, e.red, e.green, e.blue);
              }};
    c.image.palette = palette;
    cases.push_back(c);
  }
  {
    PngCase c{"palette4 tRNS interlaced", base(PNG_COLOR_TYPE_PALETTE, 4, true),
              [](int x, int y) { return std::vector<int>{(x * y) % 5}; },
              [palette](int x, int y) {
                static const int alpha[5] = {0, 128, 255, 255, 255};  // entries past tRNS are opaque
                const png_color& e = palette[(x * y) % 5];
                return argb(alpha[(x * y) % 5], e.red, e.green, e.blue);
              }};
    c.image.palette = palette;
    c.image.paletteAlpha = {0, 128};
    cases.push_back(c);
  }
  return cases;
}

TEST(PngDecoding, EveryVariantGivesTheRightPixels) {
  // The cases are taken by plain reference because packRows stores the rows in the case's own
  // image before it is encoded.
  for (PngCase& c : pngCases()) {
    SCOPED_TRACE(c.name);
    packRows(c.image, c.samples);
    const Bytes file = encodePng(c.image);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    // The sizes are asserted before the pixel loop, since a wrong width or height would make the
    // index run outside the decoded pixels.
    ASSERT_EQ(image.width, c.image.width);
    ASSERT_EQ(image.height, c.image.height);
    EXPECT_EQ(image.format, ImageFormat::Png);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        ASSERT_EQ(image.pixels[y * image.width + x], c.expected(x, y)) << "at " << x << "," << y;
  }
}

// The picture is 16 by 16 with samples up to 240. The broken-file test damages copies of it, and
// the sprite test knows it by its width of 16.
Bytes smallRgbPng() {
  PngImage s;
  s.width = 16, s.height = 16;
  packRows(s, [](int x, int y) { return std::vector<int>{x * 16, y * 16, x ^ y}; });
  return encodePng(s);
}

TEST(PngDecoding, BrokenFilesAreRefused) {
  const Bytes good = smallRgbPng();
  std::vector<std::pair<std::string, Bytes>> broken;
  broken.emplace_back("empty", Bytes{});
  // A PNG signature is 8 bytes. The next cut, at 20, falls inside the header chunk, just after the
  // four width bytes at 16..19.
  broken.emplace_back("signature only", Bytes(good.begin(), good.begin() + 8));
  broken.emplace_back("cut in the header", Bytes(good.begin(), good.begin() + 20));
  broken.emplace_back("cut in the pixels", Bytes(good.begin(), good.begin() + good.size() / 2));
  // The end chunk has no data and takes 12 bytes: length, type and checksum. Dropping it leaves
  // all pixel data in place, yet the file must still be refused.
  broken.emplace_back("cut before the end chunk", Bytes(good.begin(), good.end() - 12));
  Bytes flipped = good;
  flipped[good.size() - 30] ^= 0x5A;  // inside the compressed data: a bad checksum
  broken.emplace_back("corrupt pixel data", flipped);
  Bytes badHeader = good;
  // Byte 16 is the highest byte of the big-endian width, so 16 turns into 0x01000010.
  badHeader[16] ^= 0x01;  // width changed, header checksum no longer matches
  broken.emplace_back("corrupt header", badHeader);
  // These headers claim a very wide row, 256 million pixels and a column of 2^30 rows. The rows
  // stay empty, so the files themselves are tiny and nothing huge is allocated to make them.
  for (auto [w, h] : {std::pair{100000, 1}, std::pair{16000, 16000}, std::pair{1, 1 << 30}}) {
    PngImage huge;
    huge.width = w, huge.height = h;
    broken.emplace_back("huge " + std::to_string(w) + "x" + std::to_string(h), encodePng(huge));
  }
  for (const auto& [name, bytes] : broken) {
    SCOPED_TRACE(name);
    DecodedImage image;
    EXPECT_FALSE(decodeImage(bytes.data(), bytes.size(), image));
    // A refusal must leave the image empty, also when decoding had already begun, as with the file
    // cut in its pixels.
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.width, 0);
  }
}

// --- BMP ------------------------------------------------------------------------

struct BmpImage {
  // The tests fill this struct by position, so a new or moved field changes the meaning of every
  // braced BMP case below.
  int width = 0;
  int height = 0;  // negative: top-down rows
  int bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;            // 0x00RRGGBB
  // The function is asked in picture coordinates, with y = 0 at the top, whichever way the rows
  // are stored.
  std::function<std::uint32_t(int, int)> pixel;  // 24/32: 0xAARRGGBB; 8: palette index
};

// BMP numbers are stored lowest byte first. Neither writer grows the vector, so the place must
// already exist.
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v), b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes encodeBmp(const BmpImage& image) {
  const int w = image.width, h = image.height < 0 ? -image.height : image.height;
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12
  // bytes for 9 bytes of colour.
  const std::size_t stride = (static_cast<std::size_t>(w) * image.bitsPerPixel + 31) / 32 * 4;
  // The pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
  // palette entry.
  const std::size_t offset = 54 + 4 * image.palette.size();
  // The zero fill provides the row padding and the header fields that are not set below.
  Bytes b(offset + stride * h, 0);
  b[0] = 'B', b[1] = 'M';
  put32(b, 2, static_cast<std::uint32_t>(b.size()));
  put32(b, 10, static_cast<std::uint32_t>(offset));
  put32(b, 14, 40);
  put32(b, 18, static_cast<std::uint32_t>(image.width));
  put32(b, 22, static_cast<std::uint32_t>(image.height));
  put16(b, 26, 1);
  put16(b, 28, static_cast<std::uint32_t>(image.bitsPerPixel));
  put32(b, 30, image.compression);
  put32(b, 46, static_cast<std::uint32_t>(image.palette.size()));
  for (std::size_t i = 0; i < image.palette.size(); ++i) put32(b, 54 + 4 * i, image.palette[i]);
  for (int y = 0; y < h; ++y) {
    // A positive height means the bottom row is stored first: with height 4, picture row 0 goes to
    // file row 3. A negative height keeps the order.
    const int fileRow = image.height < 0 ? y : h - 1 - y;
    std::uint8_t* row = b.data() + offset + fileRow * stride;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = image.pixel(x, y);
      if (image.bitsPerPixel == 8) {
        row[x] = static_cast<std::uint8_t>(p);
      } else {
        const int bytes = image.bitsPerPixel / 8;
        // The lowest byte goes first, so 0xAARRGGBB is stored as blue, green, red and, at 32 bits,
        // alpha. At 24 bits the alpha is dropped.
        for (int i = 0; i < bytes; ++i) row[x * bytes + i] = static_cast<std::uint8_t>(p >> (8 * i));
      }
    }
  }
  return b;
}

TEST(BmpDecoding, EveryVariantGivesTheRightPixels) {
  auto colour = [](int x, int y) { return argb(255, x * 40, y * 50, 77); };
  struct Case {
    const char* name;
    BmpImage image;
    std::function<std::uint32_t(int, int)> expected;
  };
  const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0A141E};
  // The two 32-bit cases fix the rule for the fourth byte. When some pixels have a non-zero value
  // it is alpha, and the pixels at x = 0 stay fully transparent; when it is 0 in the whole
  // picture, all pixels come out opaque. An index past the palette, 200 with one entry, gives
  // opaque black.
  std::vector<Case> cases = {
      {"24-bit bottom-up (padded rows)", {3, 4, 24, 0, {}, colour}, colour},
      {"24-bit top-down", {5, -3, 24, 0, {}, colour}, colour},
      {"32-bit with alpha",
       {3, 2, 32, 0, {}, [](int x, int y) { return argb(x * 100, 1, 2, y); }},
       [](int x, int y) { return argb(x * 100, 1, 2, y); }},
      {"32-bit with an unused fourth byte",
       {3, -2, 32, 0, {}, [](int x, int) { return argb(0, x, 9, 8); }},
       [](int x, int) { return argb(255, x, 9, 8); }},
      {"8-bit palette",
       {5, 3, 8, 0, palette, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 4); }},
       [&palette](int x, int y) { return 0xFF000000u | palette[(x + y) % 4]; }},
      {"8-bit index past the palette",
       {2, 1, 8, 0, {0x123456}, [](int x, int) { return static_cast<std::uint32_t>(x * 200); }},
       [](int x, int) { return x == 0 ? 0xFF123456u : 0xFF000000u; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = encodeBmp(c.image);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    ASSERT_EQ(image.width, c.image.width);
    // The sign of the height only tells the row order, so the decoded height is its absolute
    // value.
    ASSERT_EQ(image.height, std::abs(c.image.height));
    EXPECT_EQ(image.format, ImageFormat::Bmp);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        ASSERT_EQ(image.pixels[y * image.width + x], c.expected(x, y)) << "at " << x << "," << y;
  }
}

TEST(BmpDecoding, BrokenFilesAreRefused) {
  const Bytes good = encodeBmp({8, 8, 24, 0, {}, [](int x, int y) { return argb(255, x, y, 1); }});
  // Overwrites four bytes of a valid file, so each case differs in one field: 10 is the pixel
  // offset, 14 the info header size, 18 the width, 22 the height and 30 the compression.
  auto patched = [&good](std::size_t at, std::uint32_t value) {
    Bytes b = good;
    put32(b, at, value);
    return b;
  };
  // The valid file has 54 + 8 * 24 = 246 bytes, so one byte less already cuts the pixels. The
  // height 0x80000000 has no positive counterpart in 32 signed bits, and the width 0xFFFFFFF0
  // reads as -16.
  const std::vector<std::pair<std::string, Bytes>> broken = {
      {"empty", {}},
      {"magic only", {'B', 'M'}},
      {"cut in the header", Bytes(good.begin(), good.begin() + 30)},
      {"cut in the pixels", Bytes(good.begin(), good.end() - 1)},
      {"huge width", patched(18, 1u << 30)},
      {"huge height", patched(22, 1u << 30)},
      {"most negative height", patched(22, 0x80000000u)},
      {"many pixels", patched(18, 16000)},
      {"zero width", patched(18, 0)},
      {"negative width", patched(18, 0xFFFFFFF0u)},
      {"pixels past the end", patched(10, 0xFFFFFFF0u)},
      {"header size past the end", patched(14, 0x7FFFFFFF)},
      {"unknown header size", patched(14, 20)},
      {"run-length compression", patched(30, 1)},
      {"four masks past the end of a 52-byte header",
       [&good] {
         // The file ends at 14 + 52 = 66, exactly with its header. Four masks of four bytes
         // starting at 54 would reach to 70, four bytes past the end.
         Bytes b(good.begin(), good.begin() + 66);
         put32(b, 14, 52);
         put16(b, 28, 32);
         put32(b, 30, 6);
         return b;
       }()},
      {"bit count 7",
       [&good] {
         Bytes b = good;
         // The bit count is a two-byte field, so it is set with put16 instead of the four-byte
         // patch.
         put16(b, 28, 7);
         return b;
       }()},
  };
  for (const auto& [name, bytes] : broken) {
    SCOPED_TRACE(name);
    DecodedImage image;
    EXPECT_FALSE(decodeImage(bytes.data(), bytes.size(), image));
    EXPECT_TRUE(image.pixels.empty());
  }
}

// --- loading files into sprite ids --------------------------------------------------

class ImageFiles : public ::testing::Test {
 protected:
  // Each test gets a folder of its own name under the working directory, emptied first so that
  // files from an earlier run cannot make a load succeed.
  void SetUp() override {
    dir_ = std::filesystem::path("image_decoding_test_files") /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  std::string write(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = dir_ / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned. Empty bytes still create a file, of length 0.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
  }
  std::filesystem::path dir_;
};

TEST_F(ImageFiles, AFailedLoadLeavesTheIdEmpty) {
  SoftwareRenderer renderer;
  const Bytes png = smallRgbPng();
  const std::string good = write("good.png", png);
  const std::string truncated = write("truncated.png", Bytes(png.begin(), png.begin() + png.size() / 2));
  const std::string empty = write("empty.png", {});
  const std::string bmp = write("good.bmp", encodeBmp({3, 2, 24, 0, {}, [](int, int) { return 0xFF112233u; }}));

  ASSERT_TRUE(renderer.loadSprite(5, good, 0));
  EXPECT_EQ(renderer.spriteWidth(5), 16);
  ASSERT_TRUE(renderer.loadSprite(5, bmp, 0));  // replaces the picture held
  EXPECT_EQ(renderer.spriteWidth(5), 3);
  EXPECT_EQ(renderer.spriteHeight(5), 2);
  // Four ways to fail: a cut file, an empty file, a path that does not exist and a folder instead
  // of a file.
  for (const std::string& bad : {truncated, empty, (dir_ / "missing.png").string(), dir_.string()}) {
    SCOPED_TRACE(bad);
    // The good picture is loaded again in every round, so that the id is filled before the bad
    // load. Otherwise, from the second round on, an empty id would prove nothing.
    ASSERT_TRUE(renderer.loadSprite(5, good, 4));
    EXPECT_FALSE(renderer.loadSprite(5, bad, 4));
    EXPECT_EQ(renderer.spriteWidth(5), 0);
    EXPECT_EQ(renderer.spriteHeight(5), 0);
    // With the old picture gone there is nothing to build a quad from, so the id must be refused
    // here too.
    EXPECT_FALSE(renderer.createQuad(1, 5));
  }
}

}  // namespace
}  // namespace dedaru
