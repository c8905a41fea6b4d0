// The colour table of an indexed picture, a palette PNG or a BMP of 1, 4 or 8 bits a pixel, read
// from its header without decoding a single pixel: a picture of any size the format allows gives
// its table, in the file's own order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/formats/palette_format.h"
#include "core/formats/palette_format_error.h"

namespace palvix {

enum class TPictureType { Png, Bmp };

// Why a picture gives no table.
enum class TPictureFault {
  NotPicture, // neither a PNG nor a BMP
  NotIndexed, // a PNG or BMP whose pixels are colours or greys, not indices into a table
  Damaged,    // cut short, contradicting itself, or of a kind no reader knows
};

// A picture without a readable table; what() is the user's text, as for any palette file.
class EPictureTableError : public EPaletteFormatError {
public:
  EPictureTableError(TPictureFault fault, const std::string& text)
      : EPaletteFormatError(text), fault_(fault) {}
  TPictureFault Fault() const { return fault_; }

private:
  TPictureFault fault_;
};

// What the header of an indexed picture says.
struct TPictureHeader {
  TPictureType Type = TPictureType::Png;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0; // rows, whichever way the file stores them
  int Bits = 0;             // a pixel's index: 1, 2 (PNG only), 4 or 8 bits
  // The table in the file's order; a PNG's is cut, as libpng cuts it, to the 2^Bits entries its
  // pixels can name.
  std::vector<TColorBytes> Table;
  // A BMP's pixels coded in runs, whose length the header does not tell.
  bool RunLength = false;
  // How long a BMP must be at least: to the end of its pixels, or for runs to the end code after
  // their start. A shorter file is cut short.
  std::optional<std::uint64_t> PixelsEnd;
};

// Reads only `bytes`: the file, or as much of its start as holds the header and the table.
// Raises EPictureTableError.
TPictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes);

// The table of ReadPictureHeader, for the import. Raises EPictureTableError.
TPaletteEntries ReadPictureColourTable(std::span<const std::uint8_t> bytes);

// A PNG's signature; "BM" with the file's own length recorded after it (two letters alone could
// begin a Palvix file).
TContentMatch SniffPngPicture(const TFormatContent& content);
TContentMatch SniffBmpPicture(const TFormatContent& content);

} // namespace palvix
