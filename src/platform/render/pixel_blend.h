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

// --- quad blends -------------------------------------------------------------
// Quad texels are premultiplied: p = (As, r As, g As, b As), As the texel alpha
// times the opacity. The game's three pairs in those terms:
//   (5, 6)   alpha blend:  p + dst * (1 - As)
//   (10, 7)  bursts:       p * (1 - dst) + dst
//   (10, 12) rays:         p * (1 - dst) + dst * (1 - As)
// None can leave 0..255: p <= As per channel.

// A premultiplied texel with the opacity (0..255) applied to all four channels.
inline std::uint32_t scaleTexel(std::uint32_t t, std::uint32_t opacity) {
  std::uint32_t rb = (t & 0xFF00FFu) * opacity + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t ag = ((t >> 8) & 0xFF00FFu) * opacity + 0x800080u;
  ag = ((ag + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  return rb | (ag << 8);
}

inline std::uint32_t alphaBlend(std::uint32_t p, std::uint32_t dst) {
  const std::uint32_t ia = 255 - (p >> 24);
  std::uint32_t rb = (dst & 0xFF00FFu) * ia + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t g = ((dst >> 8) & 0xFFu) * ia + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return kOpaque | ((p & 0xFF00FFu) + rb) | (((p >> 8) & 0xFFu) + g) << 8;
}

inline std::uint32_t screenBlend(std::uint32_t p, std::uint32_t dst) {
  std::uint32_t out = kOpaque;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t s = (p >> shift) & 0xFFu, d = (dst >> shift) & 0xFFu;
    out |= (d + div255(s * (255 - d))) << shift;
  }
  return out;
}

inline std::uint32_t rayBlend(std::uint32_t p, std::uint32_t dst) {
  const std::uint32_t ia = 255 - (p >> 24);
  std::uint32_t out = kOpaque;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t s = (p >> shift) & 0xFFu, d = (dst >> shift) & 0xFFu;
    out |= div255(s * (255 - d) + d * ia) << shift;
  }
  return out;
}

#if DEDARU_PIXELS_SSE2

// Four pixels as 0xAARRGGBB in 32-bit lanes; channel arithmetic in 16-bit
// lanes, two pixels per register.
namespace sse {

// (x + 128) * 257 >> 16 equals the scalar div255 for every 16-bit x.
inline __m128i div255(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }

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

// The channels of two premultiplied texels, opacity applied when `scaled`.
inline __m128i source(__m128i half, __m128i opacity, bool scaled) {
  return scaled ? div255(_mm_mullo_epi16(half, opacity)) : half;
}

// Each pixel's alpha channel copied to its four channels.
inline __m128i alphaOf(__m128i c) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF); }

// The quad blends on four premultiplied texels (see the scalar forms).
inline __m128i alphaBlend(__m128i texel, __m128i opacity, bool scaled, __m128i dst) {
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  const __m128i plo = source(_mm_unpacklo_epi8(texel, zero), opacity, scaled);
  const __m128i phi = source(_mm_unpackhi_epi8(texel, zero), opacity, scaled);
  const __m128i lo =
      _mm_add_epi16(plo, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(k255, alphaOf(plo)))));
  const __m128i hi =
      _mm_add_epi16(phi, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(k255, alphaOf(phi)))));
  return opaque(lo, hi);
}

inline __m128i screenBlend(__m128i texel, __m128i opacity, bool scaled, __m128i dst) {
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  const __m128i plo = source(_mm_unpacklo_epi8(texel, zero), opacity, scaled);
  const __m128i phi = source(_mm_unpackhi_epi8(texel, zero), opacity, scaled);
  const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
  const __m128i lo = _mm_add_epi16(dlo, div255(_mm_mullo_epi16(plo, _mm_sub_epi16(k255, dlo))));
  const __m128i hi = _mm_add_epi16(dhi, div255(_mm_mullo_epi16(phi, _mm_sub_epi16(k255, dhi))));
  return opaque(lo, hi);
}

inline __m128i rayBlend(__m128i texel, __m128i opacity, bool scaled, __m128i dst) {
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  const __m128i plo = source(_mm_unpacklo_epi8(texel, zero), opacity, scaled);
  const __m128i phi = source(_mm_unpackhi_epi8(texel, zero), opacity, scaled);
  const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
  const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(plo, _mm_sub_epi16(k255, dlo)),
                                   _mm_mullo_epi16(dlo, _mm_sub_epi16(k255, alphaOf(plo))));
  const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(phi, _mm_sub_epi16(k255, dhi)),
                                   _mm_mullo_epi16(dhi, _mm_sub_epi16(k255, alphaOf(phi))));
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
