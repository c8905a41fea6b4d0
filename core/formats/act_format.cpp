#include "core/formats/act_format.h"

#include <string>

#include "core/formats/palette_format_error.h"

namespace palvix {

TPaletteEntries ReadActPalette(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != ActTableSize && bytes.size() != ActWithCountSize)
    throw EPaletteFormatError(
        "Таблица цветов ACT занимает 768 или 772 байта, а этот файл — " +
        CountText(static_cast<long long>(bytes.size()), "байт", "байта", "байт"));
  std::size_t count = PaletteSize;
  if (bytes.size() == ActWithCountSize) {
    count = static_cast<std::size_t>(bytes[768]) << 8 | bytes[769];
    if (count == 0 || count > PaletteSize)
      throw EPaletteFormatError("В таблице ACT указано цветов: " + std::to_string(count) +
                                ", а их бывает от 1 до 256");
  }
  TPaletteEntries entries;
  entries.Colors.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    entries.Colors.push_back({bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]});
  return entries;
}

std::vector<std::uint8_t> WriteActPalette(std::span<const TColorBytes> colors) {
  std::vector<std::uint8_t> out(ActTableSize, 0);
  for (std::size_t i = 0; i < colors.size() && i < PaletteSize; ++i) {
    out[3 * i] = colors[i].R;
    out[3 * i + 1] = colors[i].G;
    out[3 * i + 2] = colors[i].B;
  }
  return out;
}

TContentMatch SniffActPalette(const TFormatContent& content) {
  const std::span<const std::uint8_t> bytes = content.Bytes;
  if (bytes.size() == ActTableSize)
    return TContentMatch::Size;
  if (bytes.size() != ActWithCountSize)
    return TContentMatch::None;
  const int count = bytes[768] << 8 | bytes[769];
  return count >= 1 && count <= PaletteSize ? TContentMatch::Size : TContentMatch::None;
}

} // namespace palvix
