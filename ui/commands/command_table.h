// The main window's commands, one row each: where the item sits, what it reads, its keys, its
// handler and when it is enabled. The menus are built from these rows in their order, and every
// enabled state is decided from them, so a new command is one new row.
#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <QString>
#include <span>

class QAction;
class QMenu;

namespace palvix {

class TPaletteFromPictures;
class TPaletteToolActions;
class TWindowCommands;

// What decides whether a command is enabled, gathered after every change of the marks, the
// history, the palette shown or the previews.
struct TCommandState {
  bool PaletteShown = false;
  // Entries marked now.
  int Marks = 0;
  // Entries marked when the last selection refresh counted them. A redraw drops the marks
  // without counting again, so this may be more than Marks.
  int CountedMarks = 0;
  bool CanUndo = false;
  bool CanRedo = false;
  // The names of the steps Отменить and Повторить would walk; empty when there is none.
  QString UndoStep;
  QString RedoStep;
  // Picture previews open.
  int Previews = 0;
};

using TEnabledWhen = bool (*)(const TCommandState&);

// The objects whose members handle the commands and keep their items.
struct TCommandOwners {
  TWindowCommands& Window;
  TPaletteToolActions& Tools;
  TPaletteFromPictures& Pictures;
};

using TCommandRun = void (*)(TCommandOwners&);
using TItemSlot = QAction*& (*)(TCommandOwners&);

// A command's keys: the platform's standard key (all its bindings), or up to two fixed ones.
struct TCommandKeys {
  constexpr TCommandKeys() = default;
  constexpr TCommandKeys(QKeySequence::StandardKey standard) : Standard(standard) {}
  constexpr TCommandKeys(QKeyCombination first, QKeyCombination second = {})
      : First(first), Second(second) {}

  QKeySequence::StandardKey Standard = QKeySequence::UnknownKey;
  QKeyCombination First;
  QKeyCombination Second;
};

struct TCommandRow {
  // The objectName of the menu the item goes in.
  const char* Menu = nullptr;
  // The item's objectName; none for a separator.
  const char* Name = nullptr;
  // The caption, UTF-8.
  const char* Text = "";
  TCommandKeys Keys = {};
  // Shown in the status bar while the item is under the pointer; empty for none.
  const char* StatusTip = "";
  TCommandRun Run = nullptr;
  TEnabledWhen EnabledWhen = nullptr;
  // The caption names this step after Text ("Отменить «Единый цвет»") while there is one.
  const QString TCommandState::*Step = nullptr;
  // The member that keeps the item, for the commands that have one.
  TItemSlot Item = nullptr;
};

// The menus of the menu bar, in its order.
struct TMenuRow {
  const char* Name;
  const char* Title;
  QMenu* TWindowCommands::*Member;
};

// Buttons of the window enabled by the same state as the items; the window makes them.
struct TButtonRow {
  const char* Name;
  TEnabledWhen EnabledWhen;
};

std::span<const TMenuRow> MenuTable();
// Items and separators, menu by menu, in the order the menus show them.
std::span<const TCommandRow> CommandTable();
std::span<const TButtonRow> ButtonTable();

} // namespace palvix
