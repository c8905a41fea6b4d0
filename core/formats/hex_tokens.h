// Colours written as hex text, the form people copy between palette tools and text editors:
// "#RRGGBB" or "RRGGBB" in either case, separated by white space, commas or semicolons. The
// clipboard's colours and Lospec's .hex files are both read through it.
#pragma once

#include <optional>
#include <string_view>

#include "core/color/color_types.h"

namespace palvix {

struct THexToken {
  std::string_view Text;
  int Line; // from 1
};

// The tokens of a text, one at a time: `for (const THexToken& token : THexTokens(text))`.
class THexTokens {
public:
  explicit THexTokens(std::string_view text) : text_(text) {}

  class iterator {
  public:
    iterator() = default;
    iterator(std::string_view text, std::size_t start);
    const THexToken& operator*() const { return token_; }
    const THexToken* operator->() const { return &token_; }
    iterator& operator++();
    bool operator==(const iterator& other) const { return atEnd_ == other.atEnd_; }

  private:
    void Read();
    std::string_view text_;
    std::size_t next_ = 0;
    int line_ = 1;
    THexToken token_{{}, 0};
    bool atEnd_ = true;
  };

  iterator begin() const { return iterator(text_, 0); }
  iterator end() const { return iterator(); }

private:
  std::string_view text_;
};

// The colour a token writes, or nothing when it is no "#RRGGBB"/"RRGGBB".
std::optional<TColorBytes> ParseHexColour(std::string_view token);

} // namespace palvix
