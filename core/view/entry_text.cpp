#include "core/view/entry_text.h"

#include <cstdio>

#include "core/color/palette_codec.h"

namespace palvix {

namespace {

constexpr const char* NumeroSign = "№";

// The entry's two stored bytes as four upper-case hex digits.
std::string StoredHex(TColor colour) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(EncodeRgb565(ColorToBytes(colour))));
  return hex;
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
  return SwatchName(index, colour) + " — " + StoredHex(colour);
}

} // namespace palvix
