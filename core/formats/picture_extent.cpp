#include "core/formats/picture_extent.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/formats/picture_table.h"

namespace palvix {

namespace {

using TBytes = std::span<const std::uint8_t>;

bool StartsWith(TBytes bytes, const char* prefix, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

std::uint32_t Le32(TBytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// How long a BMP must be, the longest there is when its header cannot tell: the indexed ones as
// their table reader says, the others (16, 24 and 32 bits, rows padded to 32 bits) from the pixels'
// offset, width, height and depth.
std::uint64_t BmpLength(TBytes bytes) {
  try {
    return ReadPictureHeader(bytes).PixelsEnd.value_or(0);
  } catch (const EPictureTableError& error) {
    // A header no version of the format has does not tell how far the file reaches.
    if (error.Fault() != TPictureFault::NotIndexed || bytes.size() < 30)
      return UINT64_MAX;
  }
  const auto width = static_cast<std::int32_t>(Le32(bytes, 18));
  const auto height = static_cast<std::int32_t>(Le32(bytes, 22));
  const int bits = bytes[28] | bytes[29] << 8;
  const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  return Le32(bytes, 10) + rowBytes * rows;
}

// The first scan's data ends with the end marker; inside entropy-coded data every 0xFF byte is
// followed by 0 or a restart marker, so FF D9 there is the end.
bool JpegCutShort(TBytes bytes) {
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF)
      return false; // damaged rather than short: the decoder says so
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += marker == 0xFF ? 1 : 2;
      continue;
    }
    if (marker == 0xD9)
      return false;
    const std::size_t segment = at + 2 + (std::size_t{bytes[at + 2]} << 8 | bytes[at + 3]);
    if (marker == 0xDA) {
      for (std::size_t i = segment; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9)
          return false;
      return true;
    }
    at = segment;
  }
  return true;
}

// Sub-blocks of a GIF: a length byte and as many bytes, until a length of 0. The position after
// them, or nothing when the file ends first.
bool SkipSubBlocks(TBytes bytes, std::size_t& at) {
  for (;;) {
    if (at >= bytes.size())
      return false;
    const std::size_t length = bytes[at];
    at += 1 + length;
    if (length == 0)
      return true;
  }
}

bool GifCutShort(TBytes bytes) {
  if (bytes.size() < 13)
    return true;
  std::size_t at = 13;
  if (bytes[10] & 0x80)
    at += 3 * (std::size_t{2} << (bytes[10] & 7));
  for (;;) {
    if (at >= bytes.size())
      return true;
    switch (bytes[at]) {
    case 0x21: // extension: label, then sub-blocks
      at += 2;
      if (!SkipSubBlocks(bytes, at))
        return true;
      break;
    case 0x2C: { // the first picture: descriptor, its own table, code size, data
      if (at + 10 > bytes.size())
        return true;
      const std::uint8_t flags = bytes[at + 9];
      at += 10;
      if (flags & 0x80)
        at += 3 * (std::size_t{2} << (flags & 7));
      at += 1;
      return !SkipSubBlocks(bytes, at);
    }
    default: // the trailer before any picture, or damage: the decoder says so
      return false;
    }
  }
}

} // namespace

bool IsPictureCutShort(std::span<const std::uint8_t> bytes, std::uint64_t fileSize) {
  if (StartsWith(bytes, "BM", 2))
    return fileSize < BmpLength(bytes);
  if (StartsWith(bytes, "\xFF\xD8\xFF", 3))
    return JpegCutShort(bytes);
  if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6))
    return GifCutShort(bytes);
  return false;
}

} // namespace palvix
