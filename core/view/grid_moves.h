// Moving the current entry of the 32 x 8 swatch grid by keys, as an item view moves its
// current item.
#pragma once

namespace palvix {

enum class TGridMove {
  Left,     // the entry before, across rows in the order 0 ... 255
  Right,    // the entry after
  Up,       // the entry a row above, in the same column
  Down,     // a row below
  RowStart, // the first entry of the row
  RowEnd,   // the last entry of the row
  First,    // entry 0
  Last,     // entry 255
  PageUp,   // eight rows up: the same column in the first row
  PageDown, // eight rows down: the same column in the last row
};

// The entry a move from `from` (0 ... 255) reaches; a move past the grid's edge stops there.
int MovedEntry(int from, TGridMove move);

} // namespace palvix
