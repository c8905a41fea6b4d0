// Geometry of the 32 x 8 swatch grid and the texts that label its entries.
#pragma once

#include <string>

#include "core/palette_codec.h"

namespace palvix {

inline constexpr int SwatchSize = 16;
inline constexpr int SwatchColumns = 32;
inline constexpr int SwatchRows = 8;

// Left and top inclusive, right and bottom exclusive.
struct TRect {
  int Left;
  int Top;
  int Right;
  int Bottom;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  int X;
  int Y;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

TRect CellRect(int index);
// May return 256 or more for points below or right of the grid.
int CellIndexAt(int x, int y);
TPoint SamplePoint(int index);

// "№5; 248 0 0"
std::string EntryLabel(int index, TColor colour);
// "№7,HEX значение в файле: 00F8"
std::string StoredValueMessage(int index, TColor colour);

} // namespace palvix
