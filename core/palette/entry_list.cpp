#include "core/palette/entry_list.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/view/quoted_text.h"

namespace palvix {

namespace {

constexpr std::size_t ShownPartLength = 20;

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && space(text.back()))
    text.remove_suffix(1);
  return text;
}

// Digits alone, no sign: "+5" and "0x10" are not entry numbers. A number too long for an int is
// out of range all the same.
std::optional<long> Number(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  if (text.size() > 9)
    return PaletteSize;
  long value = 0;
  for (char c : text)
    value = value * 10 + (c - '0');
  return value;
}

[[noreturn]] void Refuse(const std::string& text) { throw std::invalid_argument(text); }

int Entry(std::string_view text, std::string_view part) {
  const std::optional<long> number = Number(text);
  if (!number)
    Refuse("не номер элемента: " + Quoted(part, ShownPartLength) +
           " (номера 0–255 и диапазоны вида 16-31 через запятую)");
  if (*number >= PaletteSize)
    Refuse("номер " + Quoted(text, ShownPartLength) + " вне палитры: номера от 0 до 255");
  return static_cast<int>(*number);
}

} // namespace

TSelection ParseEntryList(std::string_view text) {
  const std::string_view whole = Trimmed(text);
  if (whole.empty())
    Refuse("список номеров пуст");
  TSelection entries{};
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view part = Trimmed(text.substr(0, comma));
    if (part.empty())
      Refuse("лишняя запятая в списке номеров " + Quoted(whole, ShownPartLength));
    const std::size_t dash = part.find('-');
    const int first = Entry(Trimmed(part.substr(0, dash)), part);
    int last = first;
    if (dash != std::string_view::npos) {
      last = Entry(Trimmed(part.substr(dash + 1)), part);
      if (last < first)
        Refuse("диапазон " + Quoted(part, ShownPartLength) + " идёт от большего номера к меньшему");
    }
    for (int i = first; i <= last; ++i)
      entries[static_cast<std::size_t>(i)] = true;
    if (comma == std::string_view::npos)
      return entries;
    text.remove_prefix(comma + 1);
  }
}

} // namespace palvix
