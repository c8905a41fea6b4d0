// Palvix's own palettes (.col, .pl) as bytes: 256 RGB565 words, the layout Open and Save use.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/formats/palette_format.h"

namespace palvix {

// The one reader of .col and .pl bytes: Open, import and the converter all go through it, so a
// damaged file is reported the same way everywhere. An even number of bytes up to 512, each
// pair one entry as Open decodes it; entries the file does not reach are left out. A longer
// file raises EInOutError(NotAPaletteFileCode), an odd length EInOutError(ReadBeyondEndCode),
// as Open always reported them.
TPaletteEntries ReadPalvixPalette(std::span<const std::uint8_t> bytes);
// The 512 bytes Save writes for the palette.
std::array<std::uint8_t, PaletteFileSize> WritePalvixPalette(const TPaletteColors& palette);
// Its length fits a Palvix file.
TContentMatch SniffPalvixPalette(const TFormatContent& content);

} // namespace palvix
