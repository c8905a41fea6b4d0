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
std::string StoredHex(TColor colour) { return FourHexDigits(EncodeRgb565(ColorToBytes(colour))); }

// The entry's 16-bit RGB565 value, red in the top bits (F800 for pure red): the number
// people working with displays read and write, so the tooltip gives it rather than the bytes.
std::string Rgb565ValueHex(TColor colour) {
  const unsigned word = EncodeRgb565(ColorToBytes(colour));
  return FourHexDigits((word >> 8) | (word << 8));
}

// U+00A0, so that a number is never broken across lines.
constexpr const char* NoBreakSpace = "\xC2\xA0";

std::string GroupedDigits(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      grouped += NoBreakSpace;
    grouped += digits[i];
  }
  return grouped;
}

// One, a few or many, as Russian nouns agree with a number: 1, 21 пиксель; 2, 34 пикселя;
// 5, 11, 12 пикселей.
const char* PixelNoun(std::uint64_t count) {
  const std::uint64_t lastTwo = count % 100;
  const std::uint64_t last = count % 10;
  if (last == 1 && lastTwo != 11)
    return "пиксель";
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
    return "пикселя";
  return "пикселей";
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

std::string PixelCountText(std::uint64_t pixels) {
  return GroupedDigits(pixels) + NoBreakSpace + PixelNoun(pixels);
}

std::string SwatchToolTip(int index, TColor colour, std::uint64_t pixelsUsing) {
  return SwatchToolTip(index, colour) + "\nВ открытых изображениях: " + PixelCountText(pixelsUsing);
}

} // namespace palvix
