// Pictures as rows of pixels in memory: 32-bit ARGB pixels in, 8-bit palette indices out, each
// row `Stride` elements after the one above, so a QImage's scan lines pass straight in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace palvix {

// Pixels laid out as QImage::Format_ARGB32 holds them, one 0xAARRGGBB word each (not
// premultiplied). Pixels begins at row 0, column 0 and reaches at least to the last pixel of the
// last row.
struct TArgbRows {
  std::span<const std::uint32_t> Pixels;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0; // in pixels, at least Width
};

// Palette indices, one byte each, as QImage::Format_Indexed8 holds them.
struct TIndexRows {
  std::span<std::uint8_t> Indices;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0; // in bytes, at least Width
};

// Pixels with alpha below this take no part in a palette and remap to entry 0.
inline constexpr std::uint32_t OpaqueAlpha = 128;

inline bool IsTransparent(std::uint32_t argb) { return (argb >> 24) < OpaqueAlpha; }

// Throw std::invalid_argument when the sizes are negative, the stride shorter than a row or the
// span shorter than the rows it claims to hold.
void CheckRows(const TArgbRows& picture);
void CheckRows(const TIndexRows& indices);

} // namespace palvix
