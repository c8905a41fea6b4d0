// The sRGB transfer function (IEC 61966-2-1) between encoded channels and linear light.
#pragma once

#include <array>
#include <cstdint>

namespace palvix {

// Encoded 0..1 to linear 0..1 and back, the exact piecewise curve (not a 2.2 power).
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);

// An 8-bit channel in linear light: SrgbToLinear(channel / 255.0), from a table.
double ByteToLinear(std::uint8_t channel);

// The 8-bit channel nearest to `linear` once encoded, with halves rounded up; below 0 (and NaN)
// gives 0, above 1 gives 255.
std::uint8_t LinearToByte(double linear);

// LinearToByte as tables, inline for loops over whole pictures. It compares with the 255
// midpoints between bytes, so it is exact and needs no power.
class TLinearToByte {
public:
  static const TLinearToByte& Instance();

  std::uint8_t operator()(double linear) const {
    if (!(linear > 0.0))
      return 0;
    if (linear >= 1.0)
      return 255;
    // Scaling by a power of two is exact, so the bucket starts at or below `linear`; a bucket
    // holds at most one midpoint, so one comparison finishes the rounding.
    const std::uint8_t start = start_[static_cast<unsigned>(linear * Buckets)];
    return static_cast<std::uint8_t>(start + (linear >= midpoint_[start] ? 1 : 0));
  }

private:
  TLinearToByte();

  // Narrower than the smallest gap between midpoints, 1 / (255 · 12.92) at the dark end.
  static constexpr int Buckets = 4096;
  // midpoint_[k]: the linear value halfway, once encoded, between bytes k and k + 1; the last
  // is infinity, so 255 never steps on.
  std::array<double, 256> midpoint_;
  // start_[i]: the byte of linear value i / Buckets.
  std::array<std::uint8_t, Buckets> start_;
};

} // namespace palvix
