/*
 * Turns a palette file, or bytes already read, into 256 stored colours, and makes such a result
 * the open palette. ImportPaletteFile reads the bytes and hands them to ImportPaletteBytes, which
 * converts Unicode text, has the type detected and decodes with that type's Read; ToImportResult
 * then rounds and cuts the colours. These steps only build a result: the shared palettes and the
 * raw store are written in AcceptImport, after decoding has succeeded.
 */
#include "core/formats/palette_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "core/color/nearest_stored.h"
#include "core/file/file_access.h"
#include "core/file/palette_file.h"
#include "core/formats/format_detect.h"
#include "core/formats/palette_format_error.h"
#include "core/formats/palvix_format.h"
#include "core/formats/text_encoding.h"
#include "core/palette/palette_editor.h"

namespace palvix {

namespace {

std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

[[noreturn]] void ThrowTooLarge() {
  throw EPaletteFormatError("Файл больше 4 МиБ: это не палитра");
}

} // namespace

TImportResult ToImportResult(const TPaletteEntries& entries, std::string_view fileStem) {
  TImportResult result;
  const std::size_t kept = std::min<std::size_t>(entries.Colors.size(), PaletteSize);
  for (std::size_t i = 0; i < kept; ++i)
    result.Colors[i] = NearestStored(BytesToColor(entries.Colors[i]));
  // 300 entries keep 256 and drop 44; 16 entries drop none and leave the other 240 colours at
  // their default.
  result.Dropped = static_cast<int>(entries.Colors.size() - kept);
  result.Name = entries.Name.empty() ? std::string(fileStem) : entries.Name;
  return result;
}

std::vector<std::uint8_t> ReadImportFile(const std::filesystem::path& path) {
  // The size is asked first, so a huge file is never read; one that grows after that question
  // is caught by the read stopping one byte past the limit.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > MaxImportFileSize)
    ThrowTooLarge();
  // A failed size query is not an error here: the buffer takes the limit plus one byte and the
  // read goes ahead.
  std::vector<std::uint8_t> bytes(error ? MaxImportFileSize + 1
                                        : static_cast<std::size_t>(size) + 1);
  // Cut to the count the read returned, or the unused end of the buffer would pass for file
  // content.
  bytes.resize(file_access::ReadFileStart(path, bytes));
  if (bytes.size() > MaxImportFileSize)
    ThrowTooLarge();
  return bytes;
}

TImportResult ImportPaletteBytes(std::span<const std::uint8_t> bytes, std::string_view extension,
                                 std::string_view stem) {
  // Text saved as UTF-16 or UTF-32 is read as the same text in UTF-8; never for the binary
  // types, whose colours may begin with bytes that look like a byte order mark.
  const std::span<const TPaletteFileType> types = PaletteFileTypes();
  const bool namesBinary = std::any_of(types.begin(), types.end(), [&](const auto& type) {
    return type.Extension == extension && !type.IsText;
  });
  const bool namesText = std::any_of(types.begin(), types.end(), [&](const auto& type) {
    return type.Extension == extension && type.IsText;
  });
  // Declared out here because `bytes` may come to point into it and must stay valid until
  // type.Read has returned.
  std::optional<std::string> text;
  // An extension no type lists is tried as text too; one listed for both kinds counts as text.
  if (namesText || !namesBinary)
    text = Utf8FromUnicodeText(bytes);
  // Converted text that does not pass as plain is set aside, and detection sees the original
  // bytes.
  if (text && IsPlainText(AsBytes(*text)))
    bytes = AsBytes(*text);
  const TPaletteFileType& type = DetectFileType(bytes, extension);
  return ToImportResult(type.Read(bytes), stem);
}

TImportResult ImportPaletteFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadImportFile(path);
  return ImportPaletteBytes(bytes, LowerExtension(path), path.stem().string());
}

void AcceptImport(const TImportResult& result) {
  OpenedPalette = result.Colors;
  CurrentPalette = result.Colors;
  const std::array<std::uint8_t, PaletteFileSize> bytes = WritePalvixPalette(result.Colors);
  for (int i = 0; i < PaletteSize; ++i) {
    RawFirst[i] = bytes[2 * i];
    RawSecond[i] = bytes[2 * i + 1];
  }
}

std::string DroppedColoursMessage(const TImportResult& result) {
  if (result.Dropped == 0)
    return {};
  // Total and kept are rebuilt from Dropped alone: 44 dropped means 256 + 44 = 300 colours in the
  // file.
  return "В файле " + CountText(PaletteSize + result.Dropped, "цвет", "цвета", "цветов") +
         ": взяты первые 256, остальные " + std::to_string(result.Dropped) + " отброшены.";
}

} // namespace palvix
