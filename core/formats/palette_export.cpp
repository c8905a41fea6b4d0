#include "core/formats/palette_export.h"

#include <array>
#include <stdexcept>

#include "core/color/palette_codec.h"
#include "core/file/file_access.h"

namespace palvix {

namespace {

// The colours as Save stores them and Open reads them back.
std::array<TColorBytes, PaletteSize> StoredColours(const TPaletteColors& palette) {
  std::array<TColorBytes, PaletteSize> stored{};
  for (int i = 0; i < PaletteSize; ++i)
    stored[i] = ColorToBytes(FieldsToColor(DecodeRgb565(EncodeRgb565(ColorToBytes(palette[i])))));
  return stored;
}

} // namespace

std::vector<std::uint8_t> EncodePalette(const TPaletteColors& palette, TPaletteFormat format,
                                        std::string_view name) {
  const TPaletteFileType& type = FileTypeOf(format);
  if (!type.Write)
    throw std::invalid_argument("EncodePalette: the format is read only");
  return type.Write(StoredColours(palette), name);
}

void ExportPalette(const std::filesystem::path& path, const TPaletteColors& palette,
                   TPaletteFormat format) {
  file_access::WriteFileContents(path, EncodePalette(palette, format, path.stem().string()));
}

} // namespace palvix
