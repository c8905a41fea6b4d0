// The swatch grid as an item view of the window's entries: the keys of its current entry,
// Shift+click, the current entry shared with the list, and the marks screen readers ask for.
// Every command goes through the window's own handlers, as the mouse's do.
#pragma once

#include <QObject>
#include <functional>

#include "ui/grid/grid_keys.h"

namespace palvix {

class TDialogs;
class TForm1;

class TGridCommands : public QObject {
  Q_OBJECT

public:
  // Made once the window's controls and handlers are in place; the window owns it. Puts the
  // grid first in the tab order and gives it the focus.
  TGridCommands(TForm1& form, TDialogs& dialogs);

  // Marks entries `from` to `to` (either order), keeping every other mark.
  void MarkRange(int from, int to);

private:
  void KeyCommand(const TGridKeyCommand& command);
  void AfterClick();
  void ShiftClick();
  // The point of the current entry a keyboard gesture is made at, as a mouse gesture would be.
  void PressAtCurrent(Qt::MouseButton button);
  void FollowList(int row);
  void ShowInList(int entry);
  void Guarded(const std::function<void()>& handler);

  TForm1& form_;
  TDialogs& dialogs_;
};

} // namespace palvix
