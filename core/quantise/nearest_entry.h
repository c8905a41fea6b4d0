// The palette entry nearest to a colour, found among the few entries that can win in the colour's
// RGB565 cell.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/color/color_types.h"

namespace palvix {

// Built once per palette and kept while the palette stays, for any number of pictures. The
// candidates of each cell are worked out on first use, so one object serves one thread at a
// time; another thread builds its own (building is cheap, the work is in the cells).
class TNearestEntry {
public:
  // 1 to 256 entries, compared by their plain RGB bytes; throws std::invalid_argument otherwise.
  explicit TNearestEntry(std::span<const TColor> entries);

  int Size() const { return static_cast<int>(entries_.size()); }
  TColorBytes Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }

  // The entry at the least squared distance (dR² + dG² + dB²) from the colour; of equally near
  // entries the one with the lowest index.
  int Nearest(TColorBytes colour) {
    // Among the candidates of the colour's eighth of its cell (4 × 2 × 4 colours): where a made
    // palette crowds its entries a cell has a dozen, an eighth a third of that. (Eighths of the
    // eighths cost more to build and reach than they save.)
    const int cell = colour.R >> 3 << 11 | colour.G >> 2 << 5 | colour.B >> 3;
    const int part =
        cell << 3 | (colour.R >> 2 & 1) << 2 | (colour.G >> 1 & 1) << 1 | (colour.B >> 2 & 1);
    const std::uint32_t slot = partSlots_.empty() ? 0 : partSlots_[static_cast<std::size_t>(part)];
    const std::span<const std::uint8_t> candidates = List(slot != 0 ? slot : BuildPart(part));
    int best = candidates[0];
    int bestDistance = Distance(best, colour.R, colour.G, colour.B);
    for (std::size_t k = 1; k < candidates.size(); ++k) {
      // Without a branch, which the colours of a photo would mispredict half the time.
      const int d = Distance(candidates[k], colour.R, colour.G, colour.B);
      const bool nearer = d < bestDistance;
      bestDistance = nearer ? d : bestDistance;
      best = nearer ? candidates[k] : best;
    }
    return best;
  }

  // The entries, in index order, that can be nearest to some point of the cell's box (see
  // CellOf in color_histogram.h), also a point between integer colours such as a mean; an entry
  // equal to one before it never is. Valid until the next call.
  std::span<const std::uint8_t> Candidates(int cell) {
    const std::uint32_t slot = cellSlots_.empty() ? 0 : cellSlots_[static_cast<std::size_t>(cell)];
    return slot != 0 ? List(slot) : BuildCell(cell);
  }

  // A longer list holding Candidates(cell), shared by the 2 × 4 × 2 cells of a block of
  // 16 × 16 × 16 colours: cheaper when each cell is asked about once.
  std::span<const std::uint8_t> BlockCandidates(int cell) { return BlockList(BlockOf(cell)); }

private:
  int Distance(int entry, int r, int g, int b) const {
    const int dr = r - red_[static_cast<std::size_t>(entry)];
    const int dg = g - green_[static_cast<std::size_t>(entry)];
    const int db = b - blue_[static_cast<std::size_t>(entry)];
    return dr * dr + dg * dg + db * db;
  }
  std::span<const std::uint8_t> List(std::uint32_t slot) const {
    return {pool_.data() + slot, std::size_t{pool_[slot - 1]} + 1};
  }
  static int BlockOf(int cell) {
    return (cell >> 12) << 8 | ((cell >> 7) & 15) << 4 | ((cell >> 1) & 15);
  }
  std::span<const std::uint8_t> BuildCell(int cell);
  std::uint32_t BuildPart(int part);
  std::span<const std::uint8_t> BlockList(int block);
  std::span<const std::uint8_t> RegionList(int region);
  std::uint32_t AddList(std::span<const std::uint8_t> from, const std::array<int, 3>& low,
                        const std::array<int, 3>& high);

  std::vector<TColorBytes> entries_;
  std::array<int, 256> red_{};
  std::array<int, 256> green_{};
  std::array<int, 256> blue_{};
  // Each entry whose colour no entry before it has.
  std::vector<std::uint8_t> firsts_;
  // Where each box's list starts in pool_, 0 while not yet built; the byte before a list holds
  // its length less one.
  // Lists for cells (the table made on first use, since k-means asks only for blocks), for
  // blocks of 16 × 16 × 16 colours and for regions of 32 × 32 × 32, each built from the one above.
  std::vector<std::uint32_t> cellSlots_;
  std::vector<std::uint32_t> partSlots_; // eighths of cells, for Nearest alone
  std::vector<std::uint32_t> blockSlots_;
  std::array<std::uint32_t, 8 * 8 * 8> regionSlots_{};
  std::vector<std::uint8_t> pool_;
};

} // namespace palvix
