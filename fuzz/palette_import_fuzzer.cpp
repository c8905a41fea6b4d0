// Feeds any bytes to the import: the type told by content, then its reader, the import rule and
// a round trip through every writable type. Every row's reader also reads every input directly,
// so each meets the bytes the detector would have sent elsewhere; and the whole import, with the
// decoding of UTF-16 and UTF-32 text, runs under every extension the table knows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/color/nearest_stored.h"
#include "core/file/in_out_error.h"
#include "core/formats/format_detect.h"
#include "core/formats/palette_export.h"
#include "core/formats/palette_format_error.h"
#include "core/formats/palette_import.h"
#include "fuzz/fuzz_check.h"

namespace {

using palvix::TPaletteFileType;
using palvix::TPaletteFormat;
using palvix::fuzz::Require;

// A reader either gives colours or says in words why it cannot; nothing else escapes it. The
// Palvix reader may give no colours: an empty .col opens as black, as it always did.
void ReadDirectly(std::span<const std::uint8_t> bytes, const TPaletteFileType& type) {
  try {
    const palvix::TPaletteEntries entries = type.Read(bytes);
    Require(!entries.Colors.empty() || type.Format == TPaletteFormat::Palvix,
            "a reader gave no colours without an error");
  } catch (const palvix::EPaletteFormatError& error) {
    Require(std::string(error.what()).size() > 0, "an error without a message");
  } catch (const palvix::EInOutError& error) {
    Require(type.Format == TPaletteFormat::Palvix, "an I/O error from a reader of bytes");
    Require(std::string(error.what()).size() > 0, "an error without a message");
  }
}

// The whole import under an extension: colours, or a message.
void ImportUnder(std::span<const std::uint8_t> bytes, std::string_view extension) {
  try {
    const palvix::TImportResult result = palvix::ImportPaletteBytes(bytes, extension, "fuzz");
    for (const palvix::TColor colour : result.Colors)
      Require(palvix::NearestStored(colour) == colour, "an imported colour is not stored");
  } catch (const std::exception& error) {
    Require(std::string(error.what()).size() > 0, "an error without a message");
  }
}

void CheckImportRule(const palvix::TPaletteEntries& entries, const palvix::TImportResult& result) {
  const std::size_t n = entries.Colors.size();
  Require(result.Dropped == static_cast<int>(n > 256 ? n - 256 : 0), "wrong number dropped");
  for (std::size_t i = 0; i < palvix::PaletteSize; ++i) {
    const palvix::TColor expected =
        i < n ? palvix::NearestStored(palvix::BytesToColor(entries.Colors[i])) : 0;
    Require(result.Colors[i] == expected, "an entry is not the nearest stored colour");
    Require(palvix::NearestStored(result.Colors[i]) == result.Colors[i], "not a stored colour");
  }
}

// Out in each writable format and back in: the same palette, the same 512 bytes.
void CheckRoundTrips(const palvix::TImportResult& result) {
  const palvix::TPaletteColors& palette = result.Colors;
  const auto col = palvix::EncodePalette(palette, TPaletteFormat::Palvix, "");
  for (const TPaletteFileType& type : palvix::PaletteFileTypes()) {
    if (!type.Write)
      continue;
    const auto bytes = palvix::EncodePalette(palette, type.Format, "round trip");
    Require(palvix::DetectFileType(bytes, type.Extension).Format == type.Format,
            "written file not told");
    const palvix::TImportResult back = palvix::ToImportResult(type.Read(bytes), "round trip");
    Require(back.Colors == palette && back.Dropped == 0, "round trip changed the palette");
    Require(palvix::EncodePalette(back.Colors, TPaletteFormat::Palvix, "") == col,
            "round trip changed the stored bytes");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const TPaletteFileType& type : palvix::PaletteFileTypes()) {
    ReadDirectly(bytes, type);
    ImportUnder(bytes, type.Extension);
  }
  ImportUnder(bytes, "");

  palvix::TPaletteEntries entries;
  try {
    entries = palvix::DetectFileType(bytes, "").Read(bytes);
  } catch (const std::exception& error) {
    Require(std::string(error.what()).size() > 0, "an error without a message");
    return 0;
  }
  const palvix::TImportResult result = palvix::ToImportResult(entries, "fuzz");
  CheckImportRule(entries, result);
  CheckRoundTrips(result);
  return 0;
}
