#include "tests/core/picture_files.h"

#include <algorithm>

namespace palvix::test {

namespace {

void PutBe32(TPictureBytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutLe16(TPictureBytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLe32(TPictureBytes& out, std::uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

// A zlib stream of `raw` in stored blocks, which every inflater reads.
TPictureBytes Stored(const TPictureBytes& raw) {
  TPictureBytes out{0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    out.push_back(at + length == raw.size() ? 1 : 0);
    PutLe16(out, static_cast<std::uint32_t>(length));
    PutLe16(out, static_cast<std::uint32_t>(~length & 0xFFFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(out, b << 16 | a);
  return out;
}

} // namespace

std::uint32_t PngCrc(const TPictureBytes& typeAndData) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : typeAndData) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k)
      crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

TPictureBytes PngChunk(const std::string& type, const TPictureBytes& data) {
  TPictureBytes typed(type.begin(), type.end());
  typed.insert(typed.end(), data.begin(), data.end());
  TPictureBytes out;
  // Room for the whole chunk first: GCC 12 at -O2 otherwise warns of a copy from the buffer the
  // length's bytes were pushed into, across the reallocation that follows.
  out.reserve(4 + typed.size() + 4);
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), typed.begin(), typed.end());
  PutBe32(out, PngCrc(typed));
  return out;
}

TPictureBytes PngStart(std::uint32_t width, std::uint32_t height, int bits, int colourType) {
  TPictureBytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  TPictureBytes header;
  PutBe32(header, width);
  PutBe32(header, height);
  header.insert(header.end(),
                {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(colourType), 0, 0, 0});
  const TPictureBytes chunk = PngChunk("IHDR", header);
  out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

TPictureBytes PngTable(const std::vector<TColorBytes>& table) {
  TPictureBytes data;
  for (const TColorBytes& c : table)
    data.insert(data.end(), {c.R, c.G, c.B});
  return PngChunk("PLTE", data);
}

TPictureBytes PngPixelsAndEnd(std::uint32_t width, std::uint32_t height, int bitsPerPixel) {
  const std::size_t row = 1 + (std::size_t{width} * static_cast<std::size_t>(bitsPerPixel) + 7) / 8;
  TPictureBytes out = PngChunk("IDAT", Stored(TPictureBytes(row * height, 0)));
  const TPictureBytes end = PngChunk("IEND", {});
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

TPictureBytes PalettePng(std::uint32_t width, std::uint32_t height, int bits,
                         const std::vector<TColorBytes>& table) {
  TPictureBytes out = PngStart(width, height, bits, 3);
  const TPictureBytes plte = PngTable(table);
  const TPictureBytes rest = PngPixelsAndEnd(width, height, bits);
  out.insert(out.end(), plte.begin(), plte.end());
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

TPictureBytes Bmp(const TBmpShape& shape, const std::vector<TColorBytes>& table) {
  const bool core = shape.InfoSize == 12;
  const std::uint32_t entry = core ? 3 : 4;
  const std::uint32_t width = static_cast<std::uint32_t>(shape.Width);
  const std::uint32_t height =
      static_cast<std::uint32_t>(shape.Height < 0 ? -shape.Height : shape.Height);
  const std::uint32_t stride = (width * static_cast<std::uint32_t>(shape.Bits) + 31) / 32 * 4;
  // Run-length pixels: the end of the picture at once, which leaves every pixel at 0.
  const TPictureBytes pixels =
      shape.Compression != 0 ? TPictureBytes{0, 1} : TPictureBytes(stride * height, 0);
  const std::uint32_t offset = 14 + static_cast<std::uint32_t>(shape.InfoSize) +
                               entry * static_cast<std::uint32_t>(table.size());

  TPictureBytes out{'B', 'M'};
  PutLe32(out, offset + static_cast<std::uint32_t>(pixels.size()));
  PutLe32(out, 0);
  PutLe32(out, offset);
  PutLe32(out, static_cast<std::uint32_t>(shape.InfoSize));
  if (core) {
    PutLe16(out, width);
    PutLe16(out, height);
    PutLe16(out, 1);
    PutLe16(out, static_cast<std::uint32_t>(shape.Bits));
  } else {
    PutLe32(out, width);
    PutLe32(out, static_cast<std::uint32_t>(shape.Height));
    PutLe16(out, 1);
    PutLe16(out, static_cast<std::uint32_t>(shape.Bits));
    PutLe32(out, shape.Compression);
    PutLe32(out, static_cast<std::uint32_t>(pixels.size()));
    PutLe32(out, 2835);
    PutLe32(out, 2835);
    PutLe32(out, shape.ColoursUsed);
    PutLe32(out, 0);
    // The later versions' fields (masks, colour space), left empty.
    out.resize(out.size() + static_cast<std::size_t>(shape.InfoSize - 40), 0);
  }
  for (const TColorBytes& c : table) {
    out.insert(out.end(), {c.B, c.G, c.R});
    if (!core)
      out.push_back(0);
  }
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::vector<TColorBytes> DistinctColours(int count) {
  std::vector<TColorBytes> colours;
  for (int i = 0; i < count; ++i)
    colours.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>(i * 7 + 3)});
  return colours;
}

} // namespace palvix::test
