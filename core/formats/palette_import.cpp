#include "core/formats/palette_import.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "core/color/nearest_stored.h"
#include "core/file/file_access.h"
#include "core/formats/act_format.h"
#include "core/formats/format_detect.h"
#include "core/formats/gpl_format.h"
#include "core/formats/hex_format.h"
#include "core/formats/jasc_format.h"
#include "core/formats/paint_net_format.h"
#include "core/formats/palette_format_error.h"
#include "core/formats/palvix_format.h"
#include "core/formats/picture_table.h"
#include "core/formats/riff_format.h"
#include "core/palette/palette_editor.h"

namespace palvix {

namespace {

[[noreturn]] void ThrowTooLarge() {
  throw EPaletteFormatError("Файл больше 4 МиБ: это не палитра");
}

} // namespace

TImportResult ToImportResult(const TPaletteEntries& entries, std::string_view fileStem) {
  TImportResult result;
  const std::size_t kept = std::min<std::size_t>(entries.Colors.size(), PaletteSize);
  for (std::size_t i = 0; i < kept; ++i)
    result.Colors[i] = NearestStored(BytesToColor(entries.Colors[i]));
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
  std::vector<std::uint8_t> bytes(error ? MaxImportFileSize + 1
                                        : static_cast<std::size_t>(size) + 1);
  bytes.resize(file_access::ReadFileStart(path, bytes));
  if (bytes.size() > MaxImportFileSize)
    ThrowTooLarge();
  return bytes;
}

TPaletteEntries ReadPaletteEntries(std::span<const std::uint8_t> bytes, TPaletteFormat format) {
  if (bytes.empty())
    throw EPaletteFormatError("Файл пуст");
  switch (format) {
  case TPaletteFormat::Palvix:
    return ReadPalvixPalette(bytes);
  case TPaletteFormat::Gpl:
    return ReadGplPalette(bytes);
  case TPaletteFormat::Jasc:
    return ReadJascPalette(bytes);
  case TPaletteFormat::Riff:
    return ReadRiffPalette(bytes);
  case TPaletteFormat::Act:
    return ReadActPalette(bytes);
  case TPaletteFormat::PaintNet:
    return ReadPaintNetPalette(bytes);
  case TPaletteFormat::Hex:
    return ReadHexPalette(bytes);
  case TPaletteFormat::IndexedImage:
    return ReadPictureColourTable(bytes);
  }
  throw EPaletteFormatError("Палитру из изображения читает только Palvix с Qt");
}

TImportResult ImportPaletteFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadImportFile(path);
  const TPaletteFormat format = DetectFormat(bytes, LowerExtension(path));
  return ToImportResult(ReadPaletteEntries(bytes, format), path.stem().string());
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
  return "В файле " + CountText(PaletteSize + result.Dropped, "цвет", "цвета", "цветов") +
         ": взяты первые 256, остальные " + std::to_string(result.Dropped) + " отброшены.";
}

} // namespace palvix
