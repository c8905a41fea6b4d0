// Feeds any bytes to the reader of pictures' colour tables: it gives a table that fits the
// header, or refuses with a message, and what it gives does not depend on the bytes after the
// table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/formats/picture_table.h"
#include "fuzz/fuzz_check.h"

using palvix::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  palvix::TPictureHeader header;
  try {
    header = palvix::ReadPictureHeader(bytes);
  } catch (const palvix::EPictureTableError& error) {
    Require(!std::string(error.what()).empty(), "a refusal without a message");
    try {
      palvix::ReadPictureColourTable(bytes);
      Require(false, "the table reader accepts what the header reader refuses");
    } catch (const palvix::EPictureTableError& again) {
      Require(std::string(again.what()) == error.what(), "two messages for one file");
    }
    return 0;
  }
  Require(header.Width > 0 && header.Height > 0, "a picture without pixels");
  Require(header.Bits == 1 || header.Bits == 2 || header.Bits == 4 || header.Bits == 8,
          "a depth no indexed picture has");
  Require(!header.Table.empty() && header.Table.size() <= 256, "a table of a wrong length");
  if (header.Type == palvix::TPictureType::Png)
    Require(header.Table.size() <= (std::size_t{1} << header.Bits),
            "a PNG table longer than its indices reach");
  Require(palvix::ReadPictureColourTable(bytes).Colors == header.Table,
          "the import's table differs from the header's");

  // The same file with more bytes after it: the header and the table come from its start.
  std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
  longer.insert(longer.end(), 64, 0xA5);
  const palvix::TPictureHeader again = palvix::ReadPictureHeader(longer);
  Require(again.Table == header.Table && again.Width == header.Width &&
              again.Height == header.Height && again.Bits == header.Bits &&
              again.PixelsEnd == header.PixelsEnd,
          "bytes after the table changed what was read");
  return 0;
}
