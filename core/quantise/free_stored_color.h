// The stored colour nearest to the mean of a set of pixels among the ones still free, so that no
// two entries of a made palette end up alike.
#pragma once

#include <bitset>
#include <cstdint>

#include "core/quantise/color_histogram.h"

namespace palvix {

// One bit per RGB565 value: set for a stored colour already in the palette.
using TStoredTaken = std::bitset<HistogramCells>;

// The mean of a non-empty set of pixels in 1/256 of a level, rounded to nearest: close enough
// to choose between stored colours 4 and 8 levels apart, and small enough for exact squares.
struct TFineMean {
  int R;
  int G;
  int B;
};
TFineMean FineMeanOf(const TPixelSums& sums);

// The RGB565 value of the stored colour (R5 << 3, G6 << 2, B5 << 3) nearest to the mean whose bit
// in `taken` is clear, the highest value of equally near ones (so with nothing taken, a mean on a
// whole colour gives NearestStored's colour: halves round up); -1 when every one is taken.
int NearestFreeStored(const TFineMean& mean, const TStoredTaken& taken);

} // namespace palvix
