/*
 * Raises format errors that name their line and picks the Russian noun form that agrees with a
 * count.
 */
#include "core/formats/palette_format_error.h"

namespace palvix {

void ThrowAtLine(int line, const std::string& text) {
  throw EPaletteFormatError("Строка " + std::to_string(line) + ": " + text);
}

std::string CountText(long long count, const char* one, const char* few, const char* many) {
  const long long n = count < 0 ? -count : count;
  const long long lastTwo = n % 100;
  const long long last = n % 10;
  const char* noun = many;
  // 11 to 14 take `many` whatever their last digit: 12 gives "12 цветов", 22 gives "22 цвета".
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1)
      noun = one;
    else if (last >= 2 && last <= 4)
      noun = few;
  }
  return std::to_string(count) + " " + noun;
}

} // namespace palvix
