// Texts of the editor's message and error boxes.
#pragma once

#include <string>

namespace palvix {

// The error box appends a full stop when the message's last character sorts
// after "." ("File not found" -> "File not found."), and leaves messages such as
// "List index out of bounds (3)" as they are, and those ending in an ellipsis "…",
// which closes the sentence already. UTF-8 in, UTF-8 out.
std::string ErrorBoxText(const std::string& message);

} // namespace palvix
