// ParseHexList on any text: colours that read back the same, or the one refusal with a message
// that stays short and, for UTF-8 text, valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/palette/palette_tools.h"
#include "fuzz/fuzz_check.h"

namespace {

using palvix::fuzz::Require;

constexpr std::string_view Prefix = "Не цвет: «";
constexpr std::string_view Suffix = "»";
constexpr std::string_view Ellipsis = "…";

bool IsSeparator(char c) { return std::strchr(" \t\n\r\v\f,;", c) != nullptr && c != '\0'; }

std::size_t CountTokens(std::string_view text) {
  std::size_t tokens = 0;
  bool inToken = false;
  for (char c : text) {
    const bool separator = IsSeparator(c);
    tokens += !separator && !inToken ? 1 : 0;
    inToken = !separator;
  }
  return tokens;
}

// Well-formed UTF-8 by the byte patterns alone: a lead byte and its continuation bytes.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || i + length > text.size())
      return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return false;
    }
    i += length;
  }
  return true;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

void CheckColours(std::string_view text, const std::vector<palvix::TColor>& colours) {
  Require(colours.size() == CountTokens(text), "a token was lost or made up");
  palvix::TSelection marked{};
  for (std::size_t i = 0; i < colours.size() && i < palvix::PaletteSize; ++i) {
    Require(colours[i] <= 0xFFFFFF, "a colour beyond 24 bits");
    palvix::CurrentPalette[i] = colours[i];
    marked[i] = true;
  }
  const std::vector<palvix::TColor> again = palvix::ParseHexList(palvix::FormatHexList(marked));
  const std::size_t kept = std::min<std::size_t>(colours.size(), palvix::PaletteSize);
  Require(again == std::vector<palvix::TColor>(colours.begin(), colours.begin() + kept),
          "the colours did not read back from their hex list");
}

void CheckRefusal(std::string_view text, std::string_view message) {
  Require(message.starts_with(Prefix) && message.ends_with(Suffix) &&
              message.size() >= Prefix.size() + Suffix.size(),
          "the message has another form");
  const std::string_view token =
      message.substr(Prefix.size(), message.size() - Prefix.size() - Suffix.size());
  Require(!token.empty(), "an empty token was refused");
  for (char c : token)
    Require(!IsSeparator(c) && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
            "a separator or control character in the token shown");
  if (IsUtf8(text)) {
    Require(IsUtf8(message), "UTF-8 text gave a message that is not UTF-8");
    // A cut token ends in an ellipsis, which says that more followed.
    std::string_view shown = token;
    if (shown.ends_with(Ellipsis))
      shown.remove_suffix(Ellipsis.size());
    Require(CountCharacters(shown) <= 20, "the token shown is longer than 20 characters");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<palvix::TColor> colours;
  try {
    colours = palvix::ParseHexList(text);
  } catch (const std::invalid_argument& error) {
    CheckRefusal(text, error.what());
    return 0;
  }
  CheckColours(text, colours);
  return 0;
}
