#include "core/quantise/index_counts.h"

namespace palvix {

void CountIndices(const TConstIndexRows& indices, TIndexCounts& counts) {
  CheckRows(indices);
  // Four tables taken in turn: runs of one index, common in sprites, would otherwise make each
  // increment wait for the one before.
  std::array<TIndexCounts, 4> partial{};
  for (int y = 0; y < indices.Height; ++y) {
    const std::uint8_t* row = indices.Indices.data() + y * indices.Stride;
    int x = 0;
    for (; x + 4 <= indices.Width; x += 4) {
      ++partial[0][row[x]];
      ++partial[1][row[x + 1]];
      ++partial[2][row[x + 2]];
      ++partial[3][row[x + 3]];
    }
    for (; x < indices.Width; ++x)
      ++partial[0][row[x]];
  }
  for (int i = 0; i < PaletteSize; ++i)
    counts[i] += partial[0][i] + partial[1][i] + partial[2][i] + partial[3][i];
}

std::array<bool, PaletteSize> UsedIndices(const TIndexCounts& counts) {
  std::array<bool, PaletteSize> used{};
  for (int i = 0; i < PaletteSize; ++i)
    used[i] = counts[i] > 0;
  return used;
}

} // namespace palvix
