// Bringing an OkLCH colour inside the sRGB gamut without changing its lightness or hue.
#pragma once

#include "core/color/oklab.h"

namespace palvix {

// Every channel within [0, 1], give or take the rounding of the published matrices (a colour
// taken to Oklab and back lands up to about 3e-7 outside).
bool InSrgbGamut(TLinearRgb rgb);

// `lch` as it is when it fits; otherwise the same L and h with the largest chroma that fits,
// found by a fixed number of halvings so that the same input always gives the same output.
// L is taken as within 0..1, where a grey always fits.
TOkLch FitChromaToSrgb(TOkLch lch);

} // namespace palvix
