#include "headless/convert/import_file.h"

#include "core/formats/format_detect.h"
#include "core/formats/picture_table.h"

namespace palvix {

TImportResult ImportAnyPalette(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadImportFile(path);
  const TPaletteFormat format = DetectFormat(bytes, LowerExtension(path));
  const TPaletteEntries entries = format == TPaletteFormat::IndexedImage
                                      ? ReadPictureColourTable(bytes)
                                      : ReadPaletteEntries(bytes, format);
  return ToImportResult(entries, path.stem().string());
}

} // namespace palvix
