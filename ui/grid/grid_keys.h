// The keys of the swatch grid, as an item view takes them: what each key asks the grid to do.
#pragma once

#include <optional>

#include "core/view/grid_moves.h"

class QKeyEvent;

namespace palvix {

struct TGridKeyCommand {
  enum class TKind {
    Move,      // the current entry moves
    Toggle,    // Space: the current entry's mark, as a click
    Recolour,  // Enter: the current entry's colour, as a double click
    ShowValue, // the menu key or Shift+F10: the stored value, as a right click
  };
  TKind Kind = TKind::Move;
  TGridMove Move = TGridMove::Right;
  // With Shift, a move marks the entries it passes over.
  bool Extend = false;
  friend bool operator==(const TGridKeyCommand&, const TGridKeyCommand&) = default;
};

// The command of a key press; nothing for a key the grid leaves to others (Tab, shortcuts).
std::optional<TGridKeyCommand> GridKeyCommand(const QKeyEvent& event);

} // namespace palvix
