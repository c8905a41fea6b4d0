// The main window's menus and items made from the command table, and their enabled states.
#pragma once

#include <vector>

#include "ui/commands/command_table.h"

class QMainWindow;
class QWidget;

namespace palvix {

class TDialogs;

class TCommandSet {
public:
  // Makes the menus and their items on the window's menu bar, row by row, keeps each item in its
  // member of `owners` and connects it to its handler, run through the error guard. The buttons
  // of the button table must already be made.
  TCommandSet(QMainWindow& window, TCommandOwners owners, TDialogs& dialogs);

  // Every item and button enabled as `state` allows; Отменить and Повторить name their steps.
  void Update(const TCommandState& state);

private:
  struct TItem {
    const TCommandRow* Row;
    QAction* Action;
  };
  struct TButton {
    QWidget* Widget;
    TEnabledWhen EnabledWhen;
  };
  std::vector<TItem> items_;
  std::vector<TButton> buttons_;
};

} // namespace palvix
