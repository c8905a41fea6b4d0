// The platform's colour model: system colours mapped to plain RGB.
#pragma once

#include "core/color_types.h"

namespace palvix {

// Maps a system colour (top byte 0xFF, index in the low byte) to its plain RGB
// value; plain colours come back unchanged.
// The editor holds plain colours only, so its table never answers; it stays as the colour model
// ColorToBytes is defined on.
TColor ColorToRGB(TColor c);

} // namespace palvix
