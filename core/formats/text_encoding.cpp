#include "core/formats/text_encoding.h"

#include <algorithm>
#include <initializer_list>

namespace palvix {

namespace {

enum class TUnit { Utf16Le, Utf16Be, Utf32Le, Utf32Be };

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::uint32_t UnitAt(std::span<const std::uint8_t> b, std::size_t at, TUnit unit) {
  switch (unit) {
  case TUnit::Utf16Le:
    return b[at] | b[at + 1] << 8;
  case TUnit::Utf16Be:
    return b[at] << 8 | b[at + 1];
  case TUnit::Utf32Le:
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  case TUnit::Utf32Be:
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
  }
  return 0;
}

bool IsSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

} // namespace

std::optional<std::string> Utf8FromUnicodeText(std::span<const std::uint8_t> bytes) {
  const auto startsWith = [&](std::initializer_list<std::uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
  };
  // UTF-32LE's mark begins with UTF-16LE's, so it is asked first.
  TUnit unit;
  if (startsWith({0xFF, 0xFE, 0x00, 0x00}))
    unit = TUnit::Utf32Le;
  else if (startsWith({0x00, 0x00, 0xFE, 0xFF}))
    unit = TUnit::Utf32Be;
  else if (startsWith({0xFF, 0xFE}))
    unit = TUnit::Utf16Le;
  else if (startsWith({0xFE, 0xFF}))
    unit = TUnit::Utf16Be;
  else
    return std::nullopt;
  const bool wide = unit == TUnit::Utf32Le || unit == TUnit::Utf32Be;
  const std::size_t size = wide ? 4 : 2;
  if (bytes.size() % size != 0)
    return std::nullopt;

  std::string text;
  text.reserve(bytes.size() / size);
  for (std::size_t at = size; at < bytes.size(); at += size) {
    std::uint32_t c = UnitAt(bytes, at, unit);
    if (!wide && c >= 0xD800 && c <= 0xDBFF) {
      // A pair of surrogates makes one character beyond the first 65,536.
      if (at + 2 >= bytes.size())
        return std::nullopt;
      const std::uint32_t low = UnitAt(bytes, at + 2, unit);
      if (low < 0xDC00 || low > 0xDFFF)
        return std::nullopt;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    } else if (IsSurrogate(c) || c > 0x10FFFF) {
      return std::nullopt;
    }
    // No NUL: a text palette never holds one, and it would end a message early.
    if (c == 0)
      return std::nullopt;
    AppendUtf8(text, static_cast<char32_t>(c));
  }
  return text;
}

} // namespace palvix
