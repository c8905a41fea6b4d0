#include "core/color/hue_saturation.h"

#include <algorithm>
#include <cmath>

#include "core/color/nearest_stored.h"
#include "core/color/srgb_gamut.h"

namespace palvix {

TColor AdjustHueSaturationLightness(TColor colour, int hue, int saturation, int lightness) {
  hue = std::clamp(hue, -MaxHueShift, MaxHueShift);
  saturation = std::clamp(saturation, -MaxSaturationPercent, MaxSaturationPercent);
  lightness = std::clamp(lightness, -MaxLightnessPercent, MaxLightnessPercent);

  TOkLch lch = OklabToOkLch(LinearSrgbToOklab(ColorToLinear(colour)));
  lch.h = std::fmod(lch.h + hue + 360.0, 360.0);
  lch.C *= 1.0 + saturation / 100.0;
  const double towards = std::abs(lightness) / 100.0;
  lch.L = lightness > 0 ? lch.L + (1.0 - lch.L) * towards : lch.L * (1.0 - towards);
  // The fitting needs L where a grey fits; the two formulas stay there but for rounding.
  lch.L = std::clamp(lch.L, 0.0, 1.0);

  const TLinearRgb fitted = OklabToLinearSrgb(OkLchToOklab(FitChromaToSrgb(lch)));
  return NearestStored(LinearToColor(fitted));
}

} // namespace palvix
