// JASC-PAL palettes (.pal), as Paint Shop Pro, GrafX2 and Aseprite write them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/formats/palette_format.h"

namespace palvix {

// "JASC-PAL", a version line, the number of colours, then that many "R G B [A]" lines; blank
// lines are skipped and any line ending is taken.
TPaletteEntries ReadJascPalette(std::span<const std::uint8_t> bytes);
// CRLF endings and single spaces: GIMP reads JASC files only in that form.
std::vector<std::uint8_t> WriteJascPalette(std::span<const TColorBytes> colors);

// It begins with "JASC-PAL".
TContentMatch SniffJascPalette(const TFormatContent& content);

} // namespace palvix
