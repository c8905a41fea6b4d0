#include "core/formats/hex_tokens.h"

namespace palvix {

namespace {

bool IsSeparator(char c) {
  switch (c) {
  case ' ':
  case '\t':
  case '\n':
  case '\r':
  case '\v':
  case '\f':
  case ',':
  case ';':
    return true;
  default:
    return false;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

THexTokens::iterator::iterator(std::string_view text, std::size_t start)
    : text_(text), next_(start), atEnd_(false) {
  Read();
}

THexTokens::iterator& THexTokens::iterator::operator++() {
  Read();
  return *this;
}

void THexTokens::iterator::Read() {
  while (next_ < text_.size() && IsSeparator(text_[next_])) {
    // CRLF is one line end, as is a lone CR or LF.
    if (text_[next_] == '\n' ||
        (text_[next_] == '\r' && (next_ + 1 == text_.size() || text_[next_ + 1] != '\n')))
      ++line_;
    ++next_;
  }
  if (next_ >= text_.size()) {
    atEnd_ = true;
    return;
  }
  std::size_t end = next_;
  while (end < text_.size() && !IsSeparator(text_[end]))
    ++end;
  token_ = {text_.substr(next_, end - next_), line_};
  next_ = end;
}

std::optional<TColorBytes> ParseHexColour(std::string_view token) {
  if (token.starts_with('#'))
    token.remove_prefix(1);
  if (token.size() != 6)
    return std::nullopt;
  std::uint32_t rrggbb = 0;
  for (const char c : token) {
    const int digit = HexDigit(c);
    if (digit < 0)
      return std::nullopt;
    rrggbb = rrggbb << 4 | static_cast<std::uint32_t>(digit);
  }
  return TColorBytes{static_cast<std::uint8_t>(rrggbb >> 16),
                     static_cast<std::uint8_t>(rrggbb >> 8 & 0xFF),
                     static_cast<std::uint8_t>(rrggbb & 0xFF)};
}

} // namespace palvix
