// The main window's menus and menu items, as the command table makes them, and the handlers of
// its items. The window implements the handlers; the table names them here, so that it needs
// nothing of the window itself.
#pragma once

class QAction;
class QMenu;

namespace palvix {

class TWindowCommands {
public:
  virtual ~TWindowCommands() = default;

  // Menus and items, in the order of the form's design; each kept here by its row.
  QMenu* N1 = nullptr; // Файл
  QAction* N2 = nullptr;
  QAction* N3 = nullptr;
  QMenu* N4 = nullptr; // Правка
  QAction* N6 = nullptr;
  QMenu* N5 = nullptr; // Вид
  QAction* N7 = nullptr;
  QMenu* N8 = nullptr; // О программе
  QAction* N9 = nullptr;
  // Added to the design: Правка › Отменить and Повторить, Файл › Выход.
  QAction* UndoAction = nullptr;
  QAction* RedoAction = nullptr;
  QAction* ExitAction = nullptr;
  QAction* PreviewAction = nullptr;
  QAction* ImportAction = nullptr;
  QAction* ExportAction = nullptr;

  // Handlers. They may throw; the table's connections run them through the error guard.
  virtual void N2Click() = 0; // Файл › Открыть
  virtual void N3Click() = 0; // Файл › Сохранить
  virtual void N6Click() = 0; // Правка › Отменить все
  virtual void N7Click() = 0; // Вид › Путь к файлу (Имя файла while the path is shown)
  virtual void N9Click() = 0;            // О программе › Версия
  virtual void UndoActionClick() = 0;    // Правка › Отменить
  virtual void RedoActionClick() = 0;    // Правка › Повторить
  virtual void ExitActionClick() = 0;    // Файл › Выход
  virtual void PreviewActionClick() = 0; // Вид › Просмотр изображения…
  virtual void ImportActionClick() = 0;  // Файл › Импорт…
  virtual void ExportActionClick() = 0;  // Файл › Экспорт…
};

} // namespace palvix
