// GIMP palettes (.gpl), as GIMP, Inkscape, Krita, MyPaint and Aseprite write them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/formats/palette_format.h"

namespace palvix {

// "GIMP Palette", then "Key: value" header lines, "#" comments, blank lines and entries
// "R G B [name]"; a fourth number (Aseprite's RGBA) counts as part of the name.
TPaletteEntries ReadGplPalette(std::span<const std::uint8_t> bytes);
// The strict form every reader accepts: Name and Columns headers, "%3d %3d %3d<TAB>Index N", LF.
std::vector<std::uint8_t> WriteGplPalette(std::span<const TColorBytes> colors,
                                          std::string_view name);

// It begins with "GIMP Palette".
TContentMatch SniffGplPalette(const TFormatContent& content);

} // namespace palvix
