// Paint.NET palettes (.txt): one AARRGGBB per line, ";" starts a comment.
#pragma once

#include <cstdint>
#include <span>

#include "core/formats/palette_format.h"

namespace palvix {

// The alpha byte is ignored; blank and comment lines are skipped.
TPaletteEntries ReadPaintNetPalette(std::span<const std::uint8_t> bytes);

// Its first line that is not blank is a comment or an AARRGGBB colour.
TContentMatch SniffPaintNetPalette(const TFormatContent& content);

} // namespace palvix
