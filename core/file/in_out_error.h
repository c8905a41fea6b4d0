// The input/output error of the file layer: its codes, its texts and the exception.
#pragma once

#include <stdexcept>
#include <string>

namespace palvix {

// Error codes beyond the operating system's, as the file runtime numbers them.
inline constexpr int ReadBeyondEndCode = 100;
inline constexpr int DiskFullCode = 101;
// A file longer than 512 bytes: some other program's palette, not ours.
inline constexpr int NotAPaletteFileCode = 1000;

// The text shown for an input/output error code: "File not found", "I/O error 40", ...
std::string InOutErrorText(int code);

// The same in Russian, for the command line, whose other messages are Russian too: "файл не
// найден", "ошибка ввода-вывода 40", ... The window keeps the runtime's texts above.
std::string InOutErrorTextInRussian(int code);

class EInOutError : public std::runtime_error {
public:
  explicit EInOutError(int code) : std::runtime_error(InOutErrorText(code)), ErrorCode(code) {}
  // A system error without a code of its own, shown by its number even where that number is
  // also one of the codes above (EIO is 5, ENETUNREACH 101 on Linux).
  EInOutError(int code, const std::string& text) : std::runtime_error(text), ErrorCode(code) {}
  int ErrorCode;
};

// What Open says of a file it cannot read: the error's text, and for a file longer than a palette
// also where other programs' palettes open. Import and the converter read the same files with the
// same reader and say the text alone: there that pointer would lead nowhere.
std::string OpenErrorText(const EInOutError& error);

} // namespace palvix
