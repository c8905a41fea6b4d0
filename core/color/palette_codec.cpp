#include "core/color/palette_codec.h"
#include "core/color/system_colors.h"

namespace palvix {

TRgb565Fields DecodeRgb565(std::uint16_t W) {
  return TRgb565Fields{
      static_cast<std::uint8_t>((W >> 3) & 0x1F),
      static_cast<std::uint8_t>(((W & 7) << 3) | ((W >> 13) & 7)),
      static_cast<std::uint8_t>((W >> 8) & 0x1F),
  };
}

TColor FieldsToColor(TRgb565Fields f) {
  // The low bits stay zero, so stored white reads back as 248, 252, 248.
  return BytesToColor(TColorBytes{
      static_cast<std::uint8_t>(f.R5 << 3),
      static_cast<std::uint8_t>(f.G6 << 2),
      static_cast<std::uint8_t>(f.B5 << 3),
  });
}

TColorBytes ColorToBytes(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return TColorBytes{
      static_cast<std::uint8_t>(rgb & 0xFF),
      static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
      static_cast<std::uint8_t>((rgb >> 16) & 0xFF),
  };
}

TColor BytesToColor(TColorBytes b) {
  return static_cast<TColor>(b.R) | static_cast<TColor>(b.G) << 8 | static_cast<TColor>(b.B) << 16;
}

std::uint16_t EncodeRgb565(TColorBytes b) {
  const unsigned r5 = b.R >> 3;
  const unsigned g6 = b.G >> 2;
  const unsigned b5 = b.B >> 3;
  return static_cast<std::uint16_t>(((g6 & 7) << 13) | (b5 << 8) | (r5 << 3) | (g6 >> 3));
}

} // namespace palvix
