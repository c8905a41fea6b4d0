/*
 * Converts between 16-bit words stored high byte first and palette colours, and tells by length
 * alone whether a file could hold them. Reading gives one entry a pair, so a short file gives
 * fewer than 256, while writing fills all 512 bytes.
 */
#include "core/formats/palvix_format.h"

#include "core/color/palette_codec.h"
#include "core/file/in_out_error.h"

namespace palvix {

TPaletteEntries ReadPalvixPalette(std::span<const std::uint8_t> bytes) {
  // Tested before the parity, so 513 bytes are reported as too long, not as odd.
  if (bytes.size() > PaletteFileSize)
    throw EInOutError(NotAPaletteFileCode);
  // The last, incomplete pair is a read past the end of the file.
  if (bytes.size() % 2 != 0)
    throw EInOutError(ReadBeyondEndCode);
  TPaletteEntries entries;
  entries.Colors.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Bytes F8 00 make the word 0xF800.
    const auto word = static_cast<std::uint16_t>(bytes[i] << 8 | bytes[i + 1]);
    entries.Colors.push_back(ColorToBytes(FieldsToColor(DecodeRgb565(word))));
  }
  return entries;
}

std::array<std::uint8_t, PaletteFileSize> WritePalvixPalette(const TPaletteColors& palette) {
  std::array<std::uint8_t, PaletteFileSize> bytes{};
  for (int i = 0; i < PaletteSize; ++i) {
    const std::uint16_t word = EncodeRgb565(ColorToBytes(palette[i]));
    bytes[2 * i] = static_cast<std::uint8_t>(word >> 8);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(word & 0xFF);
  }
  return bytes;
}

TContentMatch SniffPalvixPalette(const TFormatContent& content) {
  const std::size_t size = content.Bytes.size();
  // An empty file matches as well, 0 being even.
  return size <= PaletteFileSize && size % 2 == 0 ? TContentMatch::Size : TContentMatch::None;
}

} // namespace palvix
