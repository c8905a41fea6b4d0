#include "core/quantise/palette_making.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "core/color/palette_codec.h"
#include "core/quantise/cell_clusters.h"
#include "core/quantise/free_stored_color.h"
#include "core/quantise/variance_cut.h"

namespace palvix {

namespace {

// Rounds of k-means with the made colours anywhere; photos settle in 5 to 20.
constexpr int MaxFreeRounds = 30;
// Passes of one-step moves between stored colours; photos settle in 5 to 10.
constexpr int MaxStepPasses = 30;

bool IsStored(TColorBytes c) { return CellCorner(CellOf(c.R, c.G, c.B)) == c; }

// The colours of RGB565 values, the most used first, equally used ones in the order given.
std::vector<TColor> MostUsedFirst(const std::vector<int>& values,
                                  const std::vector<std::uint64_t>& weights) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&weights](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
  std::vector<TColor> colours;
  for (std::size_t k : order)
    colours.push_back(BytesToColor(CellCorner(values[k])));
  return colours;
}

// The nearest stored colour of each cell that no fixed colour serves as well, with the pixels it
// serves; in RGB565 order.
std::vector<std::pair<int, std::uint64_t>>
NearestStoredOfCells(const std::vector<TOccupiedCell>& cells,
                     const std::vector<TColorBytes>& fixed) {
  const TStoredTaken none;
  std::vector<std::pair<int, std::uint64_t>> found;
  for (const TOccupiedCell& cell : cells) {
    const int value = NearestFreeStored(cell.Mean, none);
    const long long cost = CellCost(cell.Sums, CellCorner(value));
    const bool served = std::any_of(fixed.begin(), fixed.end(),
                                    [&](TColorBytes c) { return CellCost(cell.Sums, c) <= cost; });
    if (!served)
      found.emplace_back(value, cell.Sums.Count);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::pair<int, std::uint64_t>> merged;
  for (const auto& [value, count] : found) {
    if (!merged.empty() && merged.back().first == value)
      merged.back().second += count;
    else
      merged.emplace_back(value, count);
  }
  return merged;
}

// Wu's boxes as the start; k-means to settle the clusters with the colours anywhere; each
// colour then to the free stored colour nearest its cluster's mean; then single steps between
// stored colours while one lowers the error (rounding every colour to the stored grid cost
// photos 0.7 to 1 dB; the steps win back a quarter to a third of it).
std::vector<TColor> Refine(const TColorHistogram& histogram, int count,
                           std::vector<TOccupiedCell> cells, std::vector<TColorBytes> fixed,
                           const TStoredTaken& fixedTaken) {
  std::vector<TColorBytes> start;
  for (const TPixelSums& box : CutByVariance(histogram, count)) {
    const TFineMean mean = FineMeanOf(box);
    start.push_back({static_cast<std::uint8_t>((mean.R + 128) >> 8),
                     static_cast<std::uint8_t>((mean.G + 128) >> 8),
                     static_cast<std::uint8_t>((mean.B + 128) >> 8)});
  }
  TCellClusters clusters(std::move(cells), std::move(fixed), fixedTaken, std::move(start));
  for (int round = 0; round < MaxFreeRounds; ++round) {
    clusters.Assign();
    if (!clusters.MoveToMeans(false))
      break;
  }
  clusters.Assign();
  clusters.MoveToMeans(true);
  for (int pass = 0; pass < MaxStepPasses; ++pass) {
    clusters.Assign();
    if (clusters.MoveOneStep() > 0)
      continue;
    // Settled: a colour left without pixels starts again where pixels are served worst.
    if (!clusters.ReseedUnused())
      break;
  }
  clusters.Assign();
  std::vector<int> values;
  std::vector<std::uint64_t> served;
  for (std::size_t k = 0; k < clusters.Made().size(); ++k) {
    const TColorBytes c = clusters.Made()[k];
    values.push_back(CellOf(c.R, c.G, c.B));
    served.push_back(clusters.Served(k));
  }
  return MostUsedFirst(values, served);
}

} // namespace

std::vector<TColor> MakeColors(const TColorHistogram& histogram, int count,
                               std::span<const TColor> fixed) {
  if (count < 0)
    throw std::invalid_argument("a negative number of colours to make");
  std::vector<TColorBytes> fixedColours;
  TStoredTaken fixedTaken;
  for (TColor colour : fixed) {
    const TColorBytes c = ColorToBytes(colour);
    if (std::find(fixedColours.begin(), fixedColours.end(), c) != fixedColours.end())
      continue;
    fixedColours.push_back(c);
    if (IsStored(c))
      fixedTaken.set(static_cast<std::size_t>(CellOf(c.R, c.G, c.B)));
  }
  if (fixedColours.size() + static_cast<std::size_t>(count) > PaletteSize)
    throw std::invalid_argument("more than 256 colours with the fixed ones");

  std::vector<TOccupiedCell> cells;
  const std::vector<TPixelSums>& histogramCells = histogram.Cells();
  for (int i = 0; i < HistogramCells; ++i) {
    const TPixelSums& sums = histogramCells[static_cast<std::size_t>(i)];
    if (sums.Count != 0)
      cells.push_back({i, sums, FineMeanOf(sums)});
  }
  if (cells.empty() || count == 0)
    return {};

  const std::vector<std::pair<int, std::uint64_t>> nearest =
      NearestStoredOfCells(cells, fixedColours);
  if (nearest.size() <= static_cast<std::size_t>(count)) {
    std::vector<int> values;
    std::vector<std::uint64_t> weights;
    for (const auto& [value, weight] : nearest) {
      values.push_back(value);
      weights.push_back(weight);
    }
    return MostUsedFirst(values, weights);
  }
  return Refine(histogram, count, std::move(cells), std::move(fixedColours), fixedTaken);
}

TMadePalette MakePalette(const TColorHistogram& histogram, const TPaletteColors& palette,
                         const std::array<bool, PaletteSize>& kept, int entries) {
  if (entries < 1 || entries > PaletteSize)
    throw std::invalid_argument("a palette of 1 to 256 entries is needed");
  std::vector<TColor> fixed;
  int free = 0;
  for (int i = 0; i < entries; ++i) {
    if (kept[static_cast<std::size_t>(i)])
      fixed.push_back(palette[static_cast<std::size_t>(i)]);
    else
      ++free;
  }
  const std::vector<TColor> made = MakeColors(histogram, free, fixed);
  TMadePalette result{palette, static_cast<int>(made.size())};
  std::size_t next = 0;
  for (int i = 0; i < entries; ++i) {
    if (!kept[static_cast<std::size_t>(i)])
      result.Colors[static_cast<std::size_t>(i)] = next < made.size() ? made[next++] : TColor{0};
  }
  return result;
}

TMadePalette MakePaletteOfCount(const TColorHistogram& histogram, const TPaletteColors& palette,
                                const std::array<bool, PaletteSize>& kept, int count) {
  if (count < 1 || count > PaletteSize)
    throw std::invalid_argument("a palette of 1 to 256 colours is needed");
  std::vector<TColor> fixed;
  int free = 0;
  for (int i = 0; i < PaletteSize; ++i) {
    if (kept[static_cast<std::size_t>(i)])
      fixed.push_back(palette[static_cast<std::size_t>(i)]);
    else if (i < count)
      ++free;
  }
  // At most 256 - count kept entries lie at or above count, so free and fixed fit 256 together.
  const std::vector<TColor> made = MakeColors(histogram, free, fixed);
  TMadePalette result{{}, static_cast<int>(made.size())};
  std::size_t next = 0;
  for (int i = 0; i < PaletteSize; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    if (kept[entry])
      result.Colors[entry] = palette[entry];
    else if (i < count && next < made.size())
      result.Colors[entry] = made[next++];
  }
  return result;
}

} // namespace palvix
