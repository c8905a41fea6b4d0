#include "core/color/srgb_transfer.h"

#include <array>
#include <cmath>

namespace palvix {

namespace {

struct TTransferTables {
  std::array<double, 256> Linear;
  // Midpoint[k]: the linear value halfway, once encoded, between bytes k and k + 1.
  std::array<double, 255> Midpoint;
  // Start[i]: the byte of linear value i / Buckets. A bucket is narrower than the smallest gap
  // between midpoints, so a lookup steps on at most once.
  static constexpr int Buckets = 4096;
  std::array<std::uint8_t, Buckets + 1> Start;
};

std::uint8_t CountMidpointsUpTo(const TTransferTables& t, std::uint8_t from, double linear) {
  unsigned byte = from;
  while (byte < 255 && linear >= t.Midpoint[byte])
    ++byte;
  return static_cast<std::uint8_t>(byte);
}

TTransferTables MakeTables() {
  TTransferTables t{};
  for (int i = 0; i < 256; ++i)
    t.Linear[i] = SrgbToLinear(i / 255.0);
  for (int k = 0; k < 255; ++k)
    t.Midpoint[k] = SrgbToLinear((k + 0.5) / 255.0);
  for (int i = 0; i <= TTransferTables::Buckets; ++i)
    t.Start[i] = CountMidpointsUpTo(t, 0, static_cast<double>(i) / TTransferTables::Buckets);
  return t;
}

const TTransferTables& Tables() {
  static const TTransferTables tables = MakeTables();
  return tables;
}

} // namespace

double SrgbToLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

double ByteToLinear(std::uint8_t channel) { return Tables().Linear[channel]; }

std::uint8_t LinearToByte(double linear) {
  if (!(linear > 0.0))
    return 0;
  if (linear >= 1.0)
    return 255;
  const TTransferTables& t = Tables();
  // Scaling by a power of two is exact, so the bucket's start never lies above `linear`.
  const int bucket = static_cast<int>(linear * TTransferTables::Buckets);
  return CountMidpointsUpTo(t, t.Start[bucket], linear);
}

} // namespace palvix
