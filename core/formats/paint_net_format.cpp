#include "core/formats/paint_net_format.h"

#include "core/formats/palette_format_error.h"
#include "core/formats/text_lines.h"
#include "core/view/quoted_text.h"

namespace palvix {

TPaletteEntries ReadPaintNetPalette(std::span<const std::uint8_t> bytes) {
  TPaletteEntries entries;
  for (const TTextLine& line : TLines(TextOf(bytes))) {
    const std::string_view text = Trim(line.Text.substr(0, line.Text.find(';')));
    if (text.empty())
      continue;
    const std::optional<std::uint32_t> value = ParseHex(text, 8);
    if (!value)
      ThrowAtLine(line.Number, Quoted(text) + " — не цвет вида AARRGGBB");
    entries.Colors.push_back({static_cast<std::uint8_t>(*value >> 16 & 0xFF),
                              static_cast<std::uint8_t>(*value >> 8 & 0xFF),
                              static_cast<std::uint8_t>(*value & 0xFF)});
  }
  if (entries.Colors.empty())
    throw EPaletteFormatError("В файле нет ни одного цвета");
  return entries;
}

TContentMatch SniffPaintNetPalette(const TFormatContent& content) {
  if (!content.IsText)
    return TContentMatch::None;
  for (const TTextLine& line : TLines(content.Text)) {
    const std::string_view first = Trim(line.Text);
    if (first.empty())
      continue;
    return first.starts_with(';') || ParseHex(first, 8) ? TContentMatch::Content
                                                        : TContentMatch::None;
  }
  return TContentMatch::None;
}

} // namespace palvix
