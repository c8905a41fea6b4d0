// The texts that label a palette entry: its list label, its stored value and its swatch.
#pragma once

#include <string>

#include "core/color/color_types.h"

namespace palvix {

// "№5; 248 0 0"
std::string EntryLabel(int index, TColor colour);
// "№7,HEX значение в файле: 00F8"
std::string StoredValueMessage(int index, TColor colour);
// "№12: 248, 0, 0": the swatch of an entry as a screen reader names it.
std::string SwatchName(int index, TColor colour);
// "№12: 248, 0, 0 — F800": the swatch's tooltip, with the entry's 16-bit RGB565 value (the
// right-click message gives the same value as its two bytes in file order, 00F8).
std::string SwatchToolTip(int index, TColor colour);

} // namespace palvix
