#include "core/formats/palette_format.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/color/palette_codec.h"
#include "core/formats/act_format.h"
#include "core/formats/gpl_format.h"
#include "core/formats/hex_format.h"
#include "core/formats/jasc_format.h"
#include "core/formats/paint_net_format.h"
#include "core/formats/palvix_format.h"
#include "core/formats/picture_table.h"
#include "core/formats/riff_format.h"

namespace palvix {

namespace {

using TBytes = std::vector<std::uint8_t>;
using TColours = std::span<const TColorBytes>;

TBytes WritePalvix(TColours colors, std::string_view) {
  TPaletteColors palette{};
  for (std::size_t i = 0; i < colors.size() && i < palette.size(); ++i)
    palette[i] = BytesToColor(colors[i]);
  const auto bytes = WritePalvixPalette(palette);
  return {bytes.begin(), bytes.end()};
}

// A new format is a file of its own (reader, writer, sniffer) and a row here.
const std::array<TPaletteFileType, 10> FileTypes{{
    // Format, --export-type, extension, the dialogs' name, text, a bare table, the three functions.
    {TPaletteFormat::Gpl, "gpl", "gpl", "палитра GIMP", true, false, SniffGplPalette,
     ReadGplPalette, WriteGplPalette},
    {TPaletteFormat::Jasc, "jasc", "pal", "палитра JASC", true, false, SniffJascPalette,
     ReadJascPalette, [](TColours c, std::string_view) { return WriteJascPalette(c); }},
    {TPaletteFormat::Riff, "riff", "pal", "палитра Microsoft RIFF", false, false, SniffRiffPalette,
     ReadRiffPalette, [](TColours c, std::string_view) { return WriteRiffPalette(c); }},
    {TPaletteFormat::Act, "act", "act", "таблица цветов Adobe", false, true, SniffActPalette,
     ReadActPalette, [](TColours c, std::string_view) { return WriteActPalette(c); }},
    {TPaletteFormat::PaintNet, "", "txt", "палитра Paint.NET", true, false, SniffPaintNetPalette,
     ReadPaintNetPalette, nullptr},
    {TPaletteFormat::Hex, "hex", "hex", "список hex", true, false, SniffHexPalette, ReadHexPalette,
     [](TColours c, std::string_view) { return WriteHexPalette(c); }},
    {TPaletteFormat::IndexedImage, "", "png", "индексированное изображение", false, false,
     SniffPngPicture, ReadPictureColourTable, nullptr},
    {TPaletteFormat::IndexedImage, "", "bmp", "индексированное изображение", false, false,
     SniffBmpPicture, ReadPictureColourTable, nullptr},
    {TPaletteFormat::Palvix, "col", "col", "палитра Palvix", false, true, SniffPalvixPalette,
     ReadPalvixPalette, WritePalvix},
    {TPaletteFormat::Palvix, "pl", "pl", "палитра Palvix", false, true, SniffPalvixPalette,
     ReadPalvixPalette, WritePalvix},
}};

} // namespace

std::span<const TPaletteFileType> PaletteFileTypes() { return FileTypes; }

const TPaletteFileType* FileTypeNamed(std::string_view typeName) {
  const auto found = std::find_if(FileTypes.begin(), FileTypes.end(), [&](const auto& type) {
    return !type.TypeName.empty() && type.TypeName == typeName;
  });
  return found == FileTypes.end() ? nullptr : &*found;
}

const TPaletteFileType* WrittenTypeForExtension(std::string_view extension) {
  const auto found = std::find_if(FileTypes.begin(), FileTypes.end(), [&](const auto& type) {
    return type.Write && type.Extension == extension;
  });
  return found == FileTypes.end() ? nullptr : &*found;
}

const TPaletteFileType& FileTypeOf(TPaletteFormat format) {
  const auto found = std::find_if(FileTypes.begin(), FileTypes.end(),
                                  [&](const auto& type) { return type.Format == format; });
  if (found == FileTypes.end())
    throw std::logic_error("FileTypeOf: a format without a row");
  return *found;
}

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  if (!extension.empty())
    extension.erase(0, 1);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

} // namespace palvix
