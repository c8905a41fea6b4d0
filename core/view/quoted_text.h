// A piece of text shown inside a message: a file's line, a pasted token, a file's name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace palvix {

// The piece in «», cut to its first `maxCharacters` characters with "…" when it was longer, and
// control characters shown as U+FFFD: a NUL would end the message early, a line break or an
// escape would garble the box and the terminal. UTF-8 is cut between characters.
std::string Quoted(std::string_view piece, std::size_t maxCharacters = 24);

// The first `count` characters of UTF-8 text, cut between characters so the result stays valid
// UTF-8; a byte that starts no valid character counts as one character.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

} // namespace palvix
