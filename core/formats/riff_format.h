// Microsoft RIFF palettes (.pal): a "PAL " form whose "data" chunk holds a LOGPALETTE.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/formats/palette_format.h"

namespace palvix {

// Chunks before "data" are skipped; the version is not checked; each entry's flags byte is
// ignored. A count beyond the file's end is refused, never read past.
TPaletteEntries ReadRiffPalette(std::span<const std::uint8_t> bytes);
// "RIFF", size, "PAL ", "data", size, version 0x0300, count, {R, G, B, 0} per colour.
std::vector<std::uint8_t> WriteRiffPalette(std::span<const TColorBytes> colors);

// "RIFF" with the form type "PAL ", or cut short before the form type.
TContentMatch SniffRiffPalette(const TFormatContent& content);

} // namespace palvix
