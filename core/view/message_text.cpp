#include "core/view/message_text.h"

#include <string_view>

namespace palvix {

std::string ErrorBoxText(const std::string& message) {
  // An ellipsis ends a sentence as a full stop does ("Файл › Импорт…").
  constexpr std::string_view Ellipsis = "…";
  if (message.ends_with(Ellipsis)) {
    return message;
  }
  // A UTF-8 character beyond ASCII ends in a byte >= 0x80, which sorts after "." too.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}

} // namespace palvix
