/*
 * Translates a key press into a grid command without touching the grid itself. Moves are tried
 * first, with their own rule for modifiers, then the keys that show the value, and last the plain
 * keys; an empty result means the press is not the grid's.
 */
#include "ui/grid/grid_keys.h"

#include <QKeyEvent>

namespace palvix {

namespace {

// Control matters here only for Home and End, which then go to the ends of the grid instead of the
// row; the caller turns away Control with the other moves.
std::optional<TGridMove> MoveOf(int key, bool control) {
  switch (key) {
  case Qt::Key_Left:
    return TGridMove::Left;
  case Qt::Key_Right:
    return TGridMove::Right;
  case Qt::Key_Up:
    return TGridMove::Up;
  case Qt::Key_Down:
    return TGridMove::Down;
  case Qt::Key_Home:
    return control ? TGridMove::First : TGridMove::RowStart;
  case Qt::Key_End:
    return control ? TGridMove::Last : TGridMove::RowEnd;
  case Qt::Key_PageUp:
    return TGridMove::PageUp;
  case Qt::Key_PageDown:
    return TGridMove::PageDown;
  default:
    return std::nullopt;
  }
}

} // namespace

std::optional<TGridKeyCommand> GridKeyCommand(const QKeyEvent& event) {
  using TKind = TGridKeyCommand::TKind;
  // The keypad's keys arrive with their own modifier; they mean what the main keys do.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool control = modifiers & Qt::ControlModifier;
  const int key = event.key();
  if (const auto move = MoveOf(key, control)) {
    // Control only joins Home and End; Alt and Meta belong to the menus and the desktop.
    const Qt::KeyboardModifiers allowed =
        Qt::ShiftModifier |
        ((key == Qt::Key_Home || key == Qt::Key_End) ? Qt::ControlModifier : Qt::NoModifier);
    // Shift+Control+End passes and extends the marks to the last entry, while Control+Left yields
    // nothing.
    if (modifiers & ~allowed)
      return std::nullopt;
    return TGridKeyCommand{TKind::Move, *move, shift};
  }
  if (key == Qt::Key_Menu && !(modifiers & ~Qt::ShiftModifier))
    return TGridKeyCommand{TKind::ShowValue};
  if (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)
    return TGridKeyCommand{TKind::ShowValue};
  // Space and Enter count only when bare, so Control+Space is left to others. Keypad Enter still
  // passes, its keypad modifier having been removed above.
  if (modifiers != Qt::NoModifier)
    return std::nullopt;
  switch (key) {
  case Qt::Key_Space:
    return TGridKeyCommand{TKind::Toggle};
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return TGridKeyCommand{TKind::Recolour};
  default:
    return std::nullopt;
  }
}

} // namespace palvix
