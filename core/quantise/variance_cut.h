// The first split of a histogram's colours into boxes, by Wu's method: the box with the largest
// squared error is cut in two where the halves' summed squared error is least.
#pragma once

#include <cstdint>
#include <vector>

#include "core/quantise/color_histogram.h"

namespace palvix {

// |S|² / n of a set of pixels (the part of its squared error the mean takes away), in integer
// arithmetic: exact in its integer part but for 1 in 2^16 of each channel's share.
std::uint64_t SquaredSumOverCount(const TPixelSums& sums);

// The pixels of at most `count` boxes of the 32 × 64 × 32 cell grid that together hold every
// pixel of the histogram, each with at least one pixel. Fewer boxes when the histogram has fewer
// occupied cells. Boxes come in the order they were made.
std::vector<TPixelSums> CutByVariance(const TColorHistogram& histogram, int count);

} // namespace palvix
