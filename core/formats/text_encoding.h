// Text palettes saved as UTF-16 or UTF-32 (Windows' Notepad and PowerShell write them so), read
// as the UTF-8 every text reader takes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace palvix {

// The text as UTF-8, when the bytes begin with a UTF-32 or UTF-16 byte order mark (either byte
// order) and the rest decodes cleanly; nothing otherwise, including for binary files that merely
// begin with such bytes.
std::optional<std::string> Utf8FromUnicodeText(std::span<const std::uint8_t> bytes);

} // namespace palvix
