// The marked colours as hex text on the clipboard, and hex text pasted back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/palette/palette_editor.h"

namespace palvix {

// One "#rrggbb" line (lowercase, ending in LF) per marked entry of CurrentPalette, in index order.
std::string FormatHexList(const TSelection& selection);

// Hex tokens as THexTokens reads them; empty text gives no colours. Any other token throws
// std::invalid_argument with the text shown to the user, "Не цвет: «TOKEN»", the token cut to its
// first 20 characters.
std::vector<TColor> ParseHexList(std::string_view text);

} // namespace palvix
