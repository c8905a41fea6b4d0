// Counting the colours of pictures in the cells of the RGB565 grid.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/quantise/color_histogram.h"
#include "tests/core/case_name.h"
#include "tests/core/test_pictures.h"

namespace palvix {
namespace {

using test::Argb;
using test::TPicture;

// The histogram worked out pixel by pixel, the slow way.
std::vector<TPixelSums> CountSlowly(const std::vector<const TPicture*>& pictures) {
  // The vector value-initialises its elements, so the counts and sums start at zero.
  std::vector<TPixelSums> cells(HistogramCells);
  for (const TPicture* picture : pictures) {
    for (int y = 0; y < picture->Height(); ++y) {
      for (int x = 0; x < picture->Width(); ++x) {
        const std::uint32_t argb = picture->At(x, y);
        if ((argb >> 24) < 128)
          continue;
        const TColorBytes c = test::BytesOfArgb(argb);
        // Five bits of red, six of green and five of blue, joined as in RGB565. The colour (133,
        // 70, 9) gives 16 * 2048 + 17 * 32 + 1 = 33313. The formula is written out instead of
        // calling CellOf, so that an error there would show up.
        TPixelSums& cell = cells[(c.R / 8) * 2048 + (c.G / 4) * 32 + c.B / 8];
        ++cell.Count;
        cell.SumR += c.R;
        cell.SumG += c.G;
        cell.SumB += c.B;
        cell.SumSquares += c.R * c.R + c.G * c.G + c.B * c.B;
      }
    }
  }
  return cells;
}

// An ASSERT stops at the first differing cell, which keeps a broken histogram from printing
// thousands of lines. It leaves only this helper: the calling test carries on.
void ExpectCells(const TColorHistogram& histogram, const std::vector<TPixelSums>& expected) {
  for (int i = 0; i < HistogramCells; ++i) {
    const TPixelSums& got = histogram.Cells()[i];
    const TPixelSums& want = expected[i];
    ASSERT_EQ(got.Count, want.Count) << "cell " << i;
    ASSERT_EQ(got.SumR, want.SumR) << "cell " << i;
    ASSERT_EQ(got.SumG, want.SumG) << "cell " << i;
    ASSERT_EQ(got.SumB, want.SumB) << "cell " << i;
    ASSERT_EQ(got.SumSquares, want.SumSquares) << "cell " << i;
  }
}

TEST(ColorHistogram, CellsOfAStoredColourAreItsRgb565Value) {
  EXPECT_EQ(CellOf(248, 252, 248), 0xFFFF);
  EXPECT_EQ(CellOf(255, 255, 255), 0xFFFF);
  EXPECT_EQ(CellOf(8, 0, 0), 0x0800);
  EXPECT_EQ(CellOf(0, 4, 0), 0x0020);
  // The low bits are dropped, not rounded: 15 / 8 is 1, so blue 15 shares a cell with blue 8.
  // CellCorner gives back the lowest colour of the cell.
  EXPECT_EQ(CellOf(0, 0, 15), 0x0001);
  EXPECT_EQ(CellCorner(0xFFFF), (TColorBytes{248, 252, 248}));
  EXPECT_EQ(CellCorner(CellOf(133, 70, 9)), (TColorBytes{128, 68, 8}));
}

TEST(ColorHistogram, CountsExactSumsOfRandomPicturesAndAddsPictures) {
  const TPicture first = test::RandomPicture(61, 37, 1, 40);
  const TPicture second = test::RandomPicture(13, 50, 2, 0);
  TColorHistogram histogram;
  histogram.AddPicture(first.Rows());
  ExpectCells(histogram, CountSlowly({&first}));
  histogram.AddPicture(second.Rows());
  // The second call adds to the first picture's sums and doesn't start afresh, so the expected
  // cells come from both pictures together.
  ExpectCells(histogram, CountSlowly({&first, &second}));
  // Each pixel is either opaque or transparent, so the two totals must make up all 2257 + 650 =
  // 2907 pixels.
  EXPECT_EQ(histogram.OpaquePixels() + histogram.TransparentPixels(), 61u * 37 + 13 * 50);
}

TEST(ColorHistogram, AlphaBelowHalfIsTransparentAndNotCounted) {
  TPicture picture(4, 1);
  // 127 and 128 stand on either side of the limit. Three of the pixels share one colour, so the
  // cell's count of 1 shows that the two transparent ones stayed out of the sums as well.
  picture.At(0, 0) = Argb(10, 20, 30, 127);
  picture.At(1, 0) = Argb(10, 20, 30, 0);
  picture.At(2, 0) = Argb(10, 20, 30, 128);
  picture.At(3, 0) = Argb(200, 100, 50, 255);
  TColorHistogram histogram;
  histogram.AddPicture(picture.Rows());
  EXPECT_EQ(histogram.TransparentPixels(), 2u);
  EXPECT_EQ(histogram.OpaquePixels(), 2u);
  const TPixelSums& cell = histogram.Cells()[CellOf(10, 20, 30)];
  EXPECT_EQ(cell.Count, 1u);
  EXPECT_EQ(cell.SumR, 10u);
  EXPECT_EQ(cell.SumSquares, 100u + 400 + 900);
}

TEST(ColorHistogram, EmptyPictureCountsNothing) {
  TColorHistogram histogram;
  histogram.AddPicture(TArgbRows{{}, 0, 0, 0});
  // A height without a width still means no pixels, so an empty span with a stride of 0 is
  // accepted here.
  histogram.AddPicture(TArgbRows{{}, 0, 5, 0});
  EXPECT_EQ(histogram.OpaquePixels(), 0u);
  EXPECT_EQ(histogram.TransparentPixels(), 0u);
}

struct BadRowsCase {
  const char* Name;
  int Width;
  int Height;
  std::ptrdiff_t Stride;
  // How many of the test's 64 pixels the span covers. It may not exceed 64, as span::first
  // requires that many elements.
  std::size_t SpanSize;
  const char* Message;
};

std::string CaseLabel(const BadRowsCase& c) { return c.Name; }

class BadRowsCases : public ::testing::TestWithParam<BadRowsCase> {};

// A refused picture must leave the histogram as it was. The totals and the cell of the pixels' own
// colour are both read after the exception, so rows counted before the refusal would show.
TEST_P(BadRowsCases, AreRefusedAndCountNothing) {
  const BadRowsCase& c = GetParam();
  const std::vector<std::uint32_t> pixels(64, Argb(1, 2, 3));
  TColorHistogram histogram;
  try {
    histogram.AddPicture(
        TArgbRows{std::span(pixels).first(c.SpanSize), c.Width, c.Height, c.Stride});
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), c.Message);
  }
  EXPECT_EQ(histogram.OpaquePixels(), 0u);
  EXPECT_EQ(histogram.Cells()[CellOf(1, 2, 3)].Count, 0u);
}

// The message tells which check refused the layout. Three rows of 4 with stride 6 need 2 * 6 + 4 =
// 16 elements, and the span has 15. With the huge stride, two strides alone exceed ptrdiff_t, so
// the size has to be checked without overflowing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BadRowsCases,
    ::testing::Values(
        BadRowsCase{"NegativeWidth", -1, 2, 4, 64, "picture: negative width or height"},
        BadRowsCase{"NegativeHeight", 2, -1, 4, 64, "picture: negative width or height"},
        BadRowsCase{"StrideShorterThanRow", 5, 2, 4, 64, "picture: stride shorter than a row"},
        BadRowsCase{"SpanOnePixelShort", 4, 3, 6, 15, "picture: fewer elements than the rows need"},
        BadRowsCase{"HugeStride", 4, 3, std::numeric_limits<std::ptrdiff_t>::max(), 64,
                    "picture: rows larger than memory"}),
    test::TCaseNames());

// Only the rows before the last need the full stride: 2 * 5 + 4 = 14 elements are enough, where
// three whole strides would take 15. The two padding pixels have the same opaque colour, so
// counting them would give more than 12.
TEST(ColorHistogram, LastRowNeedsNoPadding) {
  const std::vector<std::uint32_t> pixels(14, Argb(1, 2, 3));
  TColorHistogram histogram;
  histogram.AddPicture(TArgbRows{pixels, 4, 3, 5});
  EXPECT_EQ(histogram.OpaquePixels(), 12u);
}

} // namespace
} // namespace palvix
