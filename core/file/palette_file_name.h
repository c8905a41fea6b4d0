// Which files Save treats as palette files: Open and Save are for ".col" and ".pl" files of at
// most 512 bytes, and Save neither suggests nor silently replaces anything else.
#pragma once

#include <filesystem>

namespace palvix {

// Whether the name ends in ".col" or ".pl", in any case.
bool HasPaletteFileExtension(const std::filesystem::path& path);

// The file Save suggests for a palette shown from `path`: that file when it is named as a palette
// file, otherwise the same name with ".col" in the same folder (an imported "Plasma.gpl" suggests
// "Plasma.col"). Empty for an empty path.
std::filesystem::path SaveSuggestion(const std::filesystem::path& path);

// Whether a regular file is at `path` that is no palette file: not named ".col" or ".pl", or
// longer than 512 bytes or of odd length, which no palette file is. False when nothing is there
// or what is there cannot be looked at; a write there fails with its own error.
bool IsOtherThanPaletteFile(const std::filesystem::path& path);

} // namespace palvix
