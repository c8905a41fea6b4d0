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
// "№12: 248, 0, 0 — 00F8": the swatch's tooltip, with the stored value as the right-click
// message gives it.
std::string SwatchToolTip(int index, TColor colour);

} // namespace palvix
