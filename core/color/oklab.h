// Oklab and its polar form OkLCH (Björn Ottosson, "A perceptual color space for image
// processing", 2020), from and to linear sRGB with the published matrices.
#pragma once

#include "core/color/linear_rgb.h"

namespace palvix {

// L: 0 black .. 1 white; a: green to red; b: blue to yellow.
struct TOklab {
  double L;
  double a;
  double b;
};

// C: chroma, 0 for greys; h: hue in degrees, 0 <= h < 360.
struct TOkLch {
  double L;
  double C;
  double h;
};

TOklab LinearSrgbToOklab(TLinearRgb rgb);
TLinearRgb OklabToLinearSrgb(TOklab lab);
TOkLch OklabToOkLch(TOklab lab);
TOklab OkLchToOklab(TOkLch lch);

} // namespace palvix
