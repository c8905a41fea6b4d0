// Sharing cells among colours: the owners Assign finds, and steps between stored colours that
// only ever lower the error.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "core/color/palette_codec.h"
#include "core/quantise/cell_clusters.h"
#include "tests/core/test_pictures.h"

namespace palvix {
namespace {

// Turns a picture into the list that TCellClusters takes: the histogram counts the pixels, then
// the cells holding at least one are copied out in ascending cell number. Empty cells are left
// out, so FineMeanOf is asked only for sums with a count above zero.
std::vector<TOccupiedCell> CellsOf(const test::TPicture& picture) {
  TColorHistogram histogram;
  histogram.AddPicture(picture.Rows());
  std::vector<TOccupiedCell> cells;
  for (int i = 0; i < HistogramCells; ++i) {
    const TPixelSums& sums = histogram.Cells()[static_cast<std::size_t>(i)];
    if (sums.Count != 0)
      cells.push_back({i, sums, FineMeanOf(sums)});
  }
  return cells;
}

// The error of the cells at their nearest colours, less the cells' constants.
long long TotalCost(const std::vector<TOccupiedCell>& cells, const std::vector<TColorBytes>& fixed,
                    const std::vector<TColorBytes>& made) {
  // An independent measure of the result: it tries each colour of both lists for each cell, and
  // doesn't rely on the owners that Assign stored. At least one list must hold a colour, or the
  // starting maximum would be added to the total.
  long long total = 0;
  for (const TOccupiedCell& cell : cells) {
    long long best = std::numeric_limits<long long>::max();
    for (const auto* colours : {&fixed, &made}) {
      for (const TColorBytes& c : *colours)
        best = std::min(best, CellCost(cell.Sums, c));
    }
    total += best;
  }
  return total;
}

TEST(CellClusters, StepsBetweenStoredColoursOnlyLowerTheError) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const test::TPicture picture = test::RandomPicture(40, 40, seed);
    const std::vector<TOccupiedCell> cells = CellsOf(picture);
    const std::vector<TColorBytes> fixed = test::DistinctStoredColors(8, seed + 10);
    TStoredTaken fixedTaken;
    for (const TColorBytes& c : fixed)
      fixedTaken.set(static_cast<std::size_t>(CellOf(c.R, c.G, c.B)));
    // Made colours from the picture itself, rounded to stored colours not fixed.
    std::vector<TColorBytes> made;
    std::set<int> used;
    // Steps of 37 spread the choice over the list, and the modulo wraps round at its end. As 37 is
    // prime, the walk reaches all cells unless their number is a multiple of 37; the loop needs 40
    // different unfixed cells to finish.
    for (std::size_t i = 0; made.size() < 40; i += 37) {
      const int value = cells[i % cells.size()].Cell;
      // The set drops a cell met a second time, so the made colours start out distinct and clear
      // of the fixed ones. The checks after each pass rely on that start.
      if (!fixedTaken[static_cast<std::size_t>(value)] && used.insert(value).second)
        made.push_back(CellCorner(value));
    }
    TCellClusters clusters(cells, fixed, fixedTaken, made);
    long long before = TotalCost(cells, fixed, clusters.Made());
    int moves = 0;
    for (int pass = 0; pass < 10; ++pass) {
      clusters.Assign();
      // Assign comes first in each pass, so that the steps work from owners that match the colours
      // as the last pass left them.
      const int passMoves = clusters.MoveOneStep();
      const long long after = TotalCost(cells, fixed, clusters.Made());
      // A pass that reports moves must lower the error strictly, and one that reports none must
      // leave it exactly as it was. The costs are integers, so no tolerance is needed.
      if (passMoves > 0) {
        EXPECT_LT(after, before) << "seed " << seed << " pass " << pass;
      } else {
        EXPECT_EQ(after, before);
      }
      before = after;
      moves += passMoves;
      std::set<TColor> seen;
      for (const TColorBytes& c : clusters.Made()) {
        // Going to the cell and back to its corner changes any colour that isn't itself a corner,
        // so equality shows that the step ended on a stored colour.
        ASSERT_EQ(CellCorner(CellOf(c.R, c.G, c.B)), c) << "not a stored colour";
        ASSERT_FALSE(fixedTaken[static_cast<std::size_t>(CellOf(c.R, c.G, c.B))]);
        ASSERT_TRUE(seen.insert(BytesToColor(c)).second) << "two colours alike";
      }
    }
    EXPECT_GT(moves, 0) << "the steps never moved: nothing was tested";
  }
}

TEST(CellClusters, AssignSharesOutEveryPixel) {
  const test::TPicture picture = test::RandomPicture(40, 40, 9);
  const std::vector<TOccupiedCell> cells = CellsOf(picture);
  const std::vector<TColorBytes> made = test::DistinctStoredColors(30, 10);
  TCellClusters clusters(cells, {}, TStoredTaken(), made);
  clusters.Assign();
  std::uint64_t served = 0;
  for (std::size_t k = 0; k < made.size(); ++k)
    served += clusters.Served(k);
  // The picture has 40 * 40 = 1600 pixels. A larger sum would mean a pixel counted for two
  // colours, a smaller one a pixel without an owner.
  EXPECT_EQ(served, 1600u);
  // A colour far from every pixel serves none, and comes back near the worst served ones.
  test::TPicture dark(20, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x)
      dark.At(x, y) = test::Argb(x * 6, y * 6, 0);
  }
  // Red and green reach only 19 * 6 = 114 and blue is 0, so each pixel is nearer to black than to
  // {248, 0, 248}. The second colour therefore starts with nothing to serve.
  TCellClusters darkClusters(CellsOf(dark), {}, TStoredTaken(), {{0, 0, 0}, {248, 0, 248}});
  darkClusters.Assign();
  EXPECT_EQ(darkClusters.Served(1), 0u);
  EXPECT_TRUE(darkClusters.ReseedUnused());
  // Served is read again only after a new Assign, which shares the pixels out with the reseeded
  // colour in place. With both colours in use, the next ReseedUnused has nothing to do and returns
  // false.
  darkClusters.Assign();
  EXPECT_GT(darkClusters.Served(1), 0u);
  EXPECT_FALSE(darkClusters.ReseedUnused());
}

} // namespace
} // namespace palvix
