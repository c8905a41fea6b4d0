// The sRGB transfer function (IEC 61966-2-1) between encoded channels and linear light.
#pragma once

#include <cstdint>

namespace palvix {

// Encoded 0..1 to linear 0..1 and back, the exact piecewise curve (not a 2.2 power).
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);

// An 8-bit channel in linear light: SrgbToLinear(channel / 255.0), from a table.
double ByteToLinear(std::uint8_t channel);

// The 8-bit channel nearest to `linear` once encoded, with halves rounded up; below 0 (and NaN)
// gives 0, above 1 gives 255. Compares with the 255 midpoints between bytes, so it is exact and
// needs no power per call.
std::uint8_t LinearToByte(double linear);

} // namespace palvix
