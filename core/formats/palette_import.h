// Bringing a palette in from any file Palvix reads: the file read within a size limit, its type
// told by its content, its colours made into the 256 a palette file holds. The window's
// "Импорт…" and the command-line converter both go through ImportPaletteFile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/palette_format.h"

namespace palvix {

// Palettes are kilobytes; anything longer than this is refused before it is read whole.
inline constexpr std::size_t MaxImportFileSize = 4 * 1024 * 1024;

struct TImportResult {
  TPaletteColors Colors{}; // each the nearest stored colour; black after the file's last
  int Dropped = 0;         // colours past the 256th, left out
  std::string Name;        // the palette's own name, or the file's stem
};

// Read, detect and decode in one. Raises EInOutError for a file that cannot be read (and for a
// damaged Palvix file, as Open does) and EPaletteFormatError for one that is no palette.
TImportResult ImportPaletteFile(const std::filesystem::path& path);

// The same for bytes already read, with the file's extension (lower case, no dot) and stem.
TImportResult ImportPaletteBytes(std::span<const std::uint8_t> bytes, std::string_view extension,
                                 std::string_view stem);

// The import rule: every colour rounded to the nearest stored colour, the first 256 kept.
TImportResult ToImportResult(const TPaletteEntries& entries, std::string_view fileStem);

// The whole file, at most MaxImportFileSize bytes. Raises EInOutError as Open does, and
// EPaletteFormatError for a longer file.
std::vector<std::uint8_t> ReadImportFile(const std::filesystem::path& path);

// The import becomes the opened palette: OpenedPalette and CurrentPalette hold its colours,
// and the raw store holds the bytes Save would write for them, as if that file had been read.
void AcceptImport(const TImportResult& result);

// The warning for a file of more than 256 colours; empty when none were dropped.
std::string DroppedColoursMessage(const TImportResult& result);

} // namespace palvix
