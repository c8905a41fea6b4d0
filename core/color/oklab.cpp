#include "core/color/oklab.h"

#include <cmath>
#include <numbers>

namespace palvix {

namespace {

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

} // namespace

TOklab LinearSrgbToOklab(TLinearRgb rgb) {
  // M1 from linear sRGB straight to the cone-like l, m, s, as published.
  const double l = 0.4122214708 * rgb.R + 0.5363325363 * rgb.G + 0.0514459929 * rgb.B;
  const double m = 0.2119034982 * rgb.R + 0.6806995451 * rgb.G + 0.1073969566 * rgb.B;
  const double s = 0.0883024619 * rgb.R + 0.2817188376 * rgb.G + 0.6299787005 * rgb.B;
  // cbrt keeps the sign of values slightly below zero, where pow would give NaN.
  const double l1 = std::cbrt(l);
  const double m1 = std::cbrt(m);
  const double s1 = std::cbrt(s);
  return TOklab{
      0.2104542553 * l1 + 0.7936177850 * m1 - 0.0040720468 * s1,
      1.9779984951 * l1 - 2.4285922050 * m1 + 0.4505937099 * s1,
      0.0259040371 * l1 + 0.7827717662 * m1 - 0.8086757660 * s1,
  };
}

TLinearRgb OklabToLinearSrgb(TOklab lab) {
  const double l1 = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
  const double m1 = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
  const double s1 = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
  const double l = l1 * l1 * l1;
  const double m = m1 * m1 * m1;
  const double s = s1 * s1 * s1;
  return TLinearRgb{
      +4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
      -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
      -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s,
  };
}

TOkLch OklabToOkLch(TOklab lab) {
  double h = std::atan2(lab.b, lab.a) * DegreesPerRadian;
  if (h < 0.0)
    h += 360.0;
  // -0.0 and tiny negatives can round up to 360 itself.
  if (h >= 360.0)
    h = 0.0;
  return TOkLch{lab.L, std::hypot(lab.a, lab.b), h};
}

TOklab OkLchToOklab(TOkLch lch) {
  const double radians = lch.h / DegreesPerRadian;
  return TOklab{lch.L, lch.C * std::cos(radians), lch.C * std::sin(radians)};
}

} // namespace palvix
