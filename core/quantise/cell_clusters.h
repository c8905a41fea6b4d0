// The occupied cells of a histogram shared out among palette colours, the fixed ones and the
// ones being made, with the moves that lower the pixels' squared error: weighted k-means and a
// search over neighbouring stored colours.
#pragma once

#include <cstdint>
#include <vector>

#include "core/color/color_types.h"
#include "core/quantise/color_histogram.h"
#include "core/quantise/free_stored_color.h"

namespace palvix {

struct TOccupiedCell {
  int Cell; // its RGB565 value, see CellOf
  TPixelSums Sums;
  TFineMean Mean;
};

// The squared error of giving all of a cell's pixels the colour c, less a constant of the cell
// (n |c|² - 2 c·S): exact, and enough to compare colours for one cell or to add up changes.
long long CellCost(const TPixelSums& sums, TColorBytes c);

class TCellClusters {
public:
  // `fixed` (at most 256 with the made ones) never move; `fixedTaken` marks those of them that
  // are stored colours. `made` are the starting places of the colours being made.
  TCellClusters(std::vector<TOccupiedCell> cells, std::vector<TColorBytes> fixed,
                TStoredTaken fixedTaken, std::vector<TColorBytes> made);

  // Every cell to the colour nearest its mean (fixed colours first, then made ones; the first of
  // equally near ones), with the pixel sums each colour serves.
  void Assign();

  // After Assign: each made colour to the mean of the pixels it serves, rounded to whole levels,
  // or with `stored` to the free stored colour nearest to it, the most used colours choosing
  // first. A colour that serves no pixel goes where pixels are served worst. True when a colour
  // moved.
  bool MoveToMeans(bool stored);

  // After Assign, with the made colours stored ones: each made colour in turn moves to the free
  // stored colour one step away (in any of the channels) that lowers the error most, counting
  // the cells that change hands. The number of moves; the pixel sums wait for the next Assign.
  int MoveOneStep();

  // After Assign: each made colour that serves no pixel moves to the free stored colour nearest
  // the worst served cell that it would take over. True when one moved.
  bool ReseedUnused();

  const std::vector<TColorBytes>& Made() const { return made_; }
  // The pixels each made colour served at the last Assign.
  std::uint64_t Served(std::size_t made) const { return sums_[fixed_.size() + made].Count; }

private:
  TColorBytes Centre(int index) const;
  // A cell's owner and second best by trying every colour.
  void Recount(std::size_t cell);
  void IndexOwners();

  std::vector<TOccupiedCell> cells_;
  std::vector<TColorBytes> fixed_;
  TStoredTaken fixedTaken_;
  std::vector<TColorBytes> made_;

  // Per colour (fixed ones, then made ones): the sums of the pixels it serves.
  std::vector<TPixelSums> sums_;
  // Per cell: the colour nearest its mean and CellCost there, exact; the second nearest and its
  // cost, which may be too high (never too low) between Assigns; -1 and the largest cost when
  // there is none.
  std::vector<int> owner_;
  std::vector<long long> ownCost_;
  std::vector<int> second_;
  std::vector<long long> secondCost_;
  // The cells of each colour as owner and as second best: offsets into one list each.
  std::vector<int> ownedStart_;
  std::vector<int> owned_;
  std::vector<int> secondStart_;
  std::vector<int> seconded_;
};

} // namespace palvix
