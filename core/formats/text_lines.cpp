#include "core/formats/text_lines.h"

#include <charconv>
#include <string>

#include "core/formats/palette_format_error.h"
#include "core/view/quoted_text.h"

namespace palvix {

std::string_view TextOf(std::span<const std::uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  return text;
}

TLines::iterator::iterator(std::string_view text, std::size_t start)
    : text_(text), next_(start), atEnd_(false) {
  Read();
}

TLines::iterator& TLines::iterator::operator++() {
  Read();
  return *this;
}

void TLines::iterator::Read() {
  if (next_ >= text_.size()) {
    atEnd_ = true;
    return;
  }
  const std::size_t end = text_.find_first_of("\r\n", next_);
  const std::size_t length = end == std::string_view::npos ? text_.size() - next_ : end - next_;
  line_ = {line_.Number + 1, text_.substr(next_, length)};
  if (end == std::string_view::npos)
    next_ = text_.size();
  else
    next_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> SplitFields(std::string_view text, std::size_t count) {
  std::vector<std::string_view> fields;
  std::size_t start = text.find_first_not_of(" \t");
  while (start != std::string_view::npos && fields.size() < count) {
    const std::size_t end = text.find_first_of(" \t", start);
    fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : text.find_first_not_of(" \t", end);
  }
  return fields;
}

bool IsInteger(std::string_view field) {
  if (field.starts_with('-'))
    field.remove_prefix(1);
  return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
}

std::uint8_t ParseChannel(std::string_view field, int line) {
  if (!IsInteger(field))
    ThrowAtLine(line, Quoted(field) + " — не число");
  if (field.starts_with('-')) {
    // "-0" is zero written oddly, not a value below the range.
    if (field.find_first_not_of("-0") != std::string_view::npos)
      ThrowAtLine(line, "значение " + std::string(field.substr(0, 24)) + " меньше 0");
    return 0;
  }
  unsigned value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || value > 255)
    ThrowAtLine(line, "значение " + std::string(field.substr(0, 24)) + " больше 255");
  return static_cast<std::uint8_t>(value);
}

TColorBytes ParseRgbFields(std::span<const std::string_view> fields, int line) {
  if (fields.size() < 3) {
    // A field that is no number is the likelier mistake, and says more.
    for (const std::string_view field : fields)
      ParseChannel(field, line);
    ThrowAtLine(line, "нужны три значения — красный, зелёный и синий, а их " +
                          std::to_string(fields.size()));
  }
  return TColorBytes{ParseChannel(fields[0], line), ParseChannel(fields[1], line),
                     ParseChannel(fields[2], line)};
}

std::optional<std::uint32_t> ParseHex(std::string_view field, std::size_t digits) {
  if (field.size() != digits ||
      field.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
    return std::nullopt;
  std::uint32_t value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value, 16);
  return value;
}

} // namespace palvix
