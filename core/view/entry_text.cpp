#include "core/view/entry_text.h"

#include <cstdio>

#include "core/color/palette_codec.h"

namespace palvix {

namespace {

constexpr const char* NumeroSign = "№";

std::string FourHexDigits(unsigned value) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "%04X", value & 0xFFFFu);
  return hex;
}

// The entry's two stored bytes in file order, first byte first: what the right click shows.
std::string StoredHex(TColor colour) {
  return FourHexDigits(EncodeRgb565(ColorToBytes(colour)));
}

// The entry's 16-bit RGB565 value, red in the top bits (F800 for pure red): the number
// people working with displays read and write, so the tooltip gives it rather than the bytes.
std::string Rgb565ValueHex(TColor colour) {
  const unsigned word = EncodeRgb565(ColorToBytes(colour));
  return FourHexDigits((word >> 8) | (word << 8));
}

} // namespace

std::string EntryLabel(int index, TColor colour) {
  const TColorBytes b = ColorToBytes(colour);
  return NumeroSign + std::to_string(index) + "; " + std::to_string(b.R) + " " +
         std::to_string(b.G) + " " + std::to_string(b.B);
}

std::string StoredValueMessage(int index, TColor colour) {
  return NumeroSign + std::to_string(index) + ",HEX значение в файле: " + StoredHex(colour);
}

std::string SwatchName(int index, TColor colour) {
  const TColorBytes b = ColorToBytes(colour);
  return NumeroSign + std::to_string(index) + ": " + std::to_string(b.R) + ", " +
         std::to_string(b.G) + ", " + std::to_string(b.B);
}

std::string SwatchToolTip(int index, TColor colour) {
  return SwatchName(index, colour) + " — " + Rgb565ValueHex(colour);
}

} // namespace palvix
