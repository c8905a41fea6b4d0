#include "core/color/srgb_transfer.h"

#include <cmath>
#include <limits>

namespace palvix {

namespace {

std::array<double, 256> MakeLinearTable() {
  std::array<double, 256> table{};
  for (int i = 0; i < 256; ++i)
    table[i] = SrgbToLinear(i / 255.0);
  return table;
}

} // namespace

double SrgbToLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

double ByteToLinear(std::uint8_t channel) {
  static const std::array<double, 256> table = MakeLinearTable();
  return table[channel];
}

std::uint8_t LinearToByte(double linear) { return TLinearToByte::Instance()(linear); }

const TLinearToByte& TLinearToByte::Instance() {
  static const TLinearToByte instance;
  return instance;
}

TLinearToByte::TLinearToByte() {
  for (int k = 0; k < 255; ++k)
    midpoint_[k] = SrgbToLinear((k + 0.5) / 255.0);
  midpoint_[255] = std::numeric_limits<double>::infinity();
  int byte = 0;
  for (int i = 0; i < Buckets; ++i) {
    const double lower = static_cast<double>(i) / Buckets;
    while (lower >= midpoint_[byte])
      ++byte;
    start_[i] = static_cast<std::uint8_t>(byte);
  }
}

} // namespace palvix
