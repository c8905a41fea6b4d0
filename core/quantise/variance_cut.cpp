#include "core/quantise/variance_cut.h"

#include <array>

namespace palvix {

namespace {

// Cell sums added up from the grid's origin, one plane of zeros before each axis, so that any
// box's sums are eight look-ups.
class TCumulativeSums {
public:
  static constexpr int SizeR = 33;
  static constexpr int SizeG = 65;
  static constexpr int SizeB = 33;

  explicit TCumulativeSums(const TColorHistogram& histogram)
      : sums_(static_cast<std::size_t>(SizeR) * SizeG * SizeB) {
    const std::vector<TPixelSums>& cells = histogram.Cells();
    for (int r = 1; r < SizeR; ++r) {
      for (int g = 1; g < SizeG; ++g) {
        TPixelSums line; // the cells of this row of blue up to b
        for (int b = 1; b < SizeB; ++b) {
          line += cells[static_cast<std::size_t>((r - 1) << 11 | (g - 1) << 5 | (b - 1))];
          TPixelSums& here = At(r, g, b);
          here = line;
          here += At(r - 1, g, b);
          here += At(r, g - 1, b);
          Subtract(here, At(r - 1, g - 1, b));
        }
      }
    }
  }

  // Cells r0 < r <= r1, g0 < g <= g1, b0 < b <= b1 of the grid counted from 1. Unsigned sums
  // wrap in between and come out right.
  TPixelSums Box(const std::array<int, 6>& box) const {
    const auto [r0, r1, g0, g1, b0, b1] = box;
    TPixelSums sums = At(r1, g1, b1);
    Subtract(sums, At(r1, g1, b0));
    Subtract(sums, At(r1, g0, b1));
    sums += At(r1, g0, b0);
    Subtract(sums, At(r0, g1, b1));
    sums += At(r0, g1, b0);
    sums += At(r0, g0, b1);
    Subtract(sums, At(r0, g0, b0));
    return sums;
  }

private:
  TPixelSums& At(int r, int g, int b) {
    return sums_[static_cast<std::size_t>((r * SizeG + g) * SizeB + b)];
  }
  const TPixelSums& At(int r, int g, int b) const {
    return sums_[static_cast<std::size_t>((r * SizeG + g) * SizeB + b)];
  }
  static void Subtract(TPixelSums& sums, const TPixelSums& other) {
    sums.Count -= other.Count;
    sums.SumR -= other.SumR;
    sums.SumG -= other.SumG;
    sums.SumB -= other.SumB;
    sums.SumSquares -= other.SumSquares;
  }

  std::vector<TPixelSums> sums_;
};

std::uint64_t SquareOverCount(std::uint64_t sum, std::uint64_t count) {
  // sum² / count = sum * (q + r / count) with r / count in 16 fractional bits: no product passes
  // 64 bits while sum < 2^48 and count <= 2^40.
  const std::uint64_t q = sum / count;
  const std::uint64_t r = sum % count;
  const std::uint64_t fraction = (r << 16) / count;
  return sum * q + ((sum * fraction) >> 16);
}

std::uint64_t SquaredError(const TPixelSums& sums) {
  const std::uint64_t taken = SquaredSumOverCount(sums);
  return sums.SumSquares > taken ? sums.SumSquares - taken : 0;
}

struct TBox {
  std::array<int, 6> Bounds; // r0, r1, g0, g1, b0, b1 as TCumulativeSums::Box takes them
  TPixelSums Sums;
  std::uint64_t Error = 0; // 0 also for a box that cannot be cut
};

// Cuts `box` across the axis and place where the two halves keep the most of |S|² / n (which
// leaves them the least squared error); false when no cut leaves pixels on both sides.
bool Cut(const TCumulativeSums& cumulative, TBox& box, TBox& other) {
  std::uint64_t best = 0;
  int bestAxis = -1;
  int bestPlace = 0;
  TPixelSums bestLow;
  for (int axis = 0; axis < 3; ++axis) {
    const int low = box.Bounds[static_cast<std::size_t>(2 * axis)];
    const int high = box.Bounds[static_cast<std::size_t>(2 * axis + 1)];
    for (int place = low + 1; place < high; ++place) {
      std::array<int, 6> lowBounds = box.Bounds;
      lowBounds[static_cast<std::size_t>(2 * axis + 1)] = place;
      const TPixelSums lowSums = cumulative.Box(lowBounds);
      if (lowSums.Count == 0)
        continue;
      if (lowSums.Count == box.Sums.Count)
        break;
      TPixelSums highSums = box.Sums;
      highSums.Count -= lowSums.Count;
      highSums.SumR -= lowSums.SumR;
      highSums.SumG -= lowSums.SumG;
      highSums.SumB -= lowSums.SumB;
      highSums.SumSquares -= lowSums.SumSquares;
      const std::uint64_t kept = SquaredSumOverCount(lowSums) + SquaredSumOverCount(highSums);
      if (bestAxis < 0 || kept > best) {
        best = kept;
        bestAxis = axis;
        bestPlace = place;
        bestLow = lowSums;
      }
    }
  }
  if (bestAxis < 0)
    return false;
  other = box;
  box.Bounds[static_cast<std::size_t>(2 * bestAxis + 1)] = bestPlace;
  other.Bounds[static_cast<std::size_t>(2 * bestAxis)] = bestPlace;
  other.Sums.Count -= bestLow.Count;
  other.Sums.SumR -= bestLow.SumR;
  other.Sums.SumG -= bestLow.SumG;
  other.Sums.SumB -= bestLow.SumB;
  other.Sums.SumSquares -= bestLow.SumSquares;
  box.Sums = bestLow;
  return true;
}

} // namespace

std::uint64_t SquaredSumOverCount(const TPixelSums& sums) {
  if (sums.Count == 0)
    return 0;
  return SquareOverCount(sums.SumR, sums.Count) + SquareOverCount(sums.SumG, sums.Count) +
         SquareOverCount(sums.SumB, sums.Count);
}

std::vector<TPixelSums> CutByVariance(const TColorHistogram& histogram, int count) {
  if (count <= 0 || histogram.OpaquePixels() == 0)
    return {};
  const TCumulativeSums cumulative(histogram);
  std::vector<TBox> boxes;
  boxes.reserve(static_cast<std::size_t>(count));
  TBox whole{{0, 32, 0, 64, 0, 32}, cumulative.Box({0, 32, 0, 64, 0, 32}), 0};
  whole.Error = SquaredError(whole.Sums);
  boxes.push_back(whole);
  while (static_cast<int>(boxes.size()) < count) {
    // The box with the largest error, the first of equal ones.
    std::size_t next = 0;
    for (std::size_t i = 1; i < boxes.size(); ++i) {
      if (boxes[i].Error > boxes[next].Error)
        next = i;
    }
    if (boxes[next].Error == 0)
      break;
    TBox other;
    if (!Cut(cumulative, boxes[next], other)) {
      boxes[next].Error = 0;
      continue;
    }
    boxes[next].Error = SquaredError(boxes[next].Sums);
    other.Error = SquaredError(other.Sums);
    boxes.push_back(other);
  }
  std::vector<TPixelSums> sums;
  sums.reserve(boxes.size());
  for (const TBox& box : boxes)
    sums.push_back(box.Sums);
  return sums;
}

} // namespace palvix
