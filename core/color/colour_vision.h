// How a palette looks to people with a colour vision deficiency: a view, never a change.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/color/color_types.h"
#include "core/color/srgb_transfer.h"

namespace palvix {

enum class TColourVision { Normal, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

// Protanopia, deuteranopia and tritanopia: the matrices of Machado, Oliveira and Fernandes
// (2009) at severity 1.0; achromatopsia: the Rec. 709 luminance as grey. All work on linear
// sRGB, clamp to [0, 1] and round to 8 bits, not to stored colours. Normal returns `colour`.
TColor SimulateColourVision(TColor colour, TColourVision view);

// One view made ready for whole pictures: built once, then applied to every pixel of a redraw.
class TColourVisionFilter {
public:
  explicit TColourVisionFilter(TColourVision view);

  TColourVision View() const { return view_; }

  // The same as SimulateColourVision(colour, View()).
  TColor Apply(TColor colour) const;

  // 0xAARRGGBB pixels from `from` into `to`, as many as both hold; `to` may be `from` itself.
  // Alpha is kept and each pixel comes out exactly as Apply gives it. Give it a whole picture
  // rather than line by line: each call starts its cache of colours afresh.
  void ApplyToArgb(std::span<const std::uint32_t> from, std::span<std::uint32_t> to) const;

private:
  using TColumn = std::array<double, 3>;

  // 0x00RRGGBB in and out.
  std::uint32_t ApplyToRgb(std::uint32_t rgb) const;

  TColourVision view_;
  // A pointer rather than a reference, so that a filter can be assigned another view.
  const TLinearToByte* toByte_;
  // Each channel's byte in linear light times that channel's matrix column: a pixel is then
  // three lookups and two sums per output channel, with no power.
  std::array<TColumn, 256> red_;
  std::array<TColumn, 256> green_;
  std::array<TColumn, 256> blue_;
};

} // namespace palvix
