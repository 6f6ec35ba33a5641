#include "platform/fonts/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace dedaru {

namespace {

// The desktop the game was made for draws text at 96 dots per inch.
constexpr unsigned kScreenDpi = 96;
// Rendered strings kept per font before the cache starts afresh; far more than
// the distinct texts of one frame.
constexpr std::size_t kTextCacheLimit = 4096;

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Faces with the same advance widths, so texts keep the layout they were made for.
std::vector<std::string> metricTwins(std::string_view face) {
  if (sameName(face, "Arial") || sameName(face, "Helvetica")) return {"Liberation Sans", "Arimo"};
  if (sameName(face, "Times New Roman")) return {"Liberation Serif", "Tinos"};
  if (sameName(face, "Courier New")) return {"Liberation Mono", "Cousine"};
  return {};
}

// Asks fontconfig for `family`; the answer counts only if fontconfig really has
// that family (it otherwise substitutes anything it likes) unless `anyFamily`.
bool matchFamily(const std::string& family, bool bold, bool anyFamily, ResolvedFont& out) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;

  bool accepted = anyFamily;
  FcChar8* name = nullptr;
  std::string firstFamily;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const std::string_view matched(reinterpret_cast<const char*>(name));
    if (i == 0) firstFamily = matched;
    if (sameName(matched, family)) accepted = true;
  }
  FcChar8* file = nullptr;
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  if (accepted && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    out.file = reinterpret_cast<const char*>(file);
    out.family = firstFamily;
    out.boldFace = weight >= FC_WEIGHT_DEMIBOLD;
  } else {
    accepted = false;
  }
  FcPatternDestroy(match);
  return accepted;
}

ResolvedFont resolveUncached(std::string_view face, bool bold) {
  std::vector<std::string> candidates{std::string(face)};
  for (std::string& twin : metricTwins(face)) candidates.push_back(std::move(twin));
  candidates.emplace_back("DejaVu Sans");
  ResolvedFont found;
  for (const std::string& family : candidates)
    if (matchFamily(family, bold, false, found)) return found;
  // Any sans face at all rather than no text.
  if (matchFamily("sans-serif", bold, true, found)) return found;
  return {};
}

// FreeType's 26.6 fixed point to whole pixels.
constexpr int floorPixels(long value) { return static_cast<int>((value & -64) / 64); }
constexpr int ceilPixels(long value) { return floorPixels(value + 63); }

// Glyphs are hinted with FreeType's normal hinting and rendered as 256-level
// coverage; the shaper measures with the same hinting, so the advances it
// answers match the outlines drawn.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// The Unicode character map: full Unicode first, then the Basic Multilingual
// Plane (Windows, ISO or Apple), else the face's default stays.
void chooseUnicodeCharmap(FT_Face face) {
  for (int i = 0; i < face->num_charmaps; ++i) {
    const FT_CharMap map = face->charmaps[i];
    if (map->platform_id == 3 && map->encoding_id == 10) {
      FT_Set_Charmap(face, map);
      return;
    }
  }
  for (int i = 0; i < face->num_charmaps; ++i) {
    const FT_CharMap map = face->charmaps[i];
    if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
        (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
      FT_Set_Charmap(face, map);
      return;
    }
  }
}

// One glyph of a face: its box as measured (the bounds of a laid-out text)
// and its coverage as rendered.
struct Glyph {
  bool measured = false;
  bool rendered = false;
  // The box, in pixels from the pen position on the baseline.
  int boxLeft = 0;
  int boxTop = 0;
  int boxWidth = 0;
  int boxRows = 0;
  // The rendered coverage, placed the same way.
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // width x rows
};

// Converts a rendered bitmap of any pixel mode into `width` coverage bytes a
// row: full ink for a one-bit bitmap, the upper bit of a two-bit level, a
// four-bit level scaled, the alpha of a colour glyph.
void copyCoverage(const FT_Bitmap& bitmap, Glyph& glyph) {
  const auto width = static_cast<std::size_t>(glyph.width);
  glyph.coverage.assign(width * static_cast<std::size_t>(glyph.rows), 0);
  const int w = static_cast<int>(bitmap.width);
  for (int y = 0; y < glyph.rows; ++y) {
    const unsigned char* in = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::uint8_t* out = glyph.coverage.data() + static_cast<std::size_t>(y) * width;
    switch (bitmap.pixel_mode) {
      case FT_PIXEL_MODE_MONO:
        for (int x = 0; x < w; ++x) out[x] = (in[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
        break;
      case FT_PIXEL_MODE_GRAY2:
        for (int x = 0; x < w; ++x) out[x] = (in[x / 4] & (0x80 >> (2 * (x % 4)))) != 0 ? 169 : 0;
        break;
      case FT_PIXEL_MODE_GRAY4:
        for (int x = 0; x < w; ++x) {
          const int level = (in[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF;
          out[x] = static_cast<std::uint8_t>(level != 0 ? 256 * level / 15 - 1 : 0);
        }
        break;
      case FT_PIXEL_MODE_BGRA:
        for (int x = 0; x < w; ++x) out[x] = in[4 * x + 3];
        break;
      default:
        std::copy(in, in + w, out);
        break;
    }
  }
}

// Heterogeneous lookup, so finding a cached text needs no std::string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

ResolvedFont resolveFont(std::string_view face, bool bold) {
  // fontconfig answers slowly and the same few faces are asked for again and again.
  static std::mutex mutex;
  static std::map<std::pair<std::string, bool>, ResolvedFont> resolved;
  std::lock_guard<std::mutex> lock(mutex);
  // fontconfig keeps its parsed configuration (part of it unreachable) until
  // FcFini: give it back at exit, so leak checkers see a clean process.
  static const bool releaseAtExit = std::atexit([] { FcFini(); }) == 0;
  (void)releaseAtExit;
  auto key = std::make_pair(std::string(face), bold);
  auto it = resolved.find(key);
  if (it == resolved.end()) it = resolved.emplace(std::move(key), resolveUncached(face, bold)).first;
  return it->second;
}

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  hb_buffer_t* buffer = nullptr;
  std::string family;
  int ascent = 0;
  int lineHeight = 0;
  // Bold drawn by smearing each glyph this many pixels to the right, for a
  // face without a bold file of its own; 0 when the file is bold or none asked.
  int boldOverhang = 0;
  std::unordered_map<FT_UInt, Glyph> glyphs;
  std::unordered_map<std::string, TextImage, TextHash, std::equal_to<>> cache;

  // Where each glyph of the last laid-out text goes, in 26.6 from the pen's
  // start on the top line of the text.
  struct Placed {
    FT_UInt index;
    hb_position_t x;
    hb_position_t y;
  };
  std::vector<Placed> placed;
  // Where the laid-out text's origin lies in its image.
  int startX = 0;
  int startY = 0;

  ~Impl() {
    if (buffer != nullptr) hb_buffer_destroy(buffer);
    if (shaper != nullptr) hb_font_destroy(shaper);
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // The glyph measured (and rendered, when `render`); nullptr when the face
  // cannot load or render it.
  const Glyph* glyph(FT_UInt index, bool render) {
    Glyph& g = glyphs[index];
    if (g.measured && (g.rendered || !render)) return &g;
    // Colour glyphs load as colour; for every other face the flag changes nothing.
    const FT_Int32 flags = render ? kLoadFlags | static_cast<FT_Int32>(FT_LOAD_COLOR) : kLoadFlags;
    if (FT_Load_Glyph(face, index, flags) != 0) return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    if (!g.measured) measure(*slot, g);
    if (render && !rasterise(*slot, g)) return nullptr;
    return &g;
  }

  // The box FreeType presets on loading (what rendering will cover); from the
  // outline's metrics when the slot leaves it empty. Bold widens it.
  void measure(const FT_GlyphSlotRec& slot, Glyph& g) const {
    g.boxLeft = slot.bitmap_left;
    g.boxTop = slot.bitmap_top;
    g.boxRows = static_cast<int>(slot.bitmap.rows);
    g.boxWidth = static_cast<int>(slot.bitmap.width);
    if (g.boxLeft == 0 && g.boxTop == 0 && g.boxRows == 0 && g.boxWidth == 0) {
      const FT_Glyph_Metrics& m = slot.metrics;
      const int minX = floorPixels(m.horiBearingX);
      const int maxX = ceilPixels(m.horiBearingX + m.width);
      const int maxY = floorPixels(m.horiBearingY);
      g.boxLeft = minX;
      g.boxTop = maxY;
      g.boxRows = ceilPixels(m.height);
      g.boxWidth = maxX - minX;
    }
    g.boxWidth += boldOverhang;
    g.measured = true;
  }

  bool rasterise(FT_GlyphSlotRec& slot, Glyph& g) const {
    if (FT_Render_Glyph(&slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    g.left = slot.bitmap_left;
    g.top = slot.bitmap_top;
    g.width = static_cast<int>(slot.bitmap.width);
    g.rows = g.width == 0 ? 0 : static_cast<int>(slot.bitmap.rows);
    g.width += boldOverhang;
    copyCoverage(slot.bitmap, g);
    // Bold: each pass adds every pixel's left neighbour to it, once per pixel
    // of overhang.
    for (int row = 0; row < g.rows; ++row) {
      std::uint8_t* line = g.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width);
      for (int pass = 0; pass < boldOverhang; ++pass)
        for (int col = g.width - 1; col > 0; --col)
          line[col] = static_cast<std::uint8_t>(std::min(255, line[col] + line[col - 1]));
    }
    g.rendered = true;
    return true;
  }

  // Shapes `text` and places its glyphs; the text's image size, or false when
  // a glyph cannot be loaded.
  bool layOut(std::string_view text, int& width, int& height);
};

std::unique_ptr<Font> Font::open(std::string_view face, int points, bool bold) {
  if (points <= 0) return nullptr;
  const ResolvedFont resolved = resolveFont(face, bold);
  if (resolved.file.empty()) return nullptr;
  std::unique_ptr<Font> font = openAt(resolved.file, points, kScreenDpi, bold && !resolved.boldFace);
  if (font != nullptr) font->impl_->family = resolved.family;
  return font;
}

std::unique_ptr<Font> Font::openFile(const std::string& file, int points, unsigned dpi) {
  return openAt(file, points, dpi, false);
}

std::unique_ptr<Font> Font::openAt(const std::string& file, int points, unsigned dpi, bool syntheticBold) {
  if (points <= 0 || points > 4096) return nullptr;  // 4096 points: far past any screen, and points * 64 fits
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, file.c_str(), 0, &impl->face) != 0) return nullptr;
  FT_Face ft = impl->face;
  if (!FT_IS_SCALABLE(ft)) return nullptr;  // fontconfig is asked for scalable faces only
  chooseUnicodeCharmap(ft);
  if (FT_Set_Char_Size(ft, 0, points * 64, dpi, dpi) != 0) return nullptr;
  const FT_Fixed scale = ft->size->metrics.y_scale;
  impl->ascent = ceilPixels(FT_MulFix(ft->ascender, scale));
  impl->lineHeight = ceilPixels(FT_MulFix(ft->ascender - ft->descender, scale));
  if (syntheticBold) impl->boldOverhang = ft->size->metrics.y_ppem / 10;
  impl->shaper = hb_ft_font_create(ft, nullptr);
  impl->buffer = hb_buffer_create();
  if (impl->shaper == nullptr || !hb_buffer_allocation_successful(impl->buffer)) return nullptr;
  hb_ft_font_set_load_flags(impl->shaper, kLoadFlags);
  impl->family = ft->family_name != nullptr ? ft->family_name : "";
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

bool Font::Impl::layOut(std::string_view text, int& width, int& height) {
  text = text.substr(0, text.find('\0'));  // a text ends at its first NUL, as a C string does
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
  hb_buffer_guess_segment_properties(buffer);
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  const hb_feature_t kerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  hb_shape(shaper, buffer, &kerning, 1);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);

  // The image spans every glyph's box and the pen's end, and at least the
  // line from the top of the text down by the line height.
  int minX = 0, maxX = 0, minY = 0, maxY = lineHeight;
  hb_position_t x = 0, y = 0;
  placed.clear();
  for (unsigned i = 0; i < count; ++i) {
    const Glyph* g = glyph(info[i].codepoint, false);
    if (g == nullptr) return false;
    const hb_position_t penX = x + position[i].x_offset;
    const hb_position_t penY = y + ascent * 64 - position[i].y_offset;
    x += position[i].x_advance + boldOverhang * 64;
    y += position[i].y_advance;
    placed.push_back({info[i].codepoint, penX, penY});
    const int left = floorPixels(penX) + g->boxLeft;
    const int top = floorPixels(penY) - g->boxTop;
    minX = std::min(minX, left);
    maxX = std::max(maxX, left + g->boxWidth);
    minY = std::min(minY, top);
    maxY = std::max(maxY, top + g->boxRows);
  }
  maxX = std::max(maxX, floorPixels(x));  // a text of spaces still has its advance
  startX = -minX;
  startY = -minY;
  width = maxX - minX;
  height = maxY - minY;
  return true;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

const std::string& Font::family() const { return impl_->family; }
int Font::lineHeight() const { return impl_->lineHeight; }

TextImage& Font::entry(std::string_view text) {
  auto it = impl_->cache.find(text);
  if (it != impl_->cache.end()) return it->second;
  if (impl_->cache.size() >= kTextCacheLimit) impl_->cache.clear();
  TextImage image;
  image.height = impl_->lineHeight;
  int w = 0, h = 0;
  if (!text.empty() && impl_->layOut(text, w, h)) image.width = w;
  return impl_->cache.emplace(std::string(text), std::move(image)).first->second;
}

int Font::textWidth(std::string_view text) { return entry(text).width; }

const TextImage& Font::render(std::string_view text) {
  TextImage& image = entry(text);
  if (image.rendered) return image;
  image.rendered = true;
  if (image.width == 0) return image;
  int w = 0, h = 0;
  if (!impl_->layOut(text, w, h) || w == 0) return image;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  for (const Impl::Placed& p : impl_->placed) {
    const Glyph* g = impl_->glyph(p.index, true);
    if (g == nullptr) return image;
    const int left = impl_->startX + floorPixels(p.x) + g->left;
    const int top = impl_->startY + floorPixels(p.y) - g->top;
    // Clipped to the image; where glyphs overlap their coverages are or-ed.
    const int x0 = std::max(0, left), x1 = std::min(w, left + g->width);
    const int y0 = std::max(0, top), y1 = std::min(h, top + g->rows);
    for (int yy = y0; yy < y1; ++yy) {
      const std::uint8_t* in =
          g->coverage.data() + static_cast<std::size_t>(yy - top) * static_cast<std::size_t>(g->width);
      std::uint8_t* out = coverage.data() + static_cast<std::size_t>(yy) * static_cast<std::size_t>(w);
      for (int xx = x0; xx < x1; ++xx) out[xx] |= in[xx - left];
    }
  }
  image.maskWidth = w;
  image.maskHeight = h;
  image.coverage = std::move(coverage);
  return image;
}

}  // namespace dedaru
