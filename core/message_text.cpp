#include "core/message_text.h"

#include "core/palette_codec.h"

namespace palvix {

std::string InOutErrorText(int code) {
  switch (code) {
  case 2:
    return "File not found";
  case 3:
    return "Invalid filename";
  case 4:
    return "Too many open files";
  case 5:
    return "File access denied";
  case ReadBeyondEndCode:
    return "Read beyond end of file";
  case DiskFullCode:
    return "Disk full";
  case InvalidNumericInputCode:
    return "Invalid numeric input";
  case NotAPaletteFileCode:
    return "Это не файл палитры: длина больше 512 байт";
  default:
    return "I/O error " + std::to_string(code);
  }
}

std::string ErrorBoxText(const std::string& message) {
  // A UTF-8 character beyond ASCII ends in a byte >= 0x80, which sorts after "." too.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}

} // namespace palvix
