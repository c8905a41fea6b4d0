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
    return "Это не файл палитры: длина больше 512 байт";
  default:
    return "I/O error " + std::to_string(code);
  }
}

std::string OpenErrorText(const EInOutError& error) {
  // Such a file is most often another program's palette, which Open does not read.
  if (error.ErrorCode == NotAPaletteFileCode)
    return std::string(error.what()) + ". Палитры других программ открывает Файл › Импорт…";
  return error.what();
}

std::string InOutErrorTextInRussian(int code) {
  switch (code) {
  case 2:
    return "файл не найден";
  case 3:
    return "недопустимое имя файла";
  case 4:
    return "открыто слишком много файлов";
  case 5:
    return "нет доступа к файлу";
  case ReadBeyondEndCode:
    return "файл обрывается посреди цвета";
  case DiskFullCode:
    return "диск заполнен";
  case NotAPaletteFileCode:
    return "это не файл палитры: длина больше 512 байт";
  default:
    return "ошибка ввода-вывода " + std::to_string(code);
  }
}

} // namespace palvix
