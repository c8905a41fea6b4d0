#include "core/file/palette_file.h"

#include "core/color/palette_codec.h"
#include "core/file/file_access.h"
#include "core/formats/palvix_format.h"

namespace palvix {

std::array<std::uint8_t, PaletteSize> RawFirst{};
std::array<std::uint8_t, PaletteSize> RawSecond{};

TPaletteColors ReadPaletteFile(const std::filesystem::path& path) {
  // One byte more than a palette tells a longer file apart without reading the rest of it.
  std::array<std::uint8_t, PaletteFileSize + 1> bytes{};
  const std::size_t length = file_access::ReadFileStart(path, bytes);
  // The same reader as import's, so a damaged file gets the same message everywhere.
  const TPaletteEntries entries = ReadPalvixPalette(std::span(bytes).first(length));
  // Entries past the end of a short file come from the zeroed buffer: black, never the
  // previous file's colours.
  TPaletteColors colors{};
  for (int i = 0; i < PaletteSize; ++i) {
    RawFirst[i] = bytes[2 * i];
    RawSecond[i] = bytes[2 * i + 1];
    if (static_cast<std::size_t>(i) < entries.Colors.size())
      colors[i] = BytesToColor(entries.Colors[i]);
  }
  return colors;
}

void WritePaletteFile(const std::filesystem::path& path, const TPaletteColors& palette) {
  file_access::WriteFileContents(path, WritePalvixPalette(palette));
}

} // namespace palvix
