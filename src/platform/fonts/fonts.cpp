#include "platform/fonts/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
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
  TTF_Font* font = nullptr;
  std::string family;
  int lineHeight = 0;
  std::unordered_map<std::string, TextImage, TextHash, std::equal_to<>> cache;
  std::string scratch;  // NUL-terminated copy of a text for SDL_ttf

  ~Impl() {
    if (font != nullptr) {
      TTF_CloseFont(font);
      TTF_Quit();  // SDL_ttf counts its users; this releases our TTF_Init
    }
  }
};

std::unique_ptr<Font> Font::open(std::string_view face, int points, bool bold) {
  if (points <= 0) return nullptr;
  const ResolvedFont resolved = resolveFont(face, bold);
  if (resolved.file.empty()) return nullptr;
  if (TTF_Init() != 0) return nullptr;
  TTF_Font* font = TTF_OpenFontDPI(resolved.file.c_str(), points, kScreenDpi, kScreenDpi);
  if (font == nullptr) {
    TTF_Quit();
    return nullptr;
  }
  if (bold && !resolved.boldFace) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  auto impl = std::make_unique<Impl>();
  impl->font = font;
  impl->family = resolved.family;
  impl->lineHeight = TTF_FontHeight(font);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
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
  if (!text.empty()) {
    impl_->scratch.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(impl_->font, impl_->scratch.c_str(), &w, &h) == 0) image.width = std::max(0, w);
  }
  return impl_->cache.emplace(std::string(text), std::move(image)).first->second;
}

int Font::textWidth(std::string_view text) { return entry(text).width; }

const TextImage& Font::render(std::string_view text) {
  TextImage& image = entry(text);
  if (image.rendered) return image;
  image.rendered = true;
  if (image.width == 0) return image;
  impl_->scratch.assign(text);
  // Rendered in white: the alpha of each pixel is the glyph coverage, and the
  // renderer lays the caller's colour through it.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(impl_->font, impl_->scratch.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return image;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
    if (surface == nullptr) return image;
  }
  SDL_LockSurface(surface);
  image.maskWidth = surface->w;
  image.maskHeight = surface->h;
  image.coverage.resize(static_cast<std::size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    std::uint8_t* out = image.coverage.data() + static_cast<std::size_t>(y) * surface->w;
    for (int x = 0; x < surface->w; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace dedaru
