// Adobe colour tables (.act), as Photoshop and Aseprite write them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/formats/palette_format.h"

namespace palvix {

inline constexpr std::size_t ActTableSize = 768;
inline constexpr std::size_t ActWithCountSize = 772;

// 256 R G B triples; a 772-byte table adds a big-endian count, which is honoured, and a
// transparent index, which is not.
TPaletteEntries ReadActPalette(std::span<const std::uint8_t> bytes);
// 768 bytes: GIMP reads no other size.
std::vector<std::uint8_t> WriteActPalette(std::span<const TColorBytes> colors);

// Its length is a table's, with a count from 1 to 256 in a 772-byte one.
TContentMatch SniffActPalette(const TFormatContent& content);

} // namespace palvix
