#include "core/view/quoted_text.h"

namespace palvix {

namespace {

// The byte length of the UTF-8 character a lead byte starts; 0 for a byte that starts none.
std::size_t CharacterLength(unsigned char lead) {
  if (lead < 0x80)
    return 1;
  if ((lead & 0xE0) == 0xC0)
    return 2;
  if ((lead & 0xF0) == 0xE0)
    return 3;
  if ((lead & 0xF8) == 0xF0)
    return 4;
  return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::string Quoted(std::string_view piece, std::size_t maxCharacters) {
  const std::string_view kept = FirstCharacters(piece, maxCharacters);
  std::string shown = "«";
  for (const char c : kept) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      shown += "\uFFFD";
    else
      shown += c;
  }
  shown += kept.size() < piece.size() ? "…»" : "»";
  return shown;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
    std::size_t length = CharacterLength(static_cast<unsigned char>(text[end]));
    for (std::size_t k = 1; k < length; ++k) {
      if (end + k >= text.size() || !IsContinuation(static_cast<unsigned char>(text[end + k]))) {
        length = 0;
        break;
      }
    }
    end += length == 0 ? 1 : length;
  }
  return text.substr(0, end);
}

} // namespace palvix
