#include "core/file/in_out_error.h"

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
  case NotAPaletteFileCode:
    // Such a file is most often another program's palette, which Open does not read.
    return "Это не файл палитры: длина больше 512 байт. Палитры других программ открывает "
           "Файл › Импорт…";
  default:
    return "I/O error " + std::to_string(code);
  }
}

} // namespace palvix
