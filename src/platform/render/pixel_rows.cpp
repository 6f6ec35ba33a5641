/*
 * Blends quad texels and sprite pixels into the framebuffer row by row, choosing at each call
 * between AVX2, SSE2 and plain loops. A quad call first turns its blend mode into a template
 * argument. The AVX2 path then fetches zoomed texels eight at a time while blending; the other
 * path gathers them into the caller's scratch row before it blends. Quad texels are premultiplied,
 * so a zero texel can be skipped, whereas sprite pixels still need weighting by their alpha. Full
 * vectors come first in a row, and a masked vector or single pixels finish it.
 */
#include "platform/render/pixel_rows.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/pixel_blend.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define DEDARU_PIXELS_AVX2 1
// Lets single functions use AVX2 while the rest of the program is built for a lesser machine. Each
// helper that uses these intrinsics needs it, and may run only after useAvx2() has said yes.
#define DEDARU_AVX2 __attribute__((target("avx2")))
#endif

namespace dedaru::pixel {

namespace {

// The texel must already be scaled by the opacity, unlike in blendFour, which takes the opacity
// and scales for itself.
template <QuadBlend kBlend>
inline std::uint32_t blendOne(std::uint32_t p, std::uint32_t dst) {
  if constexpr (kBlend == QuadBlend::Alpha) return alphaBlend(p, dst);
  if constexpr (kBlend == QuadBlend::Screen) return screenBlend(p, dst);
  if constexpr (kBlend == QuadBlend::Ray) return rayBlend(p, dst);
}

#if DEDARU_PIXELS_SSE2
template <QuadBlend kBlend>
inline __m128i blendFour(__m128i texel, __m128i opacity, bool scaled, __m128i dst) {
  if constexpr (kBlend == QuadBlend::Alpha) return sse::alphaBlend(texel, opacity, scaled, dst);
  if constexpr (kBlend == QuadBlend::Screen) return sse::screenBlend(texel, opacity, scaled, dst);
  if constexpr (kBlend == QuadBlend::Ray) return sse::rayBlend(texel, opacity, scaled, dst);
}
#endif

// One row of a zoomed picture.
inline void gatherRow(std::uint32_t* out, const std::uint32_t* texRow, const int* columns, int count) {
  // Columns may repeat or descend: 5, 5, 6 writes texel 5 twice, and a mirrored quad reads its row
  // backwards.
  for (int i = 0; i < count; ++i) out[i] = texRow[columns[i]];
}

#if DEDARU_PIXELS_AVX2

// The SSE2 arithmetic of pixel_blend.h on eight pixels. AVX2 unpacks and packs
// within each 128-bit half, so pixel order comes out as it went in.
namespace avx2 {

// x / 255 rounded to nearest in each 16-bit word, as (x + 128) * 257 >> 16: 127 gives 0, 128 gives
// 1 and 65025 gives 255. The addition wraps above 65407, so callers pass at most 255 * 255.
DEDARU_AVX2 inline __m256i div255(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Copies each pixel's alpha, 0..255 in a 32-bit lane, into four 16-bit words, one per channel. The
// 32-bit unpacks order the pixels as the byte unpacks in lerp do, so each alpha meets its own
// pixel.
DEDARU_AVX2 inline void spread(__m256i a, __m256i& lo, __m256i& hi) {
  const __m256i both = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
  lo = _mm256_unpacklo_epi32(both, both);
  hi = _mm256_unpackhi_epi32(both, both);
}

// The pack clamps each word to 0..255. Whatever the arithmetic left in the alpha byte is
// overwritten, which is why the blends may treat alpha like any other channel.
DEDARU_AVX2 inline __m256i opaque(__m256i lo, __m256i hi) {
  return _mm256_or_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(static_cast<int>(kOpaque)));
}

// Both products are summed before the one division, so rounding happens once. The weights add up
// to 255, which keeps the sum within 65025: src 200 over dst 100 at alpha 128 is 25600 + 12700 =
// 38300, giving 150.
DEDARU_AVX2 inline __m256i lerp(__m256i dst, __m256i src, __m256i a) {
  const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255);
  __m256i alo, ahi;
  spread(a, alo, ahi);
  const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero), alo),
                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), _mm256_sub_epi16(k255, alo)));
  const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(src, zero), ahi),
                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), _mm256_sub_epi16(k255, ahi)));
  return opaque(div255(lo), div255(hi));
}

// Opacity scales alpha along with colour, so the texel stays premultiplied. At 255 the scaling
// would return the same value, hence the shortcut.
DEDARU_AVX2 inline __m256i source(__m256i half, __m256i opacity, bool scaled) {
  return scaled ? div255(_mm256_mullo_epi16(half, opacity)) : half;
}

// The selector 0xFF picks word 3, the alpha, for all four words of a pixel; one shuffle serves the
// lower pixel of each 128-bit half, the other the upper.
DEDARU_AVX2 inline __m256i alphaOf(__m256i c) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF); }

template <QuadBlend kBlend>
DEDARU_AVX2 inline __m256i blendEight(__m256i texel, __m256i opacity, bool scaled, __m256i dst) {
  const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255);
  const __m256i plo = source(_mm256_unpacklo_epi8(texel, zero), opacity, scaled);
  const __m256i phi = source(_mm256_unpackhi_epi8(texel, zero), opacity, scaled);
  const __m256i dlo = _mm256_unpacklo_epi8(dst, zero), dhi = _mm256_unpackhi_epi8(dst, zero);
  if constexpr (kBlend == QuadBlend::Alpha) {
    // A premultiplied colour is never above its alpha, so the sum stays within 255: alpha 200
    // leaves at most 55 of the screen.
    const __m256i lo = _mm256_add_epi16(plo, div255(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(k255, alphaOf(plo)))));
    const __m256i hi = _mm256_add_epi16(phi, div255(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(k255, alphaOf(phi)))));
    return opaque(lo, hi);
  }
  if constexpr (kBlend == QuadBlend::Screen) {
    const __m256i lo = _mm256_add_epi16(dlo, div255(_mm256_mullo_epi16(plo, _mm256_sub_epi16(k255, dlo))));
    const __m256i hi = _mm256_add_epi16(dhi, div255(_mm256_mullo_epi16(phi, _mm256_sub_epi16(k255, dhi))));
    return opaque(lo, hi);
  }
  if constexpr (kBlend == QuadBlend::Ray) {
    // The two products share one division, unlike in the modes above. Their sum never passes
    // 65025, so it fits 16 unsigned bits: colour 100, alpha 200 over 50 gives 100 * 205 + 50 * 55
    // = 23250, which becomes 91.
    const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(plo, _mm256_sub_epi16(k255, dlo)),
                                        _mm256_mullo_epi16(dlo, _mm256_sub_epi16(k255, alphaOf(plo))));
    const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(phi, _mm256_sub_epi16(k255, dhi)),
                                        _mm256_mullo_epi16(dhi, _mm256_sub_epi16(k255, alphaOf(phi))));
    return opaque(div255(lo), div255(hi));
  }
}

// Lanes [0, count) of eight.
DEDARU_AVX2 inline __m256i firstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Blends eight texels onto eight pixels, or with kPart only the `lanes` of
// them (masked loads and stores are slow on some machines, so only a row's
// last few use them).
template <QuadBlend kBlend, bool kPart>
DEDARU_AVX2 inline void quadEight(std::uint32_t* out, __m256i texel, __m256i opacity, bool scaled, __m256i lanes) {
  // Skipping changes nothing, since a zero texel gives back the screen colour in all three modes.
  // For a partial row the caller must have zeroed the unused lanes, or this test would see stray
  // texels.
  if (_mm256_testz_si256(texel, texel)) return;  // all eight transparent (premultiplied: 0)
  if (kPart) {
    int* at = reinterpret_cast<int*>(out);
    _mm256_maskstore_epi32(at, lanes, blendEight<kBlend>(texel, opacity, scaled, _mm256_maskload_epi32(at, lanes)));
  } else {
    __m256i* at = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(at, blendEight<kBlend>(texel, opacity, scaled, _mm256_loadu_si256(at)));
  }
}

// A row whose texels lie side by side.
template <QuadBlend kBlend>
DEDARU_AVX2 void quadRow(std::uint32_t* out, const std::uint32_t* texels, int count, int opacity) {
  const __m256i alphaScale = _mm256_set1_epi16(static_cast<short>(opacity));
  const bool scaled = opacity != 255;
  int i = 0;
  // The last argument only fills the place of the lane mask, which a full vector does not read.
  for (; i + 8 <= count; i += 8)
    quadEight<kBlend, false>(out + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i)), alphaScale,
                             scaled, alphaScale);
  // With count 19, two full vectors are done and lanes 0 to 2 remain. The mask keeps both the load
  // and the store inside the row.
  if (i < count) {
    const __m256i lanes = firstLanes(count - i);
    quadEight<kBlend, true>(out + i, _mm256_maskload_epi32(reinterpret_cast<const int*>(texels + i), lanes), alphaScale,
                            scaled, lanes);
  }
}

// The texels of eight drawn columns. Columns are monotonic, so when they span
// at most eight texels (a quad drawn at least as large as its picture) one
// load and a permutation fetch them; texture rows are padded for that load.
DEDARU_AVX2 inline __m256i fetchEight(const std::uint32_t* texRow, const int* columns) {
  const int lo = std::min(columns[0], columns[7]), hi = std::max(columns[0], columns[7]);
  if (hi - lo < 8) {
    // Indices are relative to the smallest column: 5, 5, 6, 6, 7, 7, 8, 8 become 0, 0, 1, 1, 2, 2,
    // 3, 3, and a mirrored 12 down to 5 becomes 7 down to 0.
    const __m256i index =
        _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns)), _mm256_set1_epi32(lo));
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texRow + lo)), index);
  }
  return _mm256_setr_epi32(static_cast<int>(texRow[columns[0]]), static_cast<int>(texRow[columns[1]]),
                           static_cast<int>(texRow[columns[2]]), static_cast<int>(texRow[columns[3]]),
                           static_cast<int>(texRow[columns[4]]), static_cast<int>(texRow[columns[5]]),
                           static_cast<int>(texRow[columns[6]]), static_cast<int>(texRow[columns[7]]));
}

// A zoomed row: drawn column i shows texRow[columns[i]].
template <QuadBlend kBlend>
DEDARU_AVX2 void zoomedQuadRow(std::uint32_t* out, const std::uint32_t* texRow, const int* columns, int count,
                               int opacity) {
  const __m256i alphaScale = _mm256_set1_epi16(static_cast<short>(opacity));
  const bool scaled = opacity != 255;
  int i = 0;
  for (; i + 8 <= count; i += 8)
    quadEight<kBlend, false>(out + i, fetchEight(texRow, columns + i), alphaScale, scaled, alphaScale);
  if (i < count) {
    // fetchEight reads eight column entries, but fewer are left here, so the texels are picked
    // singly. The zeros behind them keep the transparency test in quadEight valid.
    alignas(32) std::uint32_t tail[8] = {};
    for (int k = 0; k < count - i; ++k) tail[k] = texRow[columns[i + k]];
    quadEight<kBlend, true>(out + i, _mm256_load_si256(reinterpret_cast<const __m256i*>(tail)), alphaScale, scaled,
                            firstLanes(count - i));
  }
}

template <bool kPart>
DEDARU_AVX2 inline void spriteEight(std::uint32_t* dst, const std::uint32_t* src, __m256i lanes) {
  const __m256i s = kPart ? _mm256_maskload_epi32(reinterpret_cast<const int*>(src), lanes)
                          : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  const __m256i a = _mm256_srli_epi32(s, 24);
  if (_mm256_testz_si256(a, a)) return;
  // Eight opaque pixels are copied without reading the screen. In a partial vector the masked-off
  // lanes load as alpha 0, so this is false and lerp runs; at alpha 255 it yields the source
  // colour exactly, so the bytes agree.
  const bool opaque = _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(255))) == -1;
  if (kPart) {
    int* at = reinterpret_cast<int*>(dst);
    _mm256_maskstore_epi32(at, lanes, opaque ? s : lerp(_mm256_maskload_epi32(at, lanes), s, a));
  } else {
    __m256i* at = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(at, opaque ? s : lerp(_mm256_loadu_si256(at), s, a));
  }
}

DEDARU_AVX2 void spriteRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) spriteEight<false>(dst + i, src + i, _mm256_setzero_si256());
  if (i < count) spriteEight<true>(dst + i, src + i, firstLanes(count - i));
}

// Rows ahead whose framebuffer pixels are fetched before they are blended.
constexpr int kPrefetchRows = 2;

template <QuadBlend kBlend>
DEDARU_AVX2 void drawQuadRows(const QuadRows& q) {
  for (int r = 0; r < q.rows; ++r) {
    const int v = q.texRow[r], a = q.from[r], b = q.to[r];
    // Stands before the empty-row test below, so that a row with nothing to draw still fetches for
    // the later one.
    if (r + kPrefetchRows < q.rows) {
      // The framebuffer does not fit the cache: ask for a later row early.
      const int later = r + kPrefetchRows, from = q.from[later], to = q.to[later];
      if (from < to) {
        const std::uint32_t* ahead = q.out + static_cast<std::size_t>(later) * q.stride;
        // Sixteen pixels of four bytes make 64 bytes, the usual x86 cache line, so one request per
        // step is enough.
        for (int i = from; i < to; i += 16) _mm_prefetch(reinterpret_cast<const char*>(ahead + i), _MM_HINT_T0);
      }
    }
    if (a >= b) continue;
    const std::uint32_t* texRow = q.texels + static_cast<std::size_t>(v) * q.texStride;
    std::uint32_t* out = q.out + static_cast<std::size_t>(r) * q.stride + a;
    // Unscaled refers to the width only: texel rows may still repeat or be skipped through
    // q.texRow.
    if (q.unscaled)
      quadRow<kBlend>(out, texRow + q.columns[a], b - a, q.opacity);
    else
      zoomedQuadRow<kBlend>(out, texRow, q.columns + a, b - a, q.opacity);
  }
}

DEDARU_AVX2 void drawSpriteRows(std::uint32_t* out, int stride, const std::uint32_t* src, int srcStride, int count,
                                int rows) {
  for (int r = 0; r < rows; ++r)
    spriteRow(out + static_cast<std::size_t>(r) * stride, src + static_cast<std::size_t>(r) * srcStride, count);
}

}  // namespace avx2

#endif

// An upper bound, not the unit in use: a machine without AVX2 falls back to SSE2 under this
// default.
VectorUnit gVectorLimit = VectorUnit::Avx2;

#if DEDARU_PIXELS_AVX2
// Set during static initialisation, where __builtin_cpu_init must precede the query. Until then it
// reads false, so an earlier draw would take the SSE2 or plain path.
const bool kMachineHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#else
constexpr bool kMachineHasAvx2 = false;
#endif

bool useAvx2() { return kMachineHasAvx2 && gVectorLimit == VectorUnit::Avx2; }
bool useSse2() { return gVectorLimit != VectorUnit::Plain; }

#if DEDARU_PIXELS_SSE2
// Returns the first index it did not handle, for the caller to go on from: with i = 0 and to = 11
// it returns 8, leaving pixels 8 to 10.
template <QuadBlend kBlend>
int sseQuadRow(std::uint32_t* out, const std::uint32_t* texels, int i, int to, int opacity) {
  const __m128i scale = _mm_set1_epi16(static_cast<short>(opacity));
  const bool scaled = opacity != 255;
  for (; i + 4 <= to; i += 4) {
    const __m128i texel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(texel, _mm_setzero_si128())) == 0xFFFF) continue;  // all four transparent
    __m128i* at = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(at, blendFour<kBlend>(texel, scale, scaled, _mm_loadu_si128(at)));
  }
  return i;
}
#endif

template <QuadBlend kBlend>
void quadRowOf(std::uint32_t* out, const std::uint32_t* texels, int count, int opacity, bool sse) {
  int i = 0;
#if DEDARU_PIXELS_SSE2
  if (sse) i = sseQuadRow<kBlend>(out, texels, i, count, opacity);
#endif
  (void)sse;
  // Finishes what the SSE2 loop left, or draws the whole row when that loop did not run.
  for (; i < count; ++i) {
    const std::uint32_t texel = texels[i];
    if (texel == 0) continue;
    out[i] = blendOne<kBlend>(opacity == 255 ? texel : scaleTexel(texel, static_cast<std::uint32_t>(opacity)), out[i]);
  }
}

template <QuadBlend kBlend>
void drawQuadRowsOf(const QuadRows& q) {
#if DEDARU_PIXELS_AVX2
  if (useAvx2()) return avx2::drawQuadRows<kBlend>(q);
#endif
  const bool sse = useSse2();
  int last = -1;
  for (int r = 0; r < q.rows; ++r) {
    const int v = q.texRow[r], a = q.from[r], b = q.to[r];
    if (a >= b) continue;
    const std::uint32_t* texRow = q.texels + static_cast<std::size_t>(v) * q.texStride;
    // Enlarged quads show a texel row on several adjacent drawn rows, so it is gathered once and
    // blended repeatedly. Only [a, b) is filled, so drawn rows with the same texel row must have
    // the same from and to; the renderer derives both from the texel row alone.
    if (!q.unscaled && v != last) {
      last = v;
      gatherRow(q.scratch + a, texRow, q.columns + a, b - a);
    }
    quadRowOf<kBlend>(q.out + static_cast<std::size_t>(r) * q.stride + a,
                      q.unscaled ? texRow + q.columns[a] : q.scratch + a, b - a, q.opacity, sse);
  }
}

}  // namespace

// Takes effect from the next draw call. It can hold the loops back but cannot enable AVX2 on a
// machine that lacks it.
void limitVectorUnit(VectorUnit unit) { gVectorLimit = unit; }

void drawSpriteRows(std::uint32_t* out, int stride, const std::uint32_t* src, int srcStride, int count, int rows) {
#if DEDARU_PIXELS_AVX2
  if (useAvx2()) return avx2::drawSpriteRows(out, stride, src, srcStride, count, rows);
#endif
  const bool sse = useSse2();
  for (int r = 0; r < rows; ++r)
    blendRow(out + static_cast<std::size_t>(r) * stride, src + static_cast<std::size_t>(r) * srcStride, count, sse);
}

void drawQuadRows(QuadBlend blend, const QuadRows& rows) {
  // The mode is tested here once per quad, and the pixel loops are compiled separately for each
  // one without a branch on it.
  switch (blend) {
    case QuadBlend::Alpha:
      return drawQuadRowsOf<QuadBlend::Alpha>(rows);
    case QuadBlend::Screen:
      return drawQuadRowsOf<QuadBlend::Screen>(rows);
    case QuadBlend::Ray:
      return drawQuadRowsOf<QuadBlend::Ray>(rows);
  }
}

}  // namespace dedaru::pixel
