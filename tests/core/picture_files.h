// Pictures made byte by byte for the core tests: palette PNGs and BMPs as the formats define
// them, valid for any reader, and the pieces to spoil them with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/color/color_types.h"

namespace palvix::test {

using TPictureBytes = std::vector<std::uint8_t>;

// A PNG chunk: length, type, data and its CRC.
TPictureBytes PngChunk(const std::string& type, const TPictureBytes& data);
std::uint32_t PngCrc(const TPictureBytes& typeAndData);
// The signature and an IHDR chunk.
TPictureBytes PngStart(std::uint32_t width, std::uint32_t height, int bits, int colourType);
// A PLTE chunk of `table`.
TPictureBytes PngTable(const std::vector<TColorBytes>& table);
// IDAT with every pixel 0 (a zlib stream of stored blocks) and IEND.
TPictureBytes PngPixelsAndEnd(std::uint32_t width, std::uint32_t height, int bitsPerPixel);
// A whole palette PNG whose pixels are all index 0.
TPictureBytes PalettePng(std::uint32_t width, std::uint32_t height, int bits,
                         const std::vector<TColorBytes>& table);

struct TBmpShape {
  int InfoSize = 40; // 12 for the old OS/2 header
  std::int32_t Width = 4;
  std::int32_t Height = 2; // negative: top row first
  int Bits = 8;
  std::uint32_t Compression = 0;
  std::uint32_t ColoursUsed = 0; // 0: 2^Bits
};
// A BMP of `shape` with `table` (as long as it is) and every pixel 0; its sizes and offsets
// are right.
TPictureBytes Bmp(const TBmpShape& shape, const std::vector<TColorBytes>& table);

// `count` colours, none alike.
std::vector<TColorBytes> DistinctColours(int count);

} // namespace palvix::test
