#include "core/color/linear_rgb.h"

#include "core/color/palette_codec.h"
#include "core/color/srgb_transfer.h"

namespace palvix {

TLinearRgb ColorToLinear(TColor colour) {
  const TColorBytes bytes = ColorToBytes(colour);
  return TLinearRgb{ByteToLinear(bytes.R), ByteToLinear(bytes.G), ByteToLinear(bytes.B)};
}

TColor LinearToColor(TLinearRgb linear) {
  return BytesToColor(
      TColorBytes{LinearToByte(linear.R), LinearToByte(linear.G), LinearToByte(linear.B)});
}

} // namespace palvix
