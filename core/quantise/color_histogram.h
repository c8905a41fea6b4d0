// The colours of one or more pictures, counted in the 65,536 cells of the RGB565 grid.
#pragma once

#include <cstdint>
#include <vector>

#include "core/color/color_types.h"
#include "core/quantise/picture_rows.h"

namespace palvix {

inline constexpr int HistogramCells = 32 * 64 * 32;

// The cell of an 8-bit colour: its stored fields (R >> 3, G >> 2, B >> 3) as
// R5 << 11 | G6 << 5 | B5. The cell of a stored colour is that colour's own RGB565 value.
inline int CellOf(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return static_cast<int>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// The lowest colour of a cell's box; the box reaches 7 above in red and blue, 3 in green.
inline TColorBytes CellCorner(int cell) {
  return TColorBytes{static_cast<std::uint8_t>((cell >> 11) << 3),
                     static_cast<std::uint8_t>(((cell >> 5) & 63) << 2),
                     static_cast<std::uint8_t>((cell & 31) << 3)};
}

// A set of pixels (a cell, a box of cells, the pixels nearest to one palette entry) by their
// count and the sums of their exact 8-bit channels, so that every mean is exact.
struct TPixelSums {
  std::uint64_t Count = 0;
  std::uint64_t SumR = 0;
  std::uint64_t SumG = 0;
  std::uint64_t SumB = 0;
  std::uint64_t SumSquares = 0; // of R² + G² + B², for the variance of the set

  TPixelSums& operator+=(const TPixelSums& other) {
    Count += other.Count;
    SumR += other.SumR;
    SumG += other.SumG;
    SumB += other.SumB;
    SumSquares += other.SumSquares;
    return *this;
  }
};

// Opaque pixels are counted without their alpha; pixels with alpha below OpaqueAlpha only in
// TransparentPixels.
class TColorHistogram {
public:
  // The most opaque pixels a histogram takes (4,096 pictures of 16384 × 16384), so that no sum
  // and no product of a sum with a colour overflows 64 bits.
  static constexpr std::uint64_t MaxPixels = std::uint64_t{1} << 40;

  TColorHistogram();

  // Throws std::invalid_argument for rows that do not fit their span, std::length_error when
  // the pixels would pass MaxPixels (then nothing of the picture is counted).
  void AddPicture(const TArgbRows& picture);

  const std::vector<TPixelSums>& Cells() const { return cells_; }
  std::uint64_t OpaquePixels() const { return opaque_; }
  std::uint64_t TransparentPixels() const { return transparent_; }

private:
  std::vector<TPixelSums> cells_;
  std::uint64_t opaque_ = 0;
  std::uint64_t transparent_ = 0;
};

} // namespace palvix
