#include "core/color/colour_vision.h"

#include <algorithm>
#include <vector>

#include "core/color/palette_codec.h"
#include "core/color/srgb_transfer.h"

namespace palvix {

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Rows give linear R, G, B out; columns take linear R, G, B in.
TMatrix MatrixOf(TColourVision view) {
  switch (view) {
  case TColourVision::Protanopia:
    return {{{0.152286, 1.052583, -0.204868},
             {0.114503, 0.786281, 0.099216},
             {-0.003882, -0.048116, 1.051998}}};
  case TColourVision::Deuteranopia:
    return {{{0.367322, 0.860646, -0.227968},
             {0.280085, 0.672501, 0.047413},
             {-0.011820, 0.042940, 0.968881}}};
  case TColourVision::Tritanopia:
    return {{{1.255528, -0.076749, -0.178779},
             {-0.078411, 0.930809, 0.147602},
             {0.004733, 0.691367, 0.303900}}};
  case TColourVision::Achromatopsia:
    return {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}};
  case TColourVision::Normal:
    break;
  }
  return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

const TColourVisionFilter& FilterOf(TColourVision view) {
  // One per view, so the single colour and the picture share the same tables and sums.
  static const std::array<TColourVisionFilter, 5> filters{
      TColourVisionFilter(TColourVision::Normal),
      TColourVisionFilter(TColourVision::Protanopia),
      TColourVisionFilter(TColourVision::Deuteranopia),
      TColourVisionFilter(TColourVision::Tritanopia),
      TColourVisionFilter(TColourVision::Achromatopsia),
  };
  return filters.at(static_cast<std::size_t>(view));
}

} // namespace

TColor SimulateColourVision(TColor colour, TColourVision view) {
  return FilterOf(view).Apply(colour);
}

TColourVisionFilter::TColourVisionFilter(TColourVision view)
    : view_(view), toByte_(&TLinearToByte::Instance()) {
  const TMatrix m = MatrixOf(view);
  for (int v = 0; v < 256; ++v) {
    const double linear = ByteToLinear(static_cast<std::uint8_t>(v));
    for (int row = 0; row < 3; ++row) {
      red_[v][row] = m[row][0] * linear;
      green_[v][row] = m[row][1] * linear;
      blue_[v][row] = m[row][2] * linear;
    }
  }
}

std::uint32_t TColourVisionFilter::ApplyToRgb(std::uint32_t rgb) const {
  const TColumn& x = red_[(rgb >> 16) & 0xFF];
  const TColumn& y = green_[(rgb >> 8) & 0xFF];
  const TColumn& z = blue_[rgb & 0xFF];
  // The rounding clamps to [0, 1].
  return static_cast<std::uint32_t>((*toByte_)(x[0] + y[0] + z[0])) << 16 |
         static_cast<std::uint32_t>((*toByte_)(x[1] + y[1] + z[1])) << 8 |
         (*toByte_)(x[2] + y[2] + z[2]);
}

TColor TColourVisionFilter::Apply(TColor colour) const {
  if (view_ == TColourVision::Normal)
    return colour;
  const TColorBytes in = ColorToBytes(colour);
  const std::uint32_t rgb = ApplyToRgb(static_cast<std::uint32_t>(in.R) << 16 |
                                       static_cast<std::uint32_t>(in.G) << 8 | in.B);
  return BytesToColor(TColorBytes{static_cast<std::uint8_t>(rgb >> 16),
                                  static_cast<std::uint8_t>(rgb >> 8),
                                  static_cast<std::uint8_t>(rgb)});
}

void TColourVisionFilter::ApplyToArgb(std::span<const std::uint32_t> from,
                                      std::span<std::uint32_t> to) const {
  const std::size_t count = std::min(from.size(), to.size());
  if (view_ == TColourVision::Normal) {
    if (from.data() != to.data())
      std::copy_n(from.begin(), count, to.begin());
    return;
  }
  // A picture of a palette holds few colours: remembering the last results in a small table
  // (32 KiB, direct-mapped) makes most pixels a lookup. Too short a span would not repay
  // clearing it.
  constexpr unsigned CacheBits = 12;
  if (count < (1u << CacheBits)) {
    for (std::size_t i = 0; i < count; ++i)
      to[i] = (from[i] & 0xFF000000u) | ApplyToRgb(from[i] & 0xFFFFFFu);
    return;
  }
  // An entry holds the colour with a mark bit above it (so zero is empty) and its result.
  std::vector<std::uint64_t> cache(std::size_t{1} << CacheBits, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = from[i];
    const std::uint32_t key = (p & 0xFFFFFFu) | 0x01000000u;
    std::uint64_t& entry = cache[(key * 2654435761u) >> (32 - CacheBits)];
    if (static_cast<std::uint32_t>(entry >> 32) != key)
      entry = static_cast<std::uint64_t>(key) << 32 | ApplyToRgb(p & 0xFFFFFFu);
    to[i] = (p & 0xFF000000u) | static_cast<std::uint32_t>(entry);
  }
}

} // namespace palvix
