// A picture's pixels as indices of a palette, with or without dithering.
#pragma once

#include "core/quantise/nearest_entry.h"
#include "core/quantise/picture_rows.h"

namespace palvix {

enum class TDither {
  None,           // each pixel's nearest entry
  FloydSteinberg, // error diffusion, rows alternately left to right and right to left
  Ordered,        // an 8 × 8 Bayer matrix, stable when the palette changes
};

// Writes each pixel's palette index; a transparent pixel (alpha below OpaqueAlpha) gets entry 0
// and, when dithering, passes no error on. Opaque pixels are taken without their alpha. All in
// integer arithmetic, so the same pixels and palette give the same indices everywhere. Only the
// Width bytes of each row are written. Throws std::invalid_argument when either rows do not fit
// their span or the sizes differ.
void RemapPicture(const TArgbRows& picture, TNearestEntry& palette, TDither dither,
                  const TIndexRows& indices);

} // namespace palvix
