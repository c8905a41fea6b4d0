// Palette entries named by number on a command line: "0,16-31,255".
#pragma once

#include <string_view>

#include "core/palette/palette_editor.h"

namespace palvix {

// The entries a list names: numbers 0..255 and ranges FIRST-LAST (FIRST at most LAST), separated
// by commas, spaces allowed around each; an entry may be named more than once. Anything else
// throws std::invalid_argument with the text shown to the user, in Russian, quoting the part that
// is wrong.
TSelection ParseEntryList(std::string_view text);

} // namespace palvix
