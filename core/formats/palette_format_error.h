// The error a file that is no palette, or a damaged one, raises: a Russian text for the user
// that says what is wrong and, for text formats, on which line.
#pragma once

#include <stdexcept>
#include <string>

namespace palvix {

class EPaletteFormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "Строка 5: <text>"; lines count from 1.
[[noreturn]] void ThrowAtLine(int line, const std::string& text);

// A count with its noun in the right form: CountText(3, "цвет", "цвета", "цветов") is "3 цвета".
std::string CountText(long long count, const char* one, const char* few, const char* many);

} // namespace palvix
