#include "core/quantise/nearest_entry.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/palette_codec.h"
#include "core/quantise/color_histogram.h"

namespace palvix {

TNearestEntry::TNearestEntry(std::span<const TColor> entries) : cellSlots_(HistogramCells, 0) {
  if (entries.empty() || entries.size() > 256)
    throw std::invalid_argument("a palette of 1 to 256 entries is needed");
  entries_.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TColorBytes c = ColorToBytes(entries[i]);
    entries_.push_back(c);
    red_[i] = c.R;
    green_[i] = c.G;
    blue_[i] = c.B;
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
  const auto farthest = [&](int entry) {
    const int c[3] = {red_[entry], green_[entry], blue_[entry]};
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
      const int d = std::max(c[k] - low[k], high[k] - c[k]);
      sum += d * d;
    }
    return sum;
  };
  const auto nearest = [&](int entry) {
    const int c[3] = {red_[entry], green_[entry], blue_[entry]};
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
      const int d = c[k] < low[k] ? low[k] - c[k] : c[k] > high[k] ? c[k] - high[k] : 0;
      sum += d * d;
    }
    return sum;
  };
  int bound = std::numeric_limits<int>::max();
  for (std::uint8_t entry : from)
    bound = std::min(bound, farthest(entry));
  // `from` may lie in the pool, which grows below: the survivors are gathered first.
  std::array<std::uint8_t, 256> kept;
  std::size_t count = 0;
  for (std::uint8_t entry : from) {
    if (nearest(entry) <= bound)
      kept[count++] = entry;
  }
  pool_.push_back(static_cast<std::uint8_t>(count - 1));
  const auto slot = static_cast<std::uint32_t>(pool_.size());
  pool_.insert(pool_.end(), kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count));
  return slot;
}

std::span<const std::uint8_t> TNearestEntry::CoarseCandidates(int coarse) {
  std::uint32_t& slot = coarseSlots_[static_cast<std::size_t>(coarse)];
  if (slot == 0) {
    const std::array<int, 3> low = {(coarse >> 6) * 32, ((coarse >> 3) & 7) * 32,
                                    (coarse & 7) * 32};
    slot = AddList(firsts_, low, {low[0] + 31, low[1] + 31, low[2] + 31});
  }
  return List(slot);
}

std::span<const std::uint8_t> TNearestEntry::BuildCell(int cell) {
  const int r5 = cell >> 11;
  const int g6 = (cell >> 5) & 63;
  const int b5 = cell & 31;
  const int coarse = (r5 >> 2) << 6 | (g6 >> 3) << 3 | (b5 >> 2);
  const std::span<const std::uint8_t> from = CoarseCandidates(coarse);
  const std::array<int, 3> low = {r5 << 3, g6 << 2, b5 << 3};
  const std::uint32_t slot = AddList(from, low, {low[0] + 7, low[1] + 3, low[2] + 7});
  cellSlots_[static_cast<std::size_t>(cell)] = slot;
  return List(slot);
}

} // namespace palvix
