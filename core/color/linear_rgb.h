// Colours in linear-light sRGB, where mixing and colour models work, and back to 8 bits.
#pragma once

#include "core/color/color_types.h"

namespace palvix {

struct TLinearRgb {
  double R;
  double G;
  double B;
};

TLinearRgb ColorToLinear(TColor colour);
// Each channel rounded to the nearest byte and clamped (LinearToByte).
TColor LinearToColor(TLinearRgb linear);

} // namespace palvix
