#include "core/quantise/free_stored_color.h"

#include <algorithm>
#include <limits>

namespace palvix {

namespace {

// A stored channel value is its field times the step: 8 for red and blue, 4 for green.
constexpr int Steps[3] = {8 * 256, 4 * 256, 8 * 256};
constexpr int MaxFields[3] = {31, 63, 31};

long long Square(long long v) { return v * v; }

} // namespace

TFineMean FineMeanOf(const TPixelSums& sums) {
  const auto fine = [&sums](std::uint64_t sum) {
    // sum * 256 < 2^56: no overflow within the histogram's limit.
    return static_cast<int>((sum * 256 + sums.Count / 2) / sums.Count);
  };
  return {fine(sums.SumR), fine(sums.SumG), fine(sums.SumB)};
}

int NearestFreeStored(const TFineMean& mean, const TStoredTaken& taken) {
  const int m[3] = {mean.R, mean.G, mean.B};
  int centre[3];
  for (int c = 0; c < 3; ++c)
    centre[c] = std::clamp((m[c] + Steps[c] / 2) / Steps[c], 0, MaxFields[c]);
  int best = -1;
  long long bestDistance = std::numeric_limits<long long>::max();
  // Boxes of growing radius around the nearest stored colour; a colour outside the box is
  // farther than the nearest field beyond the box in some channel.
  for (int radius = 0;; ++radius) {
    int low[3];
    int high[3];
    for (int c = 0; c < 3; ++c) {
      low[c] = std::max(0, centre[c] - radius);
      high[c] = std::min(MaxFields[c], centre[c] + radius);
    }
    for (int r = low[0]; r <= high[0]; ++r) {
      for (int g = low[1]; g <= high[1]; ++g) {
        for (int b = low[2]; b <= high[2]; ++b) {
          // Only the shell is new at this radius.
          if (std::max({std::abs(r - centre[0]), std::abs(g - centre[1]),
                        std::abs(b - centre[2])}) != radius)
            continue;
          const int value = r << 11 | g << 5 | b;
          if (taken[static_cast<std::size_t>(value)])
            continue;
          const long long d = Square(r * Steps[0] - m[0]) + Square(g * Steps[1] - m[1]) +
                              Square(b * Steps[2] - m[2]);
          if (d < bestDistance || (d == bestDistance && value > best)) {
            bestDistance = d;
            best = value;
          }
        }
      }
    }
    long long outside = std::numeric_limits<long long>::max();
    for (int c = 0; c < 3; ++c) {
      if (centre[c] - radius - 1 >= 0)
        outside = std::min(outside, Square(m[c] - (centre[c] - radius - 1) * Steps[c]));
      if (centre[c] + radius + 1 <= MaxFields[c])
        outside = std::min(outside, Square((centre[c] + radius + 1) * Steps[c] - m[c]));
    }
    if (outside == std::numeric_limits<long long>::max())
      return best;
    if (best >= 0 && bestDistance < outside)
      return best;
  }
}

} // namespace palvix
