#include "core/formats/format_detect.h"

#include <algorithm>
#include <vector>

#include "core/formats/palette_format_error.h"
#include "core/formats/text_lines.h"

namespace palvix {

bool IsPlainText(std::span<const std::uint8_t> bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](std::uint8_t b) {
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
  });
}

const TPaletteFileType& DetectFileType(std::span<const std::uint8_t> bytes,
                                       std::string_view extension) {
  if (bytes.empty())
    throw EPaletteFormatError("Файл пуст");
  const TFormatContent content{bytes, IsPlainText(bytes), TextOf(bytes)};
  const std::span<const TPaletteFileType> types = PaletteFileTypes();

  const auto isNamed = [&](const TPaletteFileType& type) { return type.Extension == extension; };
  // A file named as a text or a picture is never read as a bare table; one named as the other
  // table may be, since only its length tells a table.
  const bool namesAnotherKind = std::any_of(types.begin(), types.end(), [&](const auto& type) {
    return isNamed(type) && !type.ToldBySize;
  });
  // A signature wins outright. Otherwise, of the types the content or its length allows, the one
  // the extension names; else the first whose content fits; else the first whose length does.
  const TPaletteFileType* signature = nullptr;
  const TPaletteFileType* named = nullptr;
  const TPaletteFileType* byContent = nullptr;
  const TPaletteFileType* bySize = nullptr;
  for (const TPaletteFileType& type : types) {
    const TContentMatch match = type.Sniff(content);
    // A length that fits proves nothing about text, nor about a file whose name says it is of
    // another kind: such a file is refused by its own type's reader, never read as colours.
    if (match == TContentMatch::Size && (content.IsText || namesAnotherKind) && !isNamed(type))
      continue;
    if (match == TContentMatch::Signature && !signature)
      signature = &type;
    if (match == TContentMatch::Content && !byContent)
      byContent = &type;
    if (match == TContentMatch::Size && !bySize)
      bySize = &type;
    if (match != TContentMatch::None && isNamed(type) && !named)
      named = &type;
  }
  const TPaletteFileType* best = signature   ? signature
                                 : named     ? named
                                 : byContent ? byContent
                                             : bySize;
  if (best)
    return *best;
  // Nothing fits: the reader the name asks for tells what is wrong, line by line for text.
  // Binary content never goes to a text reader, nor text to a binary one, unless it is a
  // Palvix file or a colour table, whose readers say what is wrong with any length.
  for (const TPaletteFileType& type : types)
    if (isNamed(type) && (type.IsText == content.IsText || type.Format == TPaletteFormat::Palvix ||
                          type.Format == TPaletteFormat::Act))
      return type;
  throw EPaletteFormatError("Файл не похож ни на одну известную палитру");
}

} // namespace palvix
