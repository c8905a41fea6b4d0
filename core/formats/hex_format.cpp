#include "core/formats/hex_format.h"

#include <cstdio>
#include <string>

#include "core/formats/hex_tokens.h"
#include "core/formats/palette_format_error.h"
#include "core/formats/text_lines.h"
#include "core/view/quoted_text.h"

namespace palvix {

TPaletteEntries ReadHexPalette(std::span<const std::uint8_t> bytes) {
  TPaletteEntries entries;
  for (const THexToken& token : THexTokens(TextOf(bytes))) {
    const std::optional<TColorBytes> colour = ParseHexColour(token.Text);
    if (!colour)
      ThrowAtLine(token.Line, Quoted(token.Text) + " — не цвет вида RRGGBB");
    entries.Colors.push_back(*colour);
  }
  if (entries.Colors.empty())
    throw EPaletteFormatError("В файле нет ни одного цвета");
  return entries;
}

std::vector<std::uint8_t> WriteHexPalette(std::span<const TColorBytes> colors) {
  std::string text;
  for (const TColorBytes& c : colors) {
    char line[8];
    std::snprintf(line, sizeof line, "%02x%02x%02x\n", c.R, c.G, c.B);
    text += line;
  }
  return {text.begin(), text.end()};
}

TContentMatch SniffHexPalette(const TFormatContent& content) {
  if (!content.IsText)
    return TContentMatch::None;
  const THexTokens tokens(content.Text);
  const auto first = tokens.begin();
  return first != tokens.end() && ParseHexColour(first->Text) ? TContentMatch::Content
                                                              : TContentMatch::None;
}

} // namespace palvix
