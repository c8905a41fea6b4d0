/*
 * Adds each opaque pixel's exact channels to the sums of its RGB565 cell, while transparent pixels
 * only raise a counter.
 */
#include "core/quantise/color_histogram.h"

#include <stdexcept>

namespace palvix {

TColorHistogram::TColorHistogram() : cells_(HistogramCells) {}

void TColorHistogram::AddPicture(const TArgbRows& picture) {
  CheckRows(picture);
  const auto pixels = static_cast<std::uint64_t>(picture.Width) * picture.Height;
  // The whole area is tested, transparent pixels included, before any cell changes. Since opaque_
  // never passes MaxPixels, the subtraction cannot wrap, as adding to a nearly full count in a
  // narrower type might.
  if (pixels > MaxPixels - opaque_)
    throw std::length_error("too many pixels for one histogram");
  std::uint64_t transparent = 0;
  for (int y = 0; y < picture.Height; ++y) {
    const std::uint32_t* row = picture.Pixels.data() + y * picture.Stride;
    for (int x = 0; x < picture.Width; ++x) {
      const std::uint32_t argb = row[x];
      if (IsTransparent(argb)) {
        ++transparent;
        continue;
      }
      const std::uint32_t r = (argb >> 16) & 0xFF;
      const std::uint32_t g = (argb >> 8) & 0xFF;
      const std::uint32_t b = argb & 0xFF;
      TPixelSums& cell = cells_[CellOf(r, g, b)];
      ++cell.Count;
      cell.SumR += r;
      cell.SumG += g;
      cell.SumB += b;
      cell.SumSquares += r * r + g * g + b * b;
    }
  }
  opaque_ += pixels - transparent;
  transparent_ += transparent;
}

} // namespace palvix
