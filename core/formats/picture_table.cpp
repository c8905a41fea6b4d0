/*
 * Reads the header and colour table of an indexed PNG or BMP and recognises both kinds for type
 * detection. ReadPictureHeader picks ReadPng or ReadBmp by the first bytes; each checks the header
 * fields in order, throws EPictureTableError at the first that fails, and fills a TPictureHeader
 * whose table ReadPictureColourTable passes on to the import. The byte helpers do not check
 * bounds, so each length test has to stay ahead of the reads that rely on it. The fault kind
 * matters to callers: BmpLength in picture_extent.cpp goes on with its own arithmetic only after
 * NotIndexed.
 */
#include "core/formats/picture_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/file/crc32.h"

namespace palvix {

namespace {

using TBytes = std::span<const std::uint8_t>;

constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);
// The length and type take 8 bytes before the data and the CRC 4 after it, so the next chunk
// begins 12 + length further on.
constexpr std::size_t PngChunkFrame = 12; // length, type and CRC around a chunk's data
constexpr std::size_t BmpFileHeader = 14;
constexpr std::size_t MaxTableSize = 256;

const char* const NoTableText = "в нём нет таблицы цветов, из которой взять палитру";

[[noreturn]] void Fail(TPictureFault fault, const std::string& text) {
  throw EPictureTableError(fault, text);
}

[[noreturn]] void Damaged(const std::string& text) { Fail(TPictureFault::Damaged, text); }

// The caller must know that four bytes exist at `at`; PNG numbers come high byte first, so 00 00
// 00 0D is 13.
std::uint32_t Be32(TBytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
}

std::uint16_t Le16(TBytes b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t Le32(TBytes b, std::size_t at) {
  return static_cast<std::uint32_t>(Le16(b, at)) | static_cast<std::uint32_t>(Le16(b, at + 2))
                                                       << 16;
}

// A chunk type as the messages show it; the bytes of a damaged file may be anything.
std::string ChunkName(TBytes type) {
  std::string name;
  // A space becomes '?' too, since the range begins at 0x21.
  for (const std::uint8_t c : type)
    name += (c >= 0x21 && c < 0x7F) ? static_cast<char>(c) : '?';
  return "«" + name + "»";
}

bool IsType(TBytes b, std::size_t at, const char* type) {
  return std::memcmp(b.data() + at, type, 4) == 0;
}

// The data of the chunk at `at` (its length field), checked against the bytes and, for the
// chunks that matter here, against its CRC as libpng checks critical chunks.
TBytes PngChunk(TBytes bytes, std::size_t at, bool checkCrc) {
  // At least 8 bytes must remain at `at`, which both calls in ReadPng have tested; with fewer, the
  // subtraction below would wrap round to a huge number.
  const std::uint32_t length = Be32(bytes, at);
  const std::string name = ChunkName(bytes.subspan(at + 4, 4));
  if (length > 0x7FFFFFFFu)
    Damaged("Файл PNG повреждён: длина блока " + name + " больше допустимой");
  // Compares with what is left rather than adding to `at`, and counts the 4 CRC bytes: 6 bytes of
  // data need 10 after the type.
  if (bytes.size() - at - 8 < std::size_t{length} + 4)
    Damaged("Файл PNG обрывается в блоке " + name);
  const TBytes data = bytes.subspan(at + 8, length);
  // The CRC covers the type and the data but not the length, hence the start at `at + 4` and the 4
  // added.
  if (checkCrc && Crc32(bytes.subspan(at + 4, 4 + std::size_t{length})) !=
                      Be32(bytes, at + 8 + std::size_t{length}))
    Damaged("Файл PNG повреждён: контрольная сумма блока " + name + " не сходится");
  return data;
}

bool ValidPngDepth(int colourType, int depth) {
  // Palette pictures (type 3) stop at 8 bits a pixel; colour and alpha types have 8 or 16 bits a
  // sample.
  switch (colourType) {
  case 0:
    return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  case 3:
    return depth == 1 || depth == 2 || depth == 4 || depth == 8;
  case 2:
  case 4:
  case 6:
    return depth == 8 || depth == 16;
  default:
    return false;
  }
}

TPictureHeader ReadPng(TBytes bytes) {
  constexpr std::size_t ihdrAt = PngSignature.size();
  // 8 + 12 + 13 = 33 bytes, the signature and the complete IHDR chunk, so the reads down to the
  // table search stay within the file.
  if (bytes.size() < ihdrAt + PngChunkFrame + 13)
    Damaged("Файл PNG обрывается в заголовке");
  // The length has to be exactly 13 for ihdr[12], the last field read below, to exist.
  if (!IsType(bytes, ihdrAt + 4, "IHDR") || Be32(bytes, ihdrAt) != 13)
    Damaged("Файл PNG повреждён: он начинается не с заголовка (блока «IHDR»)");
  const TBytes ihdr = PngChunk(bytes, ihdrAt, true);
  TPictureHeader header;
  header.Type = TPictureType::Png;
  header.Width = Be32(ihdr, 0);
  header.Height = Be32(ihdr, 4);
  header.Bits = ihdr[8];
  const int colourType = ihdr[9];
  if (header.Width == 0 || header.Height == 0 || header.Width > 0x7FFFFFFFu ||
      header.Height > 0x7FFFFFFFu)
    Damaged("Файл PNG повреждён: размер " + std::to_string(header.Width) + " × " +
            std::to_string(header.Height) + " точек");
  if (!ValidPngDepth(colourType, header.Bits))
    Damaged("Файл PNG повреждён: тип цвета " + std::to_string(colourType) + " с " +
            std::to_string(header.Bits) + " битами не бывает");
  if (ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1)
    Damaged("Файл PNG повреждён: неизвестный способ сжатия, фильтрации или чередования строк");
  // Comes after the field checks, so a greyscale or colour picture with an impossible size or
  // depth is Damaged, not NotIndexed.
  if (colourType == 0 || colourType == 4)
    Fail(TPictureFault::NotIndexed,
         std::string("Изображение в оттенках серого, не индексированное: ") + NoTableText);
  if (colourType != 3)
    Fail(TPictureFault::NotIndexed, std::string("Изображение не индексированное: ") + NoTableText);

  // Offset 33, the first chunk after IHDR.
  std::size_t at = ihdrAt + PngChunkFrame + 13;
  for (;;) {
    // `at` cannot be past the end here: PngChunk has made sure that each skipped chunk fits, its
    // CRC included.
    if (bytes.size() - at < 8)
      Damaged("Файл PNG обрывается до таблицы цветов (блока «PLTE»)");
    // The table must come before the pixels, so the search ends at the first IDAT and no pixel
    // data is walked through.
    if (IsType(bytes, at + 4, "IDAT") || IsType(bytes, at + 4, "IEND"))
      Damaged("Файл PNG повреждён: в нём нет таблицы цветов (блока «PLTE») перед точками");
    const bool table = IsType(bytes, at + 4, "PLTE");
    // Chunks being skipped must be present in full, but only the table's CRC is compared.
    const TBytes data = PngChunk(bytes, at, table);
    if (!table) {
      at += PngChunkFrame + data.size();
      continue;
    }
    if (data.empty() || data.size() % 3 != 0)
      Damaged("Файл PNG повреждён: таблица цветов занимает " + std::to_string(data.size()) +
              " байт, а каждый цвет — 3 байта");
    if (data.size() / 3 > MaxTableSize)
      Damaged("Файл PNG повреждён: в таблице цветов " +
              CountText(static_cast<long long>(data.size() / 3), "цвет", "цвета", "цветов") +
              ", больше 256");
    // Entries no index of this depth can reach are dropped, as libpng drops them.
    const std::size_t count = std::min(data.size() / 3, std::size_t{1} << header.Bits);
    // At 2 bits a table of 6 colours gives 4; one of 3 colours stays at 3 and is not filled up.
    for (std::size_t i = 0; i < count; ++i)
      header.Table.push_back({data[3 * i], data[3 * i + 1], data[3 * i + 2]});
    return header;
  }
}

TPictureHeader ReadBmp(TBytes bytes) {
  // 18 bytes reach to the end of the info header's size field, which decides how much more is
  // needed.
  if (bytes.size() < BmpFileHeader + 4)
    Damaged("Файл BMP обрывается в заголовке");
  const std::uint32_t infoSize = Le32(bytes, BmpFileHeader);
  // The old OS/2 header (12 bytes) has 16-bit sizes and 3-byte table entries; the later ones
  // (Windows 3 and its versions 2 to 5, OS/2 2) begin alike and have 4-byte entries.
  const bool core = infoSize == 12;
  if (!core && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 64 &&
      infoSize != 108 && infoSize != 124)
    Damaged("Файл BMP повреждён: заголовок неизвестного размера (" + std::to_string(infoSize) +
            " байт)");
  if (bytes.size() < BmpFileHeader + infoSize)
    Damaged("Файл BMP обрывается в заголовке");

  TPictureHeader header;
  header.Type = TPictureType::Bmp;
  // 64 bits wide so that the lowest 32-bit height can be negated: -2147483648 becomes 2147483648,
  // which the size check then refuses.
  std::int64_t width = 0;
  std::int64_t height = 0;
  int planes = 0;
  std::uint32_t compression = 0;
  std::uint32_t colours = 0;
  // The length check above covers both layouts: 14 + 12 = 26 bytes reach past the 16-bit depth at
  // 24, and 14 + 40 = 54 past the colour count at 46.
  if (core) {
    width = Le16(bytes, 18);
    height = Le16(bytes, 20);
    planes = Le16(bytes, 22);
    header.Bits = Le16(bytes, 24);
  } else {
    width = static_cast<std::int32_t>(Le32(bytes, 18));
    height = static_cast<std::int32_t>(Le32(bytes, 22));
    planes = Le16(bytes, 26);
    header.Bits = Le16(bytes, 28);
    compression = Le32(bytes, 30);
    colours = Le32(bytes, 46);
  }
  // A negative height is a picture stored top row first.
  height = height < 0 ? -height : height;
  if (width <= 0 || height == 0 || height > 0x7FFFFFFF)
    Damaged("Файл BMP повреждён: размер " + std::to_string(width) + " × " + std::to_string(height) +
            " точек");
  if (planes != 1)
    Damaged("Файл BMP повреждён: плоскостей " + std::to_string(planes) + ", а не 1");
  // Thrown ahead of the compression and colour count checks, so a 32-bit picture with compression
  // 3 is NotIndexed rather than Damaged.
  if (header.Bits == 16 || header.Bits == 24 || header.Bits == 32)
    Fail(TPictureFault::NotIndexed, "Изображение BMP с " + std::to_string(header.Bits) +
                                        " битами на точку не индексированное: " + NoTableText);
  if (header.Bits != 1 && header.Bits != 4 && header.Bits != 8)
    Damaged("Файл BMP повреждён: такого числа бит на точку не бывает (" +
            std::to_string(header.Bits) + ")");
  // Each run coding belongs to one depth: 1 goes with 8 bits and 2 with 4, so compression 1 at 4
  // bits is refused below.
  const bool runLength =
      (compression == 1 && header.Bits == 8) || (compression == 2 && header.Bits == 4);
  if (compression != 0 && !runLength)
    Damaged("Файл BMP повреждён: неизвестное сжатие " + std::to_string(compression) + " для " +
            std::to_string(header.Bits) + " бит на точку");
  if (colours > MaxTableSize)
    Damaged("Файл BMP повреждён: объявлено цветов: " + std::to_string(colours) + ", больше 256");
  header.Width = static_cast<std::uint32_t>(width);
  header.Height = static_cast<std::uint32_t>(height);

  // A count of 0 stands for the full table, 16 colours at 4 bits; the 12-byte header has no count
  // field and so always gets the full one.
  const std::size_t count = colours != 0 ? colours : std::size_t{1} << header.Bits;
  const std::size_t entry = core ? 3 : 4;
  const std::size_t tableAt = BmpFileHeader + infoSize;
  // Counts whole entries only; the subtraction cannot wrap, as the info header has been checked to
  // fit.
  const std::size_t room = (bytes.size() - tableAt) / entry;
  if (count > room)
    Damaged("Файл BMP обрывается в таблице цветов: объявлено цветов: " + std::to_string(count) +
            ", а места в файле хватает на " + std::to_string(room));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t colour = tableAt + entry * i;
    // Stored blue, green, red.
    header.Table.push_back({bytes[colour + 2], bytes[colour + 1], bytes[colour]});
  }
  // Pixels said to begin inside the table begin after it, where readers look for them then.
  const std::uint64_t pixelsAt = std::max<std::uint64_t>(Le32(bytes, 10), tableAt + entry * count);
  header.RunLength = runLength;
  // Rows are padded to whole 32-bit words; runs end with a 2-byte code.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * header.Bits + 31) / 32 * 4;
  // An 8-bit picture 10 wide takes (80 + 31) / 32 * 4 = 12 bytes a row, so 5 rows from offset 1078
  // end at 1138. The largest sizes let through stay near 2^62, within 64 bits.
  header.PixelsEnd = pixelsAt + (runLength ? 2 : rowBytes * header.Height);
  return header;
}

bool StartsWith(TBytes bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() &&
         std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

} // namespace

TPictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes) {
  // A PNG cut inside its signature is still a PNG, cut short.
  const std::string_view start(reinterpret_cast<const char*>(bytes.data()),
                               std::min(bytes.size(), PngSignature.size()));
  // The test runs backwards, asking whether the signature begins with the file's bytes, so that a
  // cut one matches. Empty input would match as well and is ruled out first, to end as NotPicture.
  if (!bytes.empty() && PngSignature.starts_with(start)) {
    if (bytes.size() < PngSignature.size())
      Damaged("Файл PNG обрывается в заголовке");
    return ReadPng(bytes);
  }
  if (StartsWith(bytes, "BM"))
    return ReadBmp(bytes);
  Fail(TPictureFault::NotPicture,
       "Файл не является изображением PNG или BMP, из которого можно взять палитру");
}

TPaletteEntries ReadPictureColourTable(std::span<const std::uint8_t> bytes) {
  TPaletteEntries entries;
  entries.Colors = ReadPictureHeader(bytes).Table;
  return entries;
}

TContentMatch SniffPngPicture(const TFormatContent& content) {
  constexpr std::string_view signature = "\x89PNG\r\n\x1A\n";
  const std::span<const std::uint8_t> bytes = content.Bytes;
  // Needs the whole signature, unlike ReadPictureHeader. The cast matters where char is signed:
  // 0x89 would be negative there and never equal the byte.
  return bytes.size() >= signature.size() &&
                 std::equal(
                     signature.begin(), signature.end(), bytes.begin(),
                     [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })
             ? TContentMatch::Signature
             : TContentMatch::None;
}

TContentMatch SniffBmpPicture(const TFormatContent& content) {
  const std::span<const std::uint8_t> b = content.Bytes;
  // 26 bytes are the file header and the smallest info header, 14 + 12.
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
    return TContentMatch::None;
  // The top byte is widened before its shift, which could overflow an int. Bytes 36 04 00 00 give
  // 0x436, a length of 1078.
  const std::size_t length = b[2] | b[3] << 8 | b[4] << 16 | static_cast<std::size_t>(b[5]) << 24;
  return length == b.size() ? TContentMatch::Signature : TContentMatch::None;
}

} // namespace palvix
