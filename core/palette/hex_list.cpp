#include "core/palette/hex_list.h"

#include <stdexcept>

#include "core/color/palette_codec.h"
#include "core/formats/hex_tokens.h"
#include "core/view/quoted_text.h"

namespace palvix {

namespace {

constexpr std::size_t ShownTokenLength = 20;

} // namespace

std::string FormatHexList(const TSelection& selection) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < PaletteSize; ++i) {
    if (!selection[i])
      continue;
    const TColorBytes bytes = ColorToBytes(CurrentPalette[i]);
    text += '#';
    for (std::uint8_t channel : {bytes.R, bytes.G, bytes.B}) {
      text += Digits[channel >> 4];
      text += Digits[channel & 0xF];
    }
    text += '\n';
  }
  return text;
}

std::vector<TColor> ParseHexList(std::string_view text) {
  std::vector<TColor> colours;
  for (const THexToken& token : THexTokens(text)) {
    const std::optional<TColorBytes> colour = ParseHexColour(token.Text);
    if (!colour)
      throw std::invalid_argument("Не цвет: " + Quoted(token.Text, ShownTokenLength));
    colours.push_back(BytesToColor(*colour));
  }
  return colours;
}

} // namespace palvix
