/*
 * Narrows the palette through nested boxes: regions, blocks, cells and eighths of cells, each list
 * filtered by AddList from that of the enclosing box. Lists are built on first request and
 * appended to one pool, so slots hold offsets, which survive the pool's reallocation; a span from
 * an earlier call may not.
 */
#include "core/quantise/nearest_entry.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/color/palette_codec.h"
#include "core/quantise/color_histogram.h"

namespace palvix {

TNearestEntry::TNearestEntry(std::span<const TColor> entries) : blockSlots_(16 * 16 * 16, 0) {
  if (entries.empty() || entries.size() > 256)
    throw std::invalid_argument("a palette of 1 to 256 entries is needed");
  entries_.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TColorBytes c = ColorToBytes(entries[i]);
    entries_.push_back(c);
    red_[i] = c.R;
    green_[i] = c.G;
    blue_[i] = c.B;
    // The search stops before the entry just pushed. If entries 2 and 5 share a colour, only 2 is
    // listed, so ties go to the lowest index.
    if (std::find(entries_.begin(), entries_.end() - 1, c) == entries_.end() - 1)
      firsts_.push_back(static_cast<std::uint8_t>(i));
  }
  // Slot 0 means "not built", so the pool starts with a byte no list uses.
  pool_.reserve(4096);
  pool_.push_back(0);
}

std::uint32_t TNearestEntry::AddList(std::span<const std::uint8_t> from,
                                     const std::array<int, 3>& low,
                                     const std::array<int, 3>& high) {
  // An entry whose least distance to the box is more than the greatest distance of another entry
  // to the box loses to that one everywhere in the box. Equal distances stay in, for ties.
  const auto farthest = [](int c, int lo, int hi) {
    const int d = std::max(c - lo, hi - c);
    return d * d;
  };
  const auto nearest = [](int c, int lo, int hi) {
    const int d = std::max({lo - c, c - hi, 0});
    return d * d;
  };
  // For a channel value of 10 and a range of 32 to 63, farthest gives 53² = 2809 and nearest 22² =
  // 484; the bound is the smallest sum of farthest over the three channels.
  int bound = std::numeric_limits<int>::max();
  for (std::uint8_t entry : from) {
    bound = std::min(bound, farthest(red_[entry], low[0], high[0]) +
                                farthest(green_[entry], low[1], high[1]) +
                                farthest(blue_[entry], low[2], high[2]));
  }
  // `from` may lie in the pool, which grows below: the survivors are gathered first.
  std::array<std::uint8_t, 256> kept;
  std::size_t count = 0;
  for (std::uint8_t entry : from) {
    // Written every time, but count advances only for a survivor, so the next entry overwrites a
    // loser. The entry that set the bound always survives, so the list is never empty.
    kept[count] = entry;
    count += nearest(red_[entry], low[0], high[0]) + nearest(green_[entry], low[1], high[1]) +
                 nearest(blue_[entry], low[2], high[2]) <=
             bound;
  }
  // Lengths 1 to 256 fit a byte as 0 to 255; List adds the one back.
  pool_.push_back(static_cast<std::uint8_t>(count - 1));
  const auto slot = static_cast<std::uint32_t>(pool_.size());
  pool_.insert(pool_.end(), kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count));
  return slot;
}

std::span<const std::uint8_t> TNearestEntry::RegionList(int region) {
  std::uint32_t& slot = regionSlots_[static_cast<std::size_t>(region)];
  if (slot == 0) {
    const std::array<int, 3> low = {(region >> 6) * 32, ((region >> 3) & 7) * 32,
                                    (region & 7) * 32};
    slot = AddList(firsts_, low, {low[0] + 31, low[1] + 31, low[2] + 31});
  }
  return List(slot);
}

std::span<const std::uint8_t> TNearestEntry::BlockList(int block) {
  std::uint32_t& slot = blockSlots_[static_cast<std::size_t>(block)];
  if (slot == 0) {
    const int r = block >> 8;
    const int g = (block >> 4) & 15;
    const int b = block & 15;
    // Halving each block coordinate gives its region: block (5, 10, 3) lies in region (2, 5, 1).
    // The slot reference stays valid meanwhile, as RegionList grows pool_, not blockSlots_.
    const std::span<const std::uint8_t> from = RegionList((r >> 1) << 6 | (g >> 1) << 3 | (b >> 1));
    const std::array<int, 3> low = {r * 16, g * 16, b * 16};
    slot = AddList(from, low, {low[0] + 15, low[1] + 15, low[2] + 15});
  }
  return List(slot);
}

std::span<const std::uint8_t> TNearestEntry::BuildCell(int cell) {
  const std::span<const std::uint8_t> from = BlockList(BlockOf(cell));
  const TColorBytes corner = CellCorner(cell);
  const std::array<int, 3> low = {corner.R, corner.G, corner.B};
  const std::uint32_t slot = AddList(from, low, {low[0] + 7, low[1] + 3, low[2] + 7});
  if (cellSlots_.empty())
    cellSlots_.assign(HistogramCells, 0);
  cellSlots_[static_cast<std::size_t>(cell)] = slot;
  return List(slot);
}

std::uint32_t TNearestEntry::BuildPart(int part) {
  const std::span<const std::uint8_t> from = Candidates(part >> 3);
  const TColorBytes corner = CellCorner(part >> 3);
  // The low three bits of part pick the upper or lower half per channel: red 13 has corner 8 and
  // its bit set, so its box covers 12 to 15.
  const std::array<int, 3> low = {corner.R + (part >> 2 & 1) * 4, corner.G + (part >> 1 & 1) * 2,
                                  corner.B + (part & 1) * 4};
  const std::uint32_t slot = AddList(from, low, {low[0] + 3, low[1] + 1, low[2] + 3});
  if (partSlots_.empty())
    partSlots_.assign(std::size_t{HistogramCells} * 8, 0);
  partSlots_[static_cast<std::size_t>(part)] = slot;
  return slot;
}

} // namespace palvix
