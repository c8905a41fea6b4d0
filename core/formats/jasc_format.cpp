#include "core/formats/jasc_format.h"

#include <charconv>
#include <string>

#include "core/formats/palette_format_error.h"
#include "core/formats/text_lines.h"
#include "core/view/quoted_text.h"

namespace palvix {

namespace {

[[noreturn]] void ThrowCutShort(const std::string& missing) {
  throw EPaletteFormatError("Файл обрывается: " + missing);
}

} // namespace

TPaletteEntries ReadJascPalette(std::span<const std::uint8_t> bytes) {
  // Blank lines count for nothing, but keep their numbers for the messages.
  const TLines all(TextOf(bytes));
  auto line = all.begin();
  const auto nextFilled = [&] {
    while (line != all.end() && Trim(line->Text).empty())
      ++line;
    return line != all.end();
  };
  if (!nextFilled() || Trim(line->Text) != "JASC-PAL")
    ThrowAtLine(line != all.end() ? line->Number : 1, "нет заголовка «JASC-PAL»");
  ++line;
  if (!nextFilled())
    ThrowCutShort("нет строки версии «0100»");
  ++line;
  if (!nextFilled())
    ThrowCutShort("нет строки с числом цветов");
  const std::string_view countText = Trim(line->Text);
  const int countLine = line->Number;
  ++line;
  if (!IsInteger(countText))
    ThrowAtLine(countLine, Quoted(countText) + " — не число цветов");
  if (countText.starts_with('-'))
    ThrowAtLine(countLine, "число цветов " + std::string(countText.substr(0, 24)) + " меньше 0");
  std::size_t count = 0;
  const auto [end, error] =
      std::from_chars(countText.data(), countText.data() + countText.size(), count);
  (void)end;
  if (count == 0 && error == std::errc())
    throw EPaletteFormatError("В файле нет ни одного цвета");
  TPaletteEntries entries;
  while (error == std::errc() && entries.Colors.size() < count && nextFilled()) {
    entries.Colors.push_back(ParseRgbFields(SplitFields(Trim(line->Text), 3), line->Number));
    ++line;
  }
  if (error != std::errc() || entries.Colors.size() < count) {
    // The colour lines there are, counted without keeping them, for the message.
    std::size_t available = entries.Colors.size();
    for (; line != all.end(); ++line)
      available += Trim(line->Text).empty() ? 0 : 1;
    ThrowCutShort("объявлено цветов: " + std::string(countText.substr(0, 24)) +
                  ", а строк с цветами: " + std::to_string(available));
  }
  return entries;
}

std::vector<std::uint8_t> WriteJascPalette(std::span<const TColorBytes> colors) {
  std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(colors.size()) + "\r\n";
  for (const TColorBytes& c : colors)
    text += std::to_string(c.R) + " " + std::to_string(c.G) + " " + std::to_string(c.B) + "\r\n";
  return {text.begin(), text.end()};
}

TContentMatch SniffJascPalette(const TFormatContent& content) {
  return content.Text.starts_with("JASC-PAL") ? TContentMatch::Signature : TContentMatch::None;
}

} // namespace palvix
