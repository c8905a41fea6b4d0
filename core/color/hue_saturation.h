// Hue, saturation and lightness changed in OkLCH, where each moves what the eye sees as that.
#pragma once

#include "core/color/color_types.h"

namespace palvix {

inline constexpr int MaxHueShift = 180;          // degrees, either way
inline constexpr int MaxSaturationPercent = 100; // either way
inline constexpr int MaxLightnessPercent = 100;  // either way

// `hue` turns the OkLCH hue by that many degrees; `saturation` scales chroma by
// 1 + saturation / 100 (-100 gives a grey); `lightness` moves L that far towards white (+100
// gives white) or black (-100). Values outside the ranges above are clamped. A colour that leaves
// sRGB keeps its L and hue and loses chroma until it fits. The result is rounded to the nearest
// colour a palette file can hold, so 0, 0, 0 returns a stored colour unchanged.
TColor AdjustHueSaturationLightness(TColor colour, int hue, int saturation, int lightness);

} // namespace palvix
