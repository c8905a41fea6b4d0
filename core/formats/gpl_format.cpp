#include "core/formats/gpl_format.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "core/formats/palette_format_error.h"
#include "core/formats/text_lines.h"

namespace palvix {

namespace {

// "Name: Sea", "Columns: 16", "Channels: RGBA": a word, then a colon.
bool IsHeaderLine(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(text[0])))
    return false;
  for (const char c : text.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '_' && c != '-')
      return false;
  return true;
}

} // namespace

TPaletteEntries ReadGplPalette(std::span<const std::uint8_t> bytes) {
  const TLines lines(TextOf(bytes));
  auto line = lines.begin();
  if (line == lines.end() || Trim(line->Text) != "GIMP Palette")
    ThrowAtLine(1, "нет заголовка «GIMP Palette»");
  TPaletteEntries entries;
  for (++line; line != lines.end(); ++line) {
    const std::string_view text = Trim(line->Text);
    if (text.empty() || text.front() == '#')
      continue;
    if (IsHeaderLine(text)) {
      if (text.starts_with("Name:"))
        entries.Name = std::string(Trim(text.substr(5)));
      continue;
    }
    entries.Colors.push_back(ParseRgbFields(SplitFields(text, 3), line->Number));
  }
  if (entries.Colors.empty())
    throw EPaletteFormatError("В файле нет ни одного цвета");
  return entries;
}

std::vector<std::uint8_t> WriteGplPalette(std::span<const TColorBytes> colors,
                                          std::string_view name) {
  std::string text = "GIMP Palette\nName: ";
  // A line break in the name would end the header line early.
  for (const char c : name)
    text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  text += "\nColumns: 16\n#\n";
  for (std::size_t i = 0; i < colors.size(); ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %zu\n", colors[i].R, colors[i].G,
                  colors[i].B, i);
    text += line;
  }
  return {text.begin(), text.end()};
}

TContentMatch SniffGplPalette(const TFormatContent& content) {
  return content.Text.starts_with("GIMP Palette") ? TContentMatch::Signature : TContentMatch::None;
}

} // namespace palvix
