// Palettes made for pictures: stored colours chosen to keep the squared error of the pictures'
// pixels small, around the entries the user keeps.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/color/color_types.h"
#include "core/quantise/color_histogram.h"

namespace palvix {

// Up to `count` colours for the histogram's pixels, each a stored colour (R5 << 3, G6 << 2,
// B5 << 3), no two alike and none equal to a fixed colour. The fixed colours serve the pixels
// nearest to them as well and never move. Most used first.
//
// When at most `count` different stored colours are nearest to the pixels' cells (leaving out
// cells a fixed colour serves as well), exactly those are made, each once: a picture of that
// few stored colours comes back exactly. Otherwise `count` colours are made. No opaque pixels
// give no colours. Integer arithmetic throughout: the same histogram gives the same colours on
// every system.
//
// Throws std::invalid_argument when count is negative or count plus the different fixed colours
// pass 256.
std::vector<TColor> MakeColors(const TColorHistogram& histogram, int count,
                               std::span<const TColor> fixed);

struct TMadePalette {
  TPaletteColors Colors{};
  int Made = 0; // entries that got a made colour
};

// The palette with its first `entries` entries (1..256) made for the histogram: the kept ones
// stay as they are and act as fixed colours, the others take MakeColors' colours in index
// order, and those left over when fewer colours were made become black. Entries from `entries`
// on stay as they are. Throws std::invalid_argument for `entries` outside 1..256.
TMadePalette MakePalette(const TColorHistogram& histogram, const TPaletteColors& palette,
                         const std::array<bool, PaletteSize>& kept, int entries);

// A palette of `count` colours (1..256) for the histogram around kept entries, as the command line
// makes one: every kept entry, below `count` or not, keeps its colour from `palette` and acts as a
// fixed colour (it is there when the palette is used); the other entries below `count` take
// MakeColors' colours in index order; all the rest are black. Throws std::invalid_argument for
// `count` outside 1..256.
TMadePalette MakePaletteOfCount(const TColorHistogram& histogram, const TPaletteColors& palette,
                                const std::array<bool, PaletteSize>& kept, int count);

} // namespace palvix
