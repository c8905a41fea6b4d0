#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/palette_editor.h"

namespace palvix {

namespace {

// The nearest integer to base + sign * product / 2^shift, ties to even. product < 2^61.
std::int64_t RoundScaledSum(std::int64_t base, bool negative, std::int64_t product, int shift) {
  if (shift <= 0) {
    // An integral factor; its magnitude is below 2^25, so the product stays small.
    const std::int64_t whole = product << -shift;
    return negative ? base - whole : base + whole;
  }
  if (shift >= 62) {
    // product / 2^shift < 1/2: the nearest integer is base itself.
    return base;
  }
  const std::int64_t quotient = product >> shift;
  const std::int64_t remainder = product & ((std::int64_t{1} << shift) - 1);
  const std::int64_t half = std::int64_t{1} << (shift - 1);
  if (!negative) {
    const std::int64_t below = base + quotient;
    const bool up = remainder > half || (remainder == half && below % 2 != 0);
    return up ? below + 1 : below;
  }
  // base - quotient - remainder / 2^shift lies between below - 1 and below.
  const std::int64_t below = base - quotient;
  const bool down = remainder > half || (remainder == half && below % 2 != 0);
  return down ? below - 1 : below;
}

} // namespace

std::uint8_t AdjustByte(std::uint8_t base, int percent) {
  const double factor = static_cast<double>(percent) / 100.0;
  if (factor == 0.0) {
    return base;
  }
  // factor = significand * 2^-shift exactly, with a 53-bit integer significand.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(factor), &exponent);
  const auto significand = static_cast<std::int64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;
  // base < 2^8 and significand < 2^53, so the product is exact in 64 bits.
  const std::int64_t value = RoundScaledSum(base, factor < 0, base * significand, shift);
  // Saturate: brightening never wraps round to dark, darkening never to bright.
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

} // namespace palvix
