// The per-pixel arithmetic of the software renderer, on one pixel and, where
// the machine has SSE2 (every x86-64), on four at once. Both forms give the
// same bytes: every weighted sum is rounded to the nearest x / 255.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define DEDARU_PIXELS_SSE2 1
#endif

namespace dedaru::pixel {

inline constexpr std::uint32_t kOpaque = 0xFF000000u;

// x / 255 rounded to nearest, exact for 0 <= x <= 65535.
constexpr std::uint32_t div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// src over dst with weight a (0..255); the result is opaque.
inline std::uint32_t lerp(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  std::uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * ia + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return kOpaque | rb | (g << 8);
}

// Quad blend (5, 6): src * As + dst * (1 - As).
inline std::uint32_t alphaBlend(std::uint32_t texel, std::uint32_t sa, std::uint32_t dst) {
  return sa == 255 ? (texel | kOpaque) : lerp(dst, texel, sa);
}

// Quad blend (10, 7): src * As * (1 - dst) + dst.
inline std::uint32_t screenBlend(std::uint32_t texel, std::uint32_t sa, std::uint32_t dst) {
  std::uint32_t out = kOpaque;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t s = div255(((texel >> shift) & 0xFFu) * sa);
    const std::uint32_t d = (dst >> shift) & 0xFFu;
    out |= (d + div255(s * (255 - d))) << shift;
  }
  return out;
}

// Quad blend (10, 12): src * As * (1 - dst) + dst * (1 - As). The sum stays
// within 255 because src * As <= As.
inline std::uint32_t rayBlend(std::uint32_t texel, std::uint32_t sa, std::uint32_t dst) {
  std::uint32_t out = kOpaque;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t s = div255(((texel >> shift) & 0xFFu) * sa);
    const std::uint32_t d = (dst >> shift) & 0xFFu;
    out |= div255(s * (255 - d) + d * (255 - sa)) << shift;
  }
  return out;
}

#if DEDARU_PIXELS_SSE2

// Four pixels as 0xAARRGGBB in 32-bit lanes; channel arithmetic in 16-bit
// lanes, two pixels per register.
namespace sse {

// (x + 128) * 257 >> 16 equals the scalar div255 for every 16-bit x.
inline __m128i div255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's weight (0..255 in its 32-bit lane) spread over its four channels,
// for the low two and the high two pixels.
inline void spread(__m128i a, __m128i& lo, __m128i& hi) {
  const __m128i both = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  lo = _mm_unpacklo_epi32(both, both);
  hi = _mm_unpackhi_epi32(both, both);
}

inline __m128i opaque(__m128i lo, __m128i hi) {
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kOpaque)));
}

inline __m128i lerp(__m128i dst, __m128i src, __m128i a) {
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  __m128i alo, ahi;
  spread(a, alo, ahi);
  const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), alo),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(k255, alo)));
  const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), ahi),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(k255, ahi)));
  return opaque(div255(lo), div255(hi));
}

inline __m128i alphaBlend(__m128i texel, __m128i sa, __m128i dst) { return lerp(dst, texel, sa); }

inline __m128i screenBlend(__m128i texel, __m128i sa, __m128i dst) {
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  __m128i alo, ahi;
  spread(sa, alo, ahi);
  const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
  const __m128i slo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(texel, zero), alo));
  const __m128i shi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(texel, zero), ahi));
  const __m128i lo = _mm_add_epi16(dlo, div255(_mm_mullo_epi16(slo, _mm_sub_epi16(k255, dlo))));
  const __m128i hi = _mm_add_epi16(dhi, div255(_mm_mullo_epi16(shi, _mm_sub_epi16(k255, dhi))));
  return opaque(lo, hi);
}

inline __m128i rayBlend(__m128i texel, __m128i sa, __m128i dst) {
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  __m128i alo, ahi;
  spread(sa, alo, ahi);
  const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
  const __m128i slo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(texel, zero), alo));
  const __m128i shi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(texel, zero), ahi));
  const __m128i lo =
      _mm_add_epi16(_mm_mullo_epi16(slo, _mm_sub_epi16(k255, dlo)), _mm_mullo_epi16(dlo, _mm_sub_epi16(k255, alo)));
  const __m128i hi =
      _mm_add_epi16(_mm_mullo_epi16(shi, _mm_sub_epi16(k255, dhi)), _mm_mullo_epi16(dhi, _mm_sub_epi16(k255, ahi)));
  return opaque(div255(lo), div255(hi));
}

}  // namespace sse

#endif

// Lays a row of pixels with their own alpha (0: leave, 255: copy) over dst.
inline void blendRow(std::uint32_t* dst, const std::uint32_t* src, int count, bool vector = true) {
  int i = 0;
#if DEDARU_PIXELS_SSE2
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  (void)vector;
  for (; vector && i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, full)) == 0xFFFF)
      _mm_storeu_si128(out, s);
    else
      _mm_storeu_si128(out, sse::lerp(_mm_loadu_si128(out), s, a));
  }
#endif
  for (; i < count; ++i) {
    const std::uint32_t p = src[i];
    const std::uint32_t a = p >> 24;
    if (a == 255)
      dst[i] = p;
    else if (a != 0)
      dst[i] = lerp(dst[i], p, a);
  }
}

}  // namespace dedaru::pixel
