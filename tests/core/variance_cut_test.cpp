// Wu's cut of a histogram into boxes, and the integer |S|² / n it is guided by.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/quantise/variance_cut.h"
#include "tests/core/test_pictures.h"

namespace palvix {
namespace {

TColorHistogram HistogramOf(const test::TPicture& picture) {
  TColorHistogram histogram;
  histogram.AddPicture(picture.Rows());
  return histogram;
}

#ifdef __SIZEOF_INT128__
// The exact value in 128-bit arithmetic, where the compiler has it (GCC, Clang, MinGW).
__extension__ typedef unsigned __int128 TWide;

// The result may fall short of the true quotient but not exceed it. The slack allows s / 65536 + 1
// for each channel and 3 more: sums of 655360 in all three give 3 + 3 * 11 = 36.
TEST(SquaredSumOverCount, IsTheExactQuotientWithinOnePartIn65536) {
  std::mt19937_64 random(7);
  for (int n = 0; n < 100000; ++n) {
    TPixelSums sums;
    // Counts up to the histogram's limit, sums up to 255 per pixel.
    sums.Count = 1 + random() % (n % 2 == 0 ? 1000 : TColorHistogram::MaxPixels);
    sums.SumR = random() % (255 * sums.Count + 1);
    sums.SumG = random() % (255 * sums.Count + 1);
    sums.SumB = n % 3 == 0 ? 255 * sums.Count : random() % (255 * sums.Count + 1);
    TWide exact = 0;
    std::uint64_t slack = 3;
    for (std::uint64_t s : {sums.SumR, sums.SumG, sums.SumB}) {
      // s * s needs more than 64 bits once s reaches 2^32, so the cast comes before the product.
      exact += static_cast<TWide>(s) * s / sums.Count;
      slack += s / 65536 + 1;
    }
    const std::uint64_t got = SquaredSumOverCount(sums);
    ASSERT_LE(got, static_cast<std::uint64_t>(exact)) << n;
    // Adding to got instead of subtracting from exact avoids wrapping below zero when the quotient
    // is smaller than the slack.
    ASSERT_GE(got + slack, static_cast<std::uint64_t>(exact)) << n;
  }
}
#endif

// Means that are whole numbers leave nothing to round: 1000 * (40000 + 9) = 40009000. A count of
// zero has to give 0 as well.
TEST(SquaredSumOverCount, IsExactForWholeMeans) {
  TPixelSums sums{1000, 1000 * 200, 1000 * 3, 0, 0};
  EXPECT_EQ(SquaredSumOverCount(sums), 1000u * (200 * 200 + 3 * 3));
  EXPECT_EQ(SquaredSumOverCount(TPixelSums{}), 0u);
}

std::uint64_t Total(const std::vector<TPixelSums>& boxes, std::uint64_t TPixelSums::*field) {
  std::uint64_t total = 0;
  for (const TPixelSums& box : boxes)
    total += box.*field;
  return total;
}

TEST(CutByVariance, BoxesShareOutEveryPixel) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    const test::TPicture picture = test::RandomPicture(70, 50, seed, 30);
    const TColorHistogram histogram = HistogramOf(picture);
    // The totals come from the histogram and not from the picture, so the comparison holds
    // whichever pixels the histogram took in.
    TPixelSums whole;
    for (const TPixelSums& cell : histogram.Cells())
      whole += cell;
    for (int count : {1, 2, 17, 256}) {
      const std::vector<TPixelSums> boxes = CutByVariance(histogram, count);
      ASSERT_EQ(static_cast<int>(boxes.size()), count);
      for (const TPixelSums& box : boxes)
        EXPECT_GT(box.Count, 0u);
      EXPECT_EQ(Total(boxes, &TPixelSums::Count), whole.Count);
      EXPECT_EQ(Total(boxes, &TPixelSums::SumR), whole.SumR);
      EXPECT_EQ(Total(boxes, &TPixelSums::SumG), whole.SumG);
      EXPECT_EQ(Total(boxes, &TPixelSums::SumB), whole.SumB);
      EXPECT_EQ(Total(boxes, &TPixelSums::SumSquares), whole.SumSquares);
    }
  }
}

TEST(CutByVariance, OneBoxPerOccupiedCellWhenThereAreFew) {
  test::TPicture picture(6, 1);
  const int colours[6][3] = {{0, 0, 0},   {3, 1, 2},   {200, 0, 0},
                             {0, 200, 0}, {0, 0, 200}, {250, 250, 250}};
  for (int x = 0; x < 6; ++x)
    picture.At(x, 0) = test::Argb(colours[x][0], colours[x][1], colours[x][2]);
  // The first two share a cell: five cells, which no cut can split further.
  const std::vector<TPixelSums> boxes = CutByVariance(HistogramOf(picture), 256);
  EXPECT_EQ(boxes.size(), 5u);
  // No pixels means no boxes, not one empty box.
  EXPECT_TRUE(CutByVariance(TColorHistogram(), 4).empty());
}

TEST(CutByVariance, TwoClustersFallIntoTwoBoxes) {
  test::TPicture picture(40, 10);
  std::mt19937 random(3);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 40; ++x) {
      // The jitter is 0 to 8, so red in the first cluster spans 20 to 28 and green in the second
      // 180 to 188, far less than the gap between the clusters.
      const int jitter = static_cast<int>(random() % 9);
      picture.At(x, y) =
          x < 25 ? test::Argb(20 + jitter, 30, 40) : test::Argb(200, 180 + jitter, 90);
    }
  }
  const std::vector<TPixelSums> boxes = CutByVariance(HistogramOf(picture), 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Count + boxes[1].Count, 400u);
  // 25 columns by 10 rows are 250 pixels, the other 15 columns 150. The order of the boxes is left
  // open.
  EXPECT_TRUE((boxes[0].Count == 250 && boxes[1].Count == 150) ||
              (boxes[0].Count == 150 && boxes[1].Count == 250));
}

} // namespace
} // namespace palvix
