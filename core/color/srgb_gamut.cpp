#include "core/color/srgb_gamut.h"

namespace palvix {

namespace {

constexpr double Tolerance = 1e-6;
// Chroma never exceeds 0.5 in practice; 2^-40 of it is far below one step of an 8-bit channel.
constexpr int Halvings = 40;

bool Fits(TOkLch lch) { return InSrgbGamut(OklabToLinearSrgb(OkLchToOklab(lch))); }

} // namespace

bool InSrgbGamut(TLinearRgb rgb) {
  const auto within = [](double c) { return c >= -Tolerance && c <= 1.0 + Tolerance; };
  return within(rgb.R) && within(rgb.G) && within(rgb.B);
}

TOkLch FitChromaToSrgb(TOkLch lch) {
  if (Fits(lch))
    return lch;
  double inside = 0.0;
  double outside = lch.C;
  for (int i = 0; i < Halvings; ++i) {
    const double middle = (inside + outside) / 2.0;
    (Fits(TOkLch{lch.L, middle, lch.h}) ? inside : outside) = middle;
  }
  return TOkLch{lch.L, inside, lch.h};
}

} // namespace palvix
