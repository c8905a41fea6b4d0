// Hex lists (.hex), as Lospec hands palettes out: one RRGGBB per line.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/formats/palette_format.h"

namespace palvix {

// Hex tokens as THexTokens reads them: "#" optional, either case, any separation.
TPaletteEntries ReadHexPalette(std::span<const std::uint8_t> bytes);
// Lower case, no "#", LF.
std::vector<std::uint8_t> WriteHexPalette(std::span<const TColorBytes> colors);
// Its first token is a colour.
TContentMatch SniffHexPalette(const TFormatContent& content);

} // namespace palvix
