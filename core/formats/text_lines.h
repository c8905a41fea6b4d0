// Lines and fields of the text palette formats, read as loosely as other programs write them.
// Lines are taken one at a time, never collected, so a file of millions of blank lines costs
// no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/color/color_types.h"

namespace palvix {

struct TTextLine {
  int Number; // from 1, as an editor shows it
  std::string_view Text;
};

// The lines of a text, ended by LF, CRLF or CR in any mix; the ending is not part of a line.
// Used as `for (const TTextLine& line : TLines(text))`.
class TLines {
public:
  explicit TLines(std::string_view text) : text_(text) {}

  class iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = TTextLine;
    using difference_type = std::ptrdiff_t;
    using pointer = const TTextLine*;
    using reference = const TTextLine&;

    iterator() = default;
    iterator(std::string_view text, std::size_t start);
    reference operator*() const { return line_; }
    pointer operator->() const { return &line_; }
    iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(const iterator& other) const { return atEnd_ == other.atEnd_; }

  private:
    void Read();
    std::string_view text_;
    std::size_t next_ = 0;
    TTextLine line_{0, {}};
    bool atEnd_ = true;
  };

  iterator begin() const { return iterator(text_, 0); }
  iterator end() const { return iterator(); }

private:
  std::string_view text_;
};

// The file's bytes as text, without a UTF-8 byte order mark.
std::string_view TextOf(std::span<const std::uint8_t> bytes);
// Without spaces and tabs at either end.
std::string_view Trim(std::string_view text);
// The first `count` runs of characters between spaces and tabs (fewer when the text has fewer);
// the rest of the line is not looked at.
std::vector<std::string_view> SplitFields(std::string_view text, std::size_t count);

// A decimal integer with an optional minus sign.
bool IsInteger(std::string_view field);
// One channel, 0..255, from a field of the given line; anything else raises the line's error.
std::uint8_t ParseChannel(std::string_view field, int line);
// Red, green and blue from the first three fields; further fields are not looked at.
TColorBytes ParseRgbFields(std::span<const std::string_view> fields, int line);
// Exactly `digits` hexadecimal digits in either case.
std::optional<std::uint32_t> ParseHex(std::string_view field, std::size_t digits);

} // namespace palvix
