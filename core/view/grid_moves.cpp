#include "core/view/grid_moves.h"

#include <algorithm>

#include "core/color/color_types.h"
#include "core/view/swatch_grid.h"

namespace palvix {

namespace {

constexpr int PageRows = 8;

// Rows up (negative) or down from `from`, staying in its column.
int RowsAway(int from, int rows) {
  const int row = std::clamp(from / SwatchColumns + rows, 0, SwatchRows - 1);
  return row * SwatchColumns + from % SwatchColumns;
}

} // namespace

int MovedEntry(int from, TGridMove move) {
  from = std::clamp(from, 0, PaletteSize - 1);
  const int rowStart = from - from % SwatchColumns;
  switch (move) {
  case TGridMove::Left:
    return std::max(from - 1, 0);
  case TGridMove::Right:
    return std::min(from + 1, PaletteSize - 1);
  case TGridMove::Up:
    return RowsAway(from, -1);
  case TGridMove::Down:
    return RowsAway(from, 1);
  case TGridMove::RowStart:
    return rowStart;
  case TGridMove::RowEnd:
    return rowStart + SwatchColumns - 1;
  case TGridMove::First:
    return 0;
  case TGridMove::Last:
    return PaletteSize - 1;
  case TGridMove::PageUp:
    return RowsAway(from, -PageRows);
  case TGridMove::PageDown:
    return RowsAway(from, PageRows);
  }
  return from;
}

} // namespace palvix
