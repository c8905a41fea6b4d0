// Which type a file is, told by its content through the format table; its extension only decides
// between types the content allows alike.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/formats/palette_format.h"

namespace palvix {

// Signatures first (RIFF "PAL ", "GIMP Palette", "JASC-PAL", PNG, BMP), then the first colour
// line of a text (RRGGBB or AARRGGBB), then what the length allows (a 768- or 772-byte colour
// table, a Palvix file of up to 512 bytes). A file is taken for one of those bare tables by its
// length only when it is not text and its extension names that table, another bare table or no
// type at all: a file named as a text format or a picture never is.
// `extension` (lower case, no dot) picks among several candidates, and names the reader that
// explains what is wrong with a file that fits no type. Raises EPaletteFormatError for an empty
// file and for one that fits none.
const TPaletteFileType& DetectFileType(std::span<const std::uint8_t> bytes,
                                       std::string_view extension);

// Text as people and programs write it: no control characters but tabs and line ends.
bool IsPlainText(std::span<const std::uint8_t> bytes);

} // namespace palvix
