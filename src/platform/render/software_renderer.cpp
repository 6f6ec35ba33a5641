#include "platform/render/software_renderer.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/images/image_decoding.h"
#include "platform/platform.h"
#include "platform/render/pixel_blend.h"
#include "platform/render/pixel_rows.h"

namespace dedaru {

namespace {

constexpr int kW = SoftwareRenderer::kWidth;
constexpr int kH = SoftwareRenderer::kHeight;
using pixel::kOpaque;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// The face of the three game fonts and of the default font.
constexpr const char* kDefaultFace = "Arial";
// Text drawn without setFont uses a plain sans of 9 pt (12 px em at 96 dpi,
// 14 px per line): the size of the desktop's own dialog and menu text.
constexpr int kDefaultFontPoints = 9;

// Direct3D 7 blend factor numbers.
enum BlendFactor : int {
  kZero = 1,
  kOne = 2,
  kSrcColor = 3,
  kInvSrcColor = 4,
  kSrcAlpha = 5,
  kInvSrcAlpha = 6,
  kDestAlpha = 7,
  kInvDestAlpha = 8,
  kDestColor = 9,
  kInvDestColor = 10,
  kSrcAlphaSat = 11,
  kBothSrcAlpha = 12,
  kBothInvSrcAlpha = 13,
};

// Game colour r + 256 g + 65536 b to an opaque 0xAARRGGBB pixel.
constexpr std::uint32_t toPixel(std::uint32_t gameColour) {
  return kOpaque | ((gameColour & 0xFFu) << 16) | (gameColour & 0xFF00u) | ((gameColour >> 16) & 0xFFu);
}

// A pixel of the sprite colour key: pure black or fully transparent.
constexpr bool isKeyed(std::uint32_t p) { return (p & 0xFFFFFFu) == 0 || (p >> 24) == 0; }

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;         // alpha-0 texels have colour 0
  std::vector<std::uint32_t> premultiplied;  // colour x alpha, padded (pixel_rows.h)
  // Per row, the texels [first, end) outside which the row is transparent.
  std::vector<std::int32_t> rowFirst, rowEnd;
};

// The texel under each of a run of drawn pixels: floor((2i + 1) * texels /
// (2 * drawn)), the texel nearest the pixel centre, stepped without division.
class TexelStepper {
 public:
  TexelStepper(long long first, int texels, int drawn) : d_(2LL * drawn) {
    const long long n = (2 * first + 1) * texels;
    q_ = n / d_, r_ = n % d_;
    dq_ = 2LL * texels / d_, dr_ = 2LL * texels % d_;
  }
  int next() {
    const int v = static_cast<int>(q_);
    q_ += dq_, r_ += dr_;
    if (r_ >= d_) r_ -= d_, ++q_;
    return v;
  }

 private:
  long long d_, q_, r_, dq_, dr_;
};

// A file's size and time of writing: a file whose stamp is unchanged holds
// the same picture.
struct FileStamp {
  bool exists = false;
  std::uintmax_t bytes = 0;
  std::filesystem::file_time_type written{};
  bool operator==(const FileStamp&) const = default;
};

FileStamp fileStamp(const std::string& path) {
  std::error_code error;
  FileStamp stamp;
  stamp.bytes = std::filesystem::file_size(path, error);
  if (error) return {};
  stamp.written = std::filesystem::last_write_time(path, error);
  if (error) return {};
  stamp.exists = true;
  return stamp;
}

struct Sprite {
  int width = 0;
  int height = 0;
  // Each row's [rowFirst, rowEnd) stretch only (keyed pixels inside it are
  // 0), row after row: the keyed margins and empty rows take no memory.
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint32_t> rowStart;  // where each row's stretch begins in `pixels`
  // The pixel at (x, y) of the picture, 0 where it is keyed.
  std::uint32_t at(int x, int y) const {
    const auto row = static_cast<std::size_t>(y);
    if (x < rowFirst[row] || x >= rowEnd[row]) return 0;
    return pixels[rowStart[row] + static_cast<std::size_t>(x - rowFirst[row])];
  }
  int maskWords = 0;                // 64-bit words per mask row
  std::vector<std::uint64_t> mask;  // bit set where the pixel counts for spritesTouch
  // Per row, the pixels [first, end) outside which the row is keyed, and
  // whether the whole row is opaque (it hides whatever lies under it).
  std::vector<std::int32_t> rowFirst, rowEnd;
  std::vector<std::uint8_t> opaqueRow;
  std::shared_ptr<const Texture> texture;  // only for mode-4 sprites
};

struct Quad {
  std::shared_ptr<const Texture> texture;
  int width = 0;  // drawn size; negative mirrors
  int height = 0;
};

// Screen rectangle [x0, x1) x [y0, y1) after clipping.
struct Clip {
  int x0, y0, x1, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Clip clipRect(long long x, long long y, long long w, long long h) {
  Clip c;
  c.x0 = static_cast<int>(std::clamp<long long>(x, 0, kW));
  c.y0 = static_cast<int>(std::clamp<long long>(y, 0, kH));
  c.x1 = static_cast<int>(std::clamp<long long>(x + w, 0, kW));
  c.y1 = static_cast<int>(std::clamp<long long>(y + h, 0, kH));
  return c;
}

// --- quad blending ------------------------------------------------------------
//
// The back buffer is opaque, so every destination-alpha term takes destination
// alpha = 1: DESTALPHA is ONE, INVDESTALPHA is ZERO and SRCALPHASAT
// (min(As, 1 - Ad)) is ZERO. BOTHSRCALPHA and BOTHINVSRCALPHA as a source factor
// mean what Direct3D gives them (As with 1 - As for the destination, and
// 1 - As with As) and override the destination factor; as a destination factor
// they stand for that destination half (1 - As and As), so (10, 12) draws rays
// as src * (1 - dst) over dst * (1 - As). As = texel alpha x opacity. Where the
// source factor does not weight by source alpha itself, the source colour is
// first multiplied by As, so transparent texels and opacity fade every mode.

struct BlendPair {
  int source = kSrcAlpha;
  int destination = kInvSrcAlpha;
};

bool weightsBySourceAlpha(int factor) {
  return factor == kSrcAlpha || factor == kInvSrcAlpha || factor == kSrcAlphaSat || factor == kBothSrcAlpha ||
         factor == kBothInvSrcAlpha;
}

inline std::uint32_t factorValue(int factor, bool asDestination, std::uint32_t s, std::uint32_t d, std::uint32_t sa) {
  switch (factor) {
    case kZero:
      return 0;
    case kOne:
      return 255;
    case kSrcColor:
      return s;
    case kInvSrcColor:
      return 255 - s;
    case kSrcAlpha:
      return sa;
    case kInvSrcAlpha:
      return 255 - sa;
    case kDestAlpha:
      return 255;
    case kInvDestAlpha:
      return 0;
    case kDestColor:
      return d;
    case kInvDestColor:
      return 255 - d;
    case kSrcAlphaSat:
      return 0;
    case kBothSrcAlpha:
      return asDestination ? 255 - sa : sa;
    case kBothInvSrcAlpha:
      return asDestination ? sa : 255 - sa;
    default:
      return 0;
  }
}

using pixel::div255;

// Every other pair, factor by factor.
struct GenericBlend {
  int source;
  int destination;
  bool premultiply;
  std::uint32_t operator()(std::uint32_t texel, std::uint32_t sa, std::uint32_t dst) const {
    std::uint32_t out = kOpaque;
    for (int shift = 0; shift <= 16; shift += 8) {
      std::uint32_t s = (texel >> shift) & 0xFFu;
      if (premultiply) s = div255(s * sa);
      const std::uint32_t d = (dst >> shift) & 0xFFu;
      const std::uint32_t fs = factorValue(source, false, s, d, sa);
      const std::uint32_t fd = factorValue(destination, true, s, d, sa);
      out |= std::min<std::uint32_t>(255, (s * fs + d * fd + 127) / 255) << shift;
    }
    return out;
  }
};

}  // namespace

struct SoftwareRenderer::State {
  std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(static_cast<std::size_t>(kW) * kH, kOpaque);
  // The frame handed to the window by present(); while `frameStale`, `frame`
  // stands for a copy of it, made only if something draws before a clear.
  std::vector<std::uint32_t> shown;
  bool frameStale = false;
  // A clear not yet written: the backdrop leaves out the rows it covers.
  bool clearPending = false;
  std::uint32_t clearPixel = kOpaque;

  // Sprites of the backdrop, drawn together when it ends.
  struct BackdropSprite {
    int id, x, y;
    bool operator==(const BackdropSprite&) const = default;
  };
  bool inBackdrop = false;
  std::vector<BackdropSprite> backdrop;
  // What a backdrop drawn over a clear shows: its sprites where they stand,
  // their pictures (held, so an id loaded anew never matches the old one)
  // and the clear. The same description always gives the same pixels.
  struct BackdropPicture {
    std::vector<BackdropSprite> sprites;
    std::vector<std::shared_ptr<const Sprite>> images;
    std::uint32_t clearPixel = 0;
    bool operator==(const BackdropPicture&) const = default;
  };
  // While the view rests the backdrop does not change: from its second
  // frame on it is kept, and copied in whole instead of drawn again.
  BackdropPicture thisBackdrop;
  BackdropPicture lastBackdrop;
  BackdropPicture keptBackdrop;
  std::vector<std::uint32_t> keptBackdropPixels;
  int coveredFrom[kH] = {};  // per row: the first backdrop sprite under which nothing shows
  std::unordered_map<int, std::shared_ptr<const Sprite>> sprites;  // one picture may serve several ids
  int largestSide = 0;  // of every sprite ever put in place: a bound that never shrinks

  void place(int id, std::shared_ptr<const Sprite> s) {
    largestSide = std::max({largestSide, s->width, s->height});
    sprites[id] = std::move(s);
  }

  // The file (its size and time of writing, and whether quads may be made of
  // it) each id's sprite was decoded from. The level reader loads its art set
  // over ids start-up already filled from the same files: such a load keeps
  // the sprite instead of decoding the picture a second time next to the one
  // it replaces. A file written or removed since is read again.
  struct Source {
    std::string path;
    bool quadAllowed = false;
    FileStamp stamp;
    bool operator==(const Source&) const = default;
  };
  std::unordered_map<int, Source> sources;
  bool holds(int id, const Source& source) const {
    const auto found = sources.find(id);
    return found != sources.end() && found->second == source && sprites.contains(id);
  }

  // Loads queued by a load batch, put in place in call order by settle().
  struct QueuedLoad {
    int id = 0;
    int sprite = -1;  // a quad made from this sprite; -1: a sprite load
    int image = -1;   // index into `decoded`
  };
  struct DecodedSprite {
    std::string path;
    bool quadAllowed = false;
    std::shared_ptr<const Sprite> sprite;  // nullptr: the file could not be read
    FileStamp stamp;                       // taken before the file was read
  };
  bool batching = false;
  std::vector<QueuedLoad> queued;
  std::vector<DecodedSprite> decoded;
  std::vector<std::thread> decoders;

  std::unordered_map<int, Quad> quads;
  bool inQuads = false;
  BlendPair blend;

  std::unordered_map<int, std::unique_ptr<Font>> fonts;
  std::unique_ptr<Font> defaultFont;
  bool defaultFontTried = false;
  bool inScreenDrawing = false;
  int currentFont = -1;  // -1: the default font
  int drawMode = 0;

  // Scratch of drawQuadRows, kept to avoid allocation while drawing.
  std::vector<int> before;
  int quadColumns[kW] = {};
  int quadTexRow[kH] = {};
  int quadFrom[kH] = {};
  int quadTo[kH] = {};
  std::uint32_t quadScratch[kW] = {};

  // The frame to draw on, holding the picture it stands for.
  std::uint32_t* target() {
    if (!backdrop.empty()) drawBackdrop();  // what was drawn before comes first
    if (frameStale) {
      frame = shown;
      frameStale = false;
    }
    if (clearPending) {
      clearPending = false;
      fillRows(0, kH);
    }
    return frame.data();
  }

  // Writes the pending clear into rows [from, to).
  void fillRows(int from, int to) {
    if (from >= to) return;
    // One row filled, then copied: block copies beat element stores on a
    // framebuffer that does not fit the cache.
    std::uint32_t* first = frame.data() + static_cast<std::size_t>(from) * kW;
    std::fill_n(first, kW, clearPixel);
    for (int y = from + 1; y < to; ++y)
      std::memcpy(frame.data() + static_cast<std::size_t>(y) * kW, first, kW * sizeof(std::uint32_t));
  }

  // The clipped part of sprite `s` at (x, y), rows [from, to) of the screen.
  void spriteRows(const Sprite& s, const Clip& c, int x, int y, int from, int to) {
    std::uint32_t* out = frame.data();
    for (int py = from; py < to; ++py) {
      const int row = py - y;
      // Only the row's unkeyed stretch is looked at.
      const int x0 = std::max(c.x0, x + s.rowFirst[row]);
      const int x1 = std::min(c.x1, x + s.rowEnd[row]);
      if (x0 >= x1) continue;
      std::uint32_t* dst = out + static_cast<std::size_t>(py) * kW + x0;
      const std::uint32_t* src = s.pixels.data() + s.rowStart[static_cast<std::size_t>(row)] +
                                 static_cast<std::size_t>(x0 - x - s.rowFirst[static_cast<std::size_t>(row)]);
      if (s.opaqueRow[static_cast<std::size_t>(row)] != 0)
        std::memcpy(dst, src, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));  // nothing to blend
      else
        pixel::drawSpriteRows(dst, kW, src, s.width, x1 - x0, 1);
    }
  }

  // Draws the backdrop, or copies it in whole where the same one was kept.
  void drawBackdrop() {
    if (!queued.empty()) settle();
    if (!clearPending) {
      drawBackdropSprites();  // over the picture before: nothing to keep
      lastBackdrop.sprites.clear();
      lastBackdrop.images.clear();
      return;
    }
    thisBackdrop.sprites.assign(backdrop.begin(), backdrop.end());
    thisBackdrop.images.clear();
    for (const BackdropSprite& b : backdrop) {
      const auto found = sprites.find(b.id);
      thisBackdrop.images.push_back(found == sprites.end() ? nullptr : found->second);
    }
    thisBackdrop.clearPixel = clearPixel;
    if (!keptBackdropPixels.empty() && thisBackdrop == keptBackdrop) {
      std::memcpy(frame.data(), keptBackdropPixels.data(), frame.size() * sizeof(std::uint32_t));
      frameStale = false;
      clearPending = false;
      backdrop.clear();
    } else {
      drawBackdropSprites();
      if (thisBackdrop == lastBackdrop) {
        keptBackdropPixels.assign(frame.begin(), frame.end());
        keptBackdrop = thisBackdrop;
      }
    }
    std::swap(lastBackdrop, thisBackdrop);
  }

  // Draws the backdrop in order, each sprite only in the rows no later one
  // hides (a whole opaque row across the screen), and the pending clear only
  // in the rows no sprite hides.
  void drawBackdropSprites() {
    std::fill_n(coveredFrom, kH, -1);
    for (std::size_t k = 0; k < backdrop.size(); ++k) {
      const BackdropSprite& b = backdrop[k];
      const Sprite* s = sprite(b.id);
      if (s == nullptr || b.x > 0 || static_cast<long long>(b.x) + s->width < kW) continue;
      const Clip c = clipRect(b.x, b.y, s->width, s->height);
      for (int py = c.y0; py < c.y1; ++py)
        if (s->opaqueRow[static_cast<std::size_t>(py - b.y)] != 0) coveredFrom[py] = static_cast<int>(k);
    }
    if (frameStale) {
      frame = shown;
      frameStale = false;
    }
    if (clearPending) {
      clearPending = false;
      for (int y = 0; y < kH;) {
        int end = y;
        while (end < kH && coveredFrom[end] < 0) ++end;
        fillRows(y, end);
        y = end;
        while (y < kH && coveredFrom[y] >= 0) ++y;
      }
    }
    for (std::size_t k = 0; k < backdrop.size(); ++k) {
      const BackdropSprite& b = backdrop[k];
      const Sprite* s = sprite(b.id);
      if (s == nullptr) continue;
      const Clip c = clipRect(b.x, b.y, s->width, s->height);
      if (c.empty()) continue;
      const int self = static_cast<int>(k);
      for (int y = c.y0; y < c.y1;) {
        while (y < c.y1 && coveredFrom[y] > self) ++y;
        int end = y;
        while (end < c.y1 && coveredFrom[end] <= self) ++end;
        spriteRows(*s, c, b.x, b.y, y, end);
        y = end;
      }
    }
    backdrop.clear();
  }

  const Sprite* sprite(int id) {
    if (!queued.empty()) settle();
    auto it = sprites.find(id);
    return it == sprites.end() ? nullptr : it->second.get();
  }

  // Waits for the batch's decoding and puts every queued load in place, in the
  // order the loads were asked for (a later load of an id wins).
  void settle();

  Font* font() {
    if (currentFont >= 0) {
      auto it = fonts.find(currentFont);
      if (it != fonts.end()) return it->second.get();
    }
    if (!defaultFontTried) {
      defaultFontTried = true;
      defaultFont = Font::open(kDefaultFace, kDefaultFontPoints, false);
    }
    return defaultFont.get();
  }

  // Draws the clipped part of a quad whose full rectangle starts at (x0, y0)
  // and is w x h (negative: mirrored); `generic` set for the rare pairs.
  void drawQuadRows(const Texture& tex, const Clip& clip, long long x0, long long y0, int w, int h, int opacity,
                    pixel::QuadBlend rowBlend, const GenericBlend* generic) {
    const int aw = std::abs(w), ah = std::abs(h);
    const int width = clip.x1 - clip.x0, rows = clip.y1 - clip.y0;
    // Texel column of each drawn column (ascending, or descending when
    // mirrored) and texel row of each drawn row.
    TexelStepper across(clip.x0 - x0, tex.width, aw);
    for (int i = 0; i < width; ++i) {
      const int u = across.next();
      quadColumns[i] = w < 0 ? tex.width - 1 - u : u;
    }
    TexelStepper down(clip.y0 - y0, tex.height, ah);
    for (int r = 0; r < rows; ++r) {
      const int v = down.next();
      quadTexRow[r] = h < 0 ? tex.height - 1 - v : v;
    }
    std::uint32_t* out = target() + static_cast<std::size_t>(clip.y0) * kW + clip.x0;

    if (generic != nullptr) {
      for (int r = 0; r < rows; ++r) {
        const std::uint32_t* texRow = tex.pixels.data() + static_cast<std::size_t>(quadTexRow[r]) * tex.width;
        std::uint32_t* row = out + static_cast<std::size_t>(r) * kW;
        for (int i = 0; i < width; ++i) {
          const std::uint32_t texel = texRow[quadColumns[i]];
          row[i] = (*generic)(texel, div255((texel >> 24) * static_cast<std::uint32_t>(opacity)), row[i]);
        }
      }
      return;
    }

    // The game's pairs leave the screen alone under transparent texels, so each
    // row draws only the columns showing its texel row's visible part.
    // before[k]: how many drawn columns precede those showing texel k or beyond
    // (counted in drawing order: from the picture's right edge when mirrored).
    before.resize(static_cast<std::size_t>(tex.width) + 1);
    for (int k = 0, i = 0; k <= tex.width; ++k) {
      if (w > 0)
        while (i < width && quadColumns[i] < k) ++i;
      else
        while (i < width && quadColumns[i] > tex.width - 1 - k) ++i;
      before[k] = i;
    }
    for (int r = 0; r < rows; ++r) {
      const int v = quadTexRow[r], first = tex.rowFirst[v], end = tex.rowEnd[v];
      if (first >= end) {
        quadFrom[r] = quadTo[r] = 0;
      } else if (w > 0) {
        quadFrom[r] = before[first], quadTo[r] = before[end];
      } else {
        quadFrom[r] = before[tex.width - end], quadTo[r] = before[tex.width - first];
      }
    }
    pixel::drawQuadRows(rowBlend, pixel::QuadRows{out, kW, rows, tex.premultiplied.data(), tex.width, quadColumns,
                                                  quadTexRow, quadFrom, quadTo, quadScratch, opacity, w == tex.width});
  }

  void fillRect(const Clip& c, std::uint32_t pixel) {
    for (int y = c.y0; y < c.y1; ++y)
      std::fill_n(target() + static_cast<std::size_t>(y) * kW + c.x0, c.x1 - c.x0, pixel);
  }
};

SoftwareRenderer::SoftwareRenderer() : state_(std::make_unique<State>()) {}
SoftwareRenderer::~SoftwareRenderer() {
  for (std::thread& t : state_->decoders) t.join();
}

std::uint32_t* SoftwareRenderer::pixels() { return state_->target(); }
const std::uint32_t* SoftwareRenderer::pixels() const { return state_->target(); }

const std::uint32_t* SoftwareRenderer::present() {
  State& st = *state_;
  st.target();  // a pending clear is part of the picture
  if (!st.frameStale) {
    if (st.shown.size() != st.frame.size()) st.shown.resize(st.frame.size());
    std::swap(st.frame, st.shown);
    st.frameStale = true;
  }
  return st.shown.data();
}

void SoftwareRenderer::clear(std::uint32_t gameColour) {
  // One row filled, then copied: block copies beat element stores on a
  // framebuffer that does not fit the cache.
  // Written when the picture is next used, and then only where it shows.
  state_->frameStale = false;
  state_->clearPending = true;
  state_->clearPixel = toPixel(gameColour);
}

// --- sprites ------------------------------------------------------------------

namespace {

std::shared_ptr<const Sprite> buildSprite(int width, int height, const std::uint32_t* argb, bool quadAllowed,
                                          bool keyedTexture) {
  auto made = std::make_shared<Sprite>();
  Sprite& s = *made;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  s.width = width;
  s.height = height;
  s.maskWords = (width + 63) / 64;
  s.mask.assign(static_cast<std::size_t>(s.maskWords) * height, 0);
  s.rowFirst.assign(height, 0);
  s.rowEnd.assign(height, 0);
  s.opaqueRow.assign(height, 0);
  s.rowStart.assign(height, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = argb + static_cast<std::size_t>(y) * width;
    std::uint64_t* maskRow = s.mask.data() + static_cast<std::size_t>(y) * s.maskWords;
    bool opaque = true;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      if (isKeyed(p)) {
        opaque = false;
        continue;
      }
      if (s.rowEnd[y] == 0) s.rowFirst[y] = x;
      s.rowEnd[y] = x + 1;
      if ((p >> 24) != 255) opaque = false;
      if ((p >> 24) >= 128) maskRow[x / 64] |= std::uint64_t{1} << (x % 64);
    }
    s.opaqueRow[y] = opaque ? 1 : 0;
  }
  std::size_t kept = 0;
  for (int y = 0; y < height; ++y) {
    s.rowStart[y] = static_cast<std::uint32_t>(kept);
    kept += static_cast<std::size_t>(s.rowEnd[y] - s.rowFirst[y]);
  }
  s.pixels.resize(kept);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = argb + static_cast<std::size_t>(y) * width;
    std::uint32_t* out = s.pixels.data() + s.rowStart[y];
    for (int x = s.rowFirst[y]; x < s.rowEnd[y]; ++x) *out++ = isKeyed(row[x]) ? 0 : row[x];
  }

  if (quadAllowed) {
    auto tex = std::make_shared<Texture>();
    tex->width = width;
    tex->height = height;
    // A BMP has no alpha: its colour key becomes transparency. Other images keep
    // their own alpha (black stays black).
    tex->pixels.assign(argb, argb + count);
    if (keyedTexture)
      for (std::uint32_t& p : tex->pixels)
        if (isKeyed(p)) p = 0;
    tex->rowFirst.assign(height, 0);
    tex->rowEnd.assign(height, 0);
    for (int y = 0; y < height; ++y) {
      std::uint32_t* row = tex->pixels.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < width; ++x) {
        if ((row[x] >> 24) == 0) {
          row[x] = 0;
        } else {
          if (tex->rowEnd[y] == 0) tex->rowFirst[y] = x;
          tex->rowEnd[y] = x + 1;
        }
      }
    }
    tex->premultiplied.resize(count + pixel::kTexturePadding, 0);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t p = tex->pixels[i], a = p >> 24;
      tex->premultiplied[i] = (p & 0xFF000000u) | (pixel::scaleTexel(p, a) & 0x00FFFFFFu);
    }
    s.texture = std::move(tex);
  }
  return made;
}

std::shared_ptr<const Sprite> decodeSprite(const std::string& path, bool quadAllowed) {
  DecodedImage image;
  if (!loadImageFile(path, image)) return nullptr;
  try {
    return buildSprite(image.width, image.height, image.pixels.data(), quadAllowed, image.format == ImageFormat::Bmp);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Decoding threads for a load batch: enough to share the work, few enough to
// leave the machine to others.
unsigned decoderCount(std::size_t images) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>({images, cores, 4}));
}

}  // namespace

bool SoftwareRenderer::loadSprite(int id, const std::string& path, int mode) {
  State& st = *state_;
  const bool quadAllowed = (mode & 4) != 0;
  if (st.batching) {
    // The same file in the same mode is decoded once and shared.
    int image = -1;
    for (std::size_t i = 0; i < st.decoded.size() && image < 0; ++i)
      if (st.decoded[i].path == path && st.decoded[i].quadAllowed == quadAllowed) image = static_cast<int>(i);
    if (image < 0) {
      image = static_cast<int>(st.decoded.size());
      st.decoded.push_back({path, quadAllowed, nullptr, {}});
    }
    st.queued.push_back({id, -1, image});
    return true;
  }
  if (!st.queued.empty()) st.settle();  // earlier loads of the id come first
  const FileStamp stamp = fileStamp(path);
  if (stamp.exists && st.holds(id, {path, quadAllowed, stamp})) return true;
  st.sprites.erase(id);
  st.sources.erase(id);
  auto sprite = decodeSprite(path, quadAllowed);
  if (sprite == nullptr) return false;
  st.place(id, std::move(sprite));
  st.sources[id] = {path, quadAllowed, stamp};
  return true;
}

void SoftwareRenderer::setSpriteImage(int id, int width, int height, const std::uint32_t* argb, int mode) {
  State& st = *state_;
  if (!st.queued.empty()) st.settle();
  st.sprites.erase(id);
  st.sources.erase(id);
  if (argb == nullptr || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      static_cast<std::int64_t>(width) * height > kMaxImagePixels)
    return;
  st.place(id, buildSprite(width, height, argb, (mode & 4) != 0, false));
}

void SoftwareRenderer::beginLoadBatch() {
  State& st = *state_;
  if (st.batching) return;
  if (!st.queued.empty() || !st.decoders.empty()) st.settle();  // the workers own `decoded` until then
  st.batching = true;
}

void SoftwareRenderer::endLoadBatch() {
  State& st = *state_;
  if (!st.batching) return;
  st.batching = false;
  if (st.decoded.empty()) return;
  // The workers take the images one by one, the largest files first so that
  // no big picture is left to the end; each writes only its own entry.
  std::vector<std::pair<std::uintmax_t, std::size_t>> bySize;
  for (std::size_t i = 0; i < st.decoded.size(); ++i) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(st.decoded[i].path, error);
    bySize.emplace_back(error ? 0 : bytes, i);
  }
  std::sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  auto order = std::make_shared<std::vector<std::size_t>>();
  for (const auto& entry : bySize) order->push_back(entry.second);
  auto next = std::make_shared<std::atomic<std::size_t>>(0);
  auto work = [&decoded = st.decoded, order, next] {
    for (std::size_t k = next->fetch_add(1); k < order->size(); k = next->fetch_add(1)) {
      State::DecodedSprite& d = decoded[(*order)[k]];
      d.stamp = fileStamp(d.path);
      d.sprite = decodeSprite(d.path, d.quadAllowed);
    }
  };
  const unsigned threads = decoderCount(st.decoded.size());
  try {
    for (unsigned t = 0; t < threads; ++t) st.decoders.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to spare: the loads are decoded when first needed, here.
  }
  if (st.decoders.empty()) work();
}

void SoftwareRenderer::State::settle() {
  for (std::thread& t : decoders) t.join();
  decoders.clear();
  if (batching) return;  // still queueing: reads see the sprites as they were
  std::vector<QueuedLoad> loads;
  loads.swap(queued);
  for (const QueuedLoad& load : loads) {
    if (load.sprite < 0) {
      sprites.erase(load.id);
      sources.erase(load.id);
      const DecodedSprite& d = decoded[static_cast<std::size_t>(load.image)];
      if (d.sprite != nullptr) {
        place(load.id, d.sprite);
        sources[load.id] = {d.path, d.quadAllowed, d.stamp};
      }
    } else {
      quads.erase(load.id);
      const auto found = sprites.find(load.sprite);
      if (found != sprites.end() && found->second->texture != nullptr) {
        const Sprite& s = *found->second;
        quads[load.id] = Quad{s.texture, s.width, s.height};
      }
    }
  }
  decoded.clear();
}

void SoftwareRenderer::drawSprite(int id, int x, int y) {
  State& st = *state_;
  const Sprite* s = st.sprite(id);
  if (s == nullptr) return;
  const Clip c = clipRect(x, y, s->width, s->height);
  if (c.empty()) return;
  if (st.inBackdrop) {
    st.backdrop.push_back({id, x, y});
    return;
  }
  // Keyed pixels are 0 (alpha 0): left alone; opaque ones copied; the rest blended.
  st.target();
  st.spriteRows(*s, c, x, y, c.y0, c.y1);
}

void SoftwareRenderer::beginBackdrop() {
  state_->inBackdrop = true;
  state_->backdrop.clear();
}

void SoftwareRenderer::endBackdrop() {
  if (!state_->inBackdrop) return;
  state_->inBackdrop = false;
  state_->drawBackdrop();
}

void SoftwareRenderer::drawSpriteFitted(int id, int x, int y, int w, int h) {
  const Sprite* s = state_->sprite(id);
  if (s == nullptr || w <= 0 || h <= 0) return;
  if (s->width <= w && s->height <= h) {
    drawSprite(id, x + (w - s->width) / 2, y + (h - s->height) / 2);
    return;
  }
  // The larger of the two shrink factors, so the whole picture fits the box.
  const bool byWidth = static_cast<long long>(s->width) * h >= static_cast<long long>(s->height) * w;
  const int dw = byWidth ? w : std::max(1, static_cast<int>(static_cast<long long>(s->width) * h / s->height));
  const int dh = byWidth ? std::max(1, static_cast<int>(static_cast<long long>(s->height) * w / s->width)) : h;
  const int left = x + (w - dw) / 2;
  const int top = y + (h - dh) / 2;
  const Clip c = clipRect(left, top, dw, dh);
  if (c.empty()) return;
  // Nearest-neighbour sampling, one row at a time, drawn like a sprite row.
  std::uint32_t* frame = state_->target();  // what was drawn before, and a pending clear, come first
  std::vector<std::uint32_t> row(static_cast<std::size_t>(c.x1 - c.x0));
  for (int sy = c.y0; sy < c.y1; ++sy) {
    const auto srcY = static_cast<std::size_t>(static_cast<long long>(sy - top) * s->height / dh);
    for (int sx = c.x0; sx < c.x1; ++sx)
      row[static_cast<std::size_t>(sx - c.x0)] =
          s->at(static_cast<int>(static_cast<long long>(sx - left) * s->width / dw), static_cast<int>(srcY));
    pixel::drawSpriteRows(frame + static_cast<std::size_t>(sy) * kW + c.x0, kW, row.data(), c.x1 - c.x0, c.x1 - c.x0,
                          1);
  }
}

void SoftwareRenderer::spriteCornerBounds(int& left, int& top, int& right, int& bottom) const {
  if (!state_->queued.empty()) state_->settle();
  left = -state_->largestSide;
  top = -state_->largestSide;
  right = kW;
  bottom = kH;
}

int SoftwareRenderer::spriteWidth(int id) const {
  const Sprite* s = state_->sprite(id);
  return s == nullptr ? 0 : s->width;
}

int SoftwareRenderer::spriteHeight(int id) const {
  const Sprite* s = state_->sprite(id);
  return s == nullptr ? 0 : s->height;
}

bool SoftwareRenderer::spritesOverlap(int a, int ax, int ay, int b, int bx, int by) const {
  const Sprite* sa = state_->sprite(a);
  const Sprite* sb = state_->sprite(b);
  if (sa == nullptr || sb == nullptr) return false;
  return boxesOverlap({sa->width, sa->height}, ax, ay, {sb->width, sb->height}, bx, by);
}

namespace {

// 64 mask bits of one row starting at bit `offset` (bits past the row are 0).
inline std::uint64_t maskBits(const std::uint64_t* row, int words, long long offset) {
  const long long word = offset >> 6;
  const int bit = static_cast<int>(offset & 63);
  std::uint64_t lo = word < words ? row[word] : 0;
  if (bit == 0) return lo;
  const std::uint64_t hi = word + 1 < words ? row[word + 1] : 0;
  return (lo >> bit) | (hi << (64 - bit));
}

}  // namespace

bool SoftwareRenderer::spritesTouch(int a, int ax, int ay, int b, int bx, int by) const {
  if (!spritesOverlap(a, ax, ay, b, bx, by)) return false;
  const Sprite* sa = state_->sprite(a);
  const Sprite* sb = state_->sprite(b);
  const long long x0 = std::max<long long>(ax, bx);
  const long long x1 =
      std::min<long long>(static_cast<long long>(ax) + sa->width, static_cast<long long>(bx) + sb->width);
  const long long y0 = std::max<long long>(ay, by);
  const long long y1 =
      std::min<long long>(static_cast<long long>(ay) + sa->height, static_cast<long long>(by) + sb->height);
  for (long long y = y0; y < y1; ++y) {
    const std::uint64_t* rowA = sa->mask.data() + static_cast<std::size_t>(y - ay) * sa->maskWords;
    const std::uint64_t* rowB = sb->mask.data() + static_cast<std::size_t>(y - by) * sb->maskWords;
    for (long long x = x0; x < x1; x += 64) {
      std::uint64_t bits = maskBits(rowA, sa->maskWords, x - ax) & maskBits(rowB, sb->maskWords, x - bx);
      if (x1 - x < 64) bits &= (std::uint64_t{1} << (x1 - x)) - 1;
      if (bits != 0) return true;
    }
  }
  return false;
}

// --- quads --------------------------------------------------------------------

bool SoftwareRenderer::createQuad(int quad, int sprite) {
  if (state_->batching) {
    state_->queued.push_back({quad, sprite, -1});
    return true;
  }
  if (!state_->queued.empty()) state_->settle();
  state_->quads.erase(quad);
  const Sprite* s = state_->sprite(sprite);
  if (s == nullptr || s->texture == nullptr) return false;
  state_->quads[quad] = Quad{s->texture, s->width, s->height};
  return true;
}

void SoftwareRenderer::zoomQuad(int quad, int w, int h) {
  if (!state_->queued.empty()) state_->settle();
  auto it = state_->quads.find(quad);
  if (it == state_->quads.end()) return;
  it->second.width = w;
  it->second.height = h;
}

void SoftwareRenderer::beginQuads() {
  state_->inQuads = true;
  state_->blend = BlendPair{};
}

void SoftwareRenderer::setQuadBlend(int source, int destination) {
  // A number outside 1..13 (so also the restoring (0, 0)) takes the batch's own factor.
  BlendPair pair;
  if (source >= kZero && source <= kBothInvSrcAlpha) pair.source = source;
  if (destination >= kZero && destination <= kBothInvSrcAlpha) pair.destination = destination;
  // The "both" factors given as source decide the destination factor too.
  if (pair.source == kBothSrcAlpha) pair = {kSrcAlpha, kInvSrcAlpha};
  if (pair.source == kBothInvSrcAlpha) pair = {kInvSrcAlpha, kSrcAlpha};
  state_->blend = pair;
}

void SoftwareRenderer::drawQuad(int quad, int x, int y, int opacity) {
  State& st = *state_;
  if (!st.inQuads) return;
  if (!st.queued.empty()) st.settle();
  auto it = st.quads.find(quad);
  if (it == st.quads.end()) return;
  const Quad& q = it->second;
  if (q.width == 0 || q.height == 0) return;
  // The quad spans x .. x + w: a negative size extends left of (or above) x, mirrored.
  const long long x0 = q.width < 0 ? static_cast<long long>(x) + q.width : x;
  const long long y0 = q.height < 0 ? static_cast<long long>(y) + q.height : y;
  const Clip c =
      clipRect(x0, y0, std::abs(static_cast<long long>(q.width)), std::abs(static_cast<long long>(q.height)));
  if (c.empty()) return;
  opacity = std::clamp(opacity, 0, 255);
  const Texture& tex = *q.texture;
  const BlendPair b = st.blend;
  if (b.source == kSrcAlpha && b.destination == kInvSrcAlpha) {
    if (opacity == 0) return;
    st.drawQuadRows(tex, c, x0, y0, q.width, q.height, opacity, pixel::QuadBlend::Alpha, nullptr);
  } else if (b.source == kInvDestColor && b.destination == kDestAlpha) {
    if (opacity == 0) return;
    st.drawQuadRows(tex, c, x0, y0, q.width, q.height, opacity, pixel::QuadBlend::Screen, nullptr);
  } else if (b.source == kInvDestColor && b.destination == kBothSrcAlpha) {
    if (opacity == 0) return;
    st.drawQuadRows(tex, c, x0, y0, q.width, q.height, opacity, pixel::QuadBlend::Ray, nullptr);
  } else {
    const GenericBlend generic{b.source, b.destination, !weightsBySourceAlpha(b.source)};
    st.drawQuadRows(tex, c, x0, y0, q.width, q.height, opacity, pixel::QuadBlend::Alpha, &generic);
  }
}

void SoftwareRenderer::endQuads() { state_->inQuads = false; }

// --- text and boxes -----------------------------------------------------------

bool SoftwareRenderer::loadFont(int id, std::string_view face, int points, bool bold) {
  state_->fonts.erase(id);
  std::unique_ptr<Font> font = Font::open(face, points, bold);
  if (font == nullptr) return false;
  state_->fonts[id] = std::move(font);
  return true;
}

void SoftwareRenderer::beginScreenDrawing() {
  state_->inScreenDrawing = true;
  state_->currentFont = -1;
  state_->drawMode = 0;
}

void SoftwareRenderer::setFont(int id) {
  // Selecting a font that is not loaded keeps the current one.
  if (state_->fonts.count(id) != 0) state_->currentFont = id;
}

void SoftwareRenderer::setDrawMode(int mode) { state_->drawMode = mode; }

void SoftwareRenderer::drawText(int x, int y, std::string_view text, std::uint32_t gameColour) {
  State& st = *state_;
  if (!st.inScreenDrawing || text.empty()) return;
  Font* font = st.font();
  if (font == nullptr) return;
  const TextImage& image = font->render(text);
  if ((st.drawMode & 1) == 0) {
    const Clip box = clipRect(x, y, image.width, image.height);
    if (!box.empty()) st.fillRect(box, kWhite);
  }
  const Clip c = clipRect(x, y, image.maskWidth, image.maskHeight);
  if (c.empty()) return;
  const std::uint32_t ink = toPixel(gameColour);
  for (int py = c.y0; py < c.y1; ++py) {
    const std::uint8_t* cov = image.coverage.data() + static_cast<std::size_t>(py - y) * image.maskWidth + (c.x0 - x);
    std::uint32_t* out = st.target() + static_cast<std::size_t>(py) * kW + c.x0;
    for (int i = 0; i < c.x1 - c.x0; ++i) {
      const std::uint32_t a = cov[i];
      if (a == 0) continue;
      out[i] = a == 255 ? ink : pixel::lerp(out[i], ink, a);
    }
  }
}

void SoftwareRenderer::fillBox(int x, int y, int w, int h, std::uint32_t gameColour) {
  State& st = *state_;
  if (!st.inScreenDrawing || w <= 0 || h <= 0) return;
  const Clip c = clipRect(x, y, w, h);
  if (c.empty()) return;
  if ((st.drawMode & 2) == 0) {
    st.fillRect(c, toPixel(gameColour));
    return;
  }
  for (int py = c.y0; py < c.y1; ++py) {
    std::uint32_t* out = st.target() + static_cast<std::size_t>(py) * kW;
    for (int px = c.x0; px < c.x1; ++px) out[px] ^= 0x00FFFFFFu;
  }
}

int SoftwareRenderer::textWidth(std::string_view text) {
  if (text.empty()) return 0;
  Font* font = state_->font();
  return font == nullptr ? 0 : font->textWidth(text);
}

void SoftwareRenderer::endScreenDrawing() { state_->inScreenDrawing = false; }

bool SoftwareRenderer::writePng(const std::string& path) const { return writeRgbPng(path, kW, kH, pixels()); }

}  // namespace dedaru
