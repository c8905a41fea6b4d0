/*
 * Reads and writes palettes in RIFF files of type "PAL " and recognises them by their tags. The
 * reader walks the chunks from offset 12 to the first "data", checks the declared colour count
 * against the bytes left, and takes three bytes of every four-byte entry. The writer puts out a
 * single "data" chunk in the same layout, numbers low byte first, so the reader accepts what it
 * writes for 1 to 65535 colours.
 */
#include "core/formats/riff_format.h"

#include <cstring>
#include <string>

#include "core/formats/palette_format_error.h"

namespace palvix {

namespace {

// The caller must have checked that four bytes exist at `at`; TagAt needs the same.
std::uint32_t U32At(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool TagAt(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

TPaletteEntries ReadRiffPalette(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF"))
    throw EPaletteFormatError("Файл RIFF обрывается в заголовке");
  if (!TagAt(bytes, 8, "PAL "))
    throw EPaletteFormatError("Файл RIFF не содержит палитры: его тип не «PAL »");
  std::size_t at = 12;
  for (;;) {
    // `at` is at most the file's length here, by the first check or the one at the loop's end, so
    // the subtraction cannot wrap.
    if (bytes.size() - at < 8)
      throw EPaletteFormatError("Файл RIFF обрывается: в нём нет блока «data» с цветами");
    const std::uint32_t chunkSize = U32At(bytes, at + 4);
    if (TagAt(bytes, at, "data"))
      break;
    // Chunks are padded to an even length.
    at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1);
    // A chunk of 5 bytes moves `at` on by 8 + 5 + 1 = 14. Ending exactly at the file's end passes
    // here and is caught at the top of the loop.
    if (at > bytes.size())
      throw EPaletteFormatError("Файл RIFF обрывается: в нём нет блока «data» с цветами");
  }
  const std::size_t data = at + 8;
  if (bytes.size() - data < 4)
    throw EPaletteFormatError("Файл RIFF обрывается в начале блока «data»");
  // The count is the second 16-bit number of the data; the first is not looked at.
  const std::size_t count = bytes[data + 2] | static_cast<std::size_t>(bytes[data + 3]) << 8;
  const std::size_t room = (bytes.size() - data - 4) / 4;
  if (count > room)
    throw EPaletteFormatError("Файл RIFF обрывается: объявлено цветов: " + std::to_string(count) +
                              ", а места в файле хватает на " + std::to_string(room));
  // Refused here, so a successful read gives at least one colour.
  if (count == 0)
    throw EPaletteFormatError("В файле нет ни одного цвета");
  TPaletteEntries entries;
  entries.Colors.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = data + 4 + 4 * i;
    // The entry's fourth byte is skipped; the writer sets it to 0.
    entries.Colors.push_back({bytes[entry], bytes[entry + 1], bytes[entry + 2]});
  }
  return entries;
}

std::vector<std::uint8_t> WriteRiffPalette(std::span<const TColorBytes> colors) {
  // 256 colours make 4 + 1024 = 1028 bytes of data, a RIFF size of 1040 and a file of 1048.
  const auto dataSize = static_cast<std::uint32_t>(4 + 4 * colors.size());
  std::vector<std::uint8_t> out;
  out.reserve(20 + dataSize);
  PutTag(out, "RIFF");
  // Counts what follows this field: the type tag, the chunk's 8-byte header and its data, but not
  // the 8 bytes up to here.
  PutU32(out, 4 + 8 + dataSize);
  PutTag(out, "PAL ");
  PutTag(out, "data");
  PutU32(out, dataSize);
  PutU16(out, 0x0300);
  // PutU16 keeps the low 16 bits, so callers must pass at most 65535 colours.
  PutU16(out, static_cast<std::uint32_t>(colors.size()));
  for (const TColorBytes& c : colors) {
    out.push_back(c.R);
    out.push_back(c.G);
    out.push_back(c.B);
    out.push_back(0);
  }
  return out;
}

TContentMatch SniffRiffPalette(const TFormatContent& content) {
  const std::span<const std::uint8_t> bytes = content.Bytes;
  // A RIFF cut short inside its header is still a RIFF, and its reader says so.
  if (bytes.size() >= 4 && TagAt(bytes, 0, "RIFF") &&
      (bytes.size() < 12 || TagAt(bytes, 8, "PAL ")))
    return TContentMatch::Signature;
  // A complete header with another type, such as a sound file's, ends here.
  return TContentMatch::None;
}

} // namespace palvix
