#include "ui/import_file.h"

#include "core/format_detect.h"
#include "ui/image_palette.h"

namespace palvix {

TImportResult ImportAnyPalette(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadImportFile(path);
  const TPaletteFormat format = DetectFormat(bytes, LowerExtension(path));
  const TPaletteEntries entries = format == TPaletteFormat::IndexedImage
                                      ? ReadImagePalette(bytes)
                                      : ReadPaletteEntries(bytes, format);
  return ToImportResult(entries, path.stem().string());
}

} // namespace palvix
