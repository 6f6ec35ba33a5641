// The renderer's inner loops, one call per sprite or quad: sprite rows laid
// over the framebuffer, and zoomed quad rows blended in one of the game's three
// blend pairs. They use the widest vector unit of the machine, chosen at run
// time (AVX2, else SSE2, else plain code); every unit gives the same bytes.
#pragma once

#include <cstdint>

namespace dedaru::pixel {

// Lays `rows` rows of `count` pixels of src (pixels with their own alpha: 0
// leaves the screen, 255 copies) over out.
void drawSpriteRows(std::uint32_t* out, int stride, const std::uint32_t* src, int srcStride, int count, int rows);

inline constexpr int kTexturePadding = 8;

enum class QuadBlend {
  Alpha,   // (5, 6)
  Screen,  // (10, 7)
  Ray,     // (10, 12)
};

// The visible part of a zoomed quad, laid out by the renderer: drawn row r
// shows texel row texRow[r], and its drawn columns [from[r], to[r]) show texel
// columns columns[i] (outside that range the texels are transparent). The
// texels are followed by kTexturePadding spare ones, so that eight-texel loads
// may run past the last row.
struct QuadRows {
  std::uint32_t* out;  // the first drawn pixel of the top drawn row
  int stride;          // of out, in pixels
  int rows;
  const std::uint32_t* texels;
  int texStride;
  const int* columns;
  const int* texRow;
  const int* from;
  const int* to;
  std::uint32_t* scratch;  // room for one drawn row
  int opacity;             // 0..255, scales the texel alpha
  bool unscaled;           // columns[i] = columns[0] + i: texel rows are read in place
};
void drawQuadRows(QuadBlend blend, const QuadRows& rows);

// The widest vector unit the loops may use (the machine's best by default);
// tests compare the units' pictures.
enum class VectorUnit { Plain, Sse2, Avx2 };
void limitVectorUnit(VectorUnit unit);

}  // namespace dedaru::pixel
