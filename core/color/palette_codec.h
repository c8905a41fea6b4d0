// Conversions between the editor's colours and the RGB565 words stored in palette files.
#pragma once

#include <cstdint>

#include "core/color/color_types.h"

namespace palvix {

// W is an entry's two stored bytes as (first << 8) | second.
TRgb565Fields DecodeRgb565(std::uint16_t W);
TColor FieldsToColor(TRgb565Fields f);
TColorBytes ColorToBytes(TColor c);
TColor BytesToColor(TColorBytes b);
std::uint16_t EncodeRgb565(TColorBytes b);

} // namespace palvix
