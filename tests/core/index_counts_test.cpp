// Counting the pixels of indexed pictures by the palette index they hold.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/quantise/index_counts.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

struct LayoutCase {
  const char* Label;
  int Width;
  int Height;
  int Stride;
  // Row by row, `Stride` bytes each; the bytes past `Width` are padding, never counted.
  std::vector<std::uint8_t> Bytes;
  // index -> pixels
  std::map<int, std::uint64_t> Expected;
};

std::string CaseLabel(const LayoutCase& c) { return c.Label; }

class IndexCounts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(IndexCounts, CountEveryPixelOnceAndNoPadding) {
  const LayoutCase c = GetParam();
  TIndexCounts counts{};
  CountIndices({c.Bytes, c.Width, c.Height, c.Stride}, counts);
  for (int i = 0; i < PaletteSize; ++i) {
    const auto expected = c.Expected.find(i);
    EXPECT_EQ(counts[i], expected == c.Expected.end() ? 0 : expected->second) << "index " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, IndexCounts,
    ::testing::Values(
        LayoutCase{"empty", 0, 0, 0, {}, {}}, LayoutCase{"one pixel", 1, 1, 1, {200}, {{200, 1}}},
        // Seven pixels: one group of four and three left over.
        LayoutCase{"one row", 7, 1, 7, {0, 0, 0, 0, 255, 0, 3}, {{0, 5}, {255, 1}, {3, 1}}},
        // As QImage pads an 8-bit row of 5 pixels to 8 bytes; 9 lies only in the padding.
        LayoutCase{"padded rows",
                   5,
                   3,
                   8,
                   {1, 2, 2, 1, 1, 9, 9, 9, 4, 4, 4, 4, 4, 9, 9, 9, 1, 2, 3, 4, 5, 9, 9, 9},
                   {{1, 4}, {2, 3}, {3, 1}, {4, 6}, {5, 1}}},
        // The last row needs no padding after it.
        LayoutCase{"short last row", 2, 2, 4, {7, 8, 9, 9, 8, 8}, {{7, 1}, {8, 3}}}),
    test::TCaseNames());

TEST(IndexCounts, AddToWhatIsCountedAlready) {
  const std::vector<std::uint8_t> first{5, 6, 5};
  const std::vector<std::uint8_t> second{6, 6, 0, 0};
  TIndexCounts counts{};
  CountIndices({first, 3, 1, 3}, counts);
  CountIndices({second, 2, 2, 2}, counts);
  EXPECT_EQ(counts[5], 2u);
  EXPECT_EQ(counts[6], 3u);
  EXPECT_EQ(counts[0], 2u);
  const auto used = UsedIndices(counts);
  for (int i = 0; i < PaletteSize; ++i)
    EXPECT_EQ(used[i], i == 0 || i == 5 || i == 6) << i;
}

struct BadLayoutCase {
  const char* Label;
  int Width;
  int Height;
  int Stride;
  std::size_t Bytes;
};

std::string CaseLabel(const BadLayoutCase& c) { return c.Label; }

class IndexCountsRefuse : public ::testing::TestWithParam<BadLayoutCase> {};

TEST_P(IndexCountsRefuse, RowsThatDoNotFitAndCountNothing) {
  const BadLayoutCase c = GetParam();
  const std::vector<std::uint8_t> bytes(c.Bytes, 1);
  TIndexCounts counts{};
  counts[1] = 7;
  EXPECT_THROW(CountIndices({bytes, c.Width, c.Height, c.Stride}, counts), std::invalid_argument);
  EXPECT_EQ(counts[1], 7u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, IndexCountsRefuse,
                         ::testing::Values(BadLayoutCase{"negative width", -1, 1, 4, 4},
                                           BadLayoutCase{"negative height", 1, -1, 4, 4},
                                           BadLayoutCase{"stride shorter than a row", 4, 2, 3, 8},
                                           BadLayoutCase{"span too short", 4, 2, 4, 7}),
                         test::TCaseNames());

} // namespace
} // namespace palvix
