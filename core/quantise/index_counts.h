// How many pixels of indexed pictures hold each palette index: which entries a picture uses.
#pragma once

#include <array>
#include <cstdint>

#include "core/color/color_types.h"
#include "core/quantise/picture_rows.h"

namespace palvix {

using TIndexCounts = std::array<std::uint64_t, PaletteSize>;

// Adds the pixels of `indices` to `counts`, each to the count of the index it holds. Throws
// std::invalid_argument, counting nothing, for rows that do not fit their span.
void CountIndices(const TConstIndexRows& indices, TIndexCounts& counts);

// The entries some counted pixel holds.
std::array<bool, PaletteSize> UsedIndices(const TIndexCounts& counts);

} // namespace palvix
