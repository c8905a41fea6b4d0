// Geometry of the 32 x 8 swatch grid.
#pragma once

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

} // namespace palvix
