#include "headless/convert/remap_command.h"

#include <QCommandLineParser>
#include <QImage>
#include <QStringList>
#include <exception>
#include <vector>

#include "core/formats/palette_import.h"
#include "headless/command_line.h"
#include "headless/convert/command_messages.h"
#include "headless/convert/output_plan.h"
#include "headless/file_names.h"
#include "headless/pictures/indexed_image.h"
#include "headless/pictures/picture_quantise.h"
#include "headless/pictures/picture_reader.h"

namespace palvix {

std::optional<TDither> DitherNamed(std::string_view name) {
  if (name == "none")
    return TDither::None;
  if (name == "fs")
    return TDither::FloydSteinberg;
  if (name == "ordered")
    return TDither::Ordered;
  return std::nullopt;
}

int RunRemap(const QCommandLineParser& parser) {
  const QStringList pictures = parser.positionalArguments();
  if (pictures.size() != 1)
    return ReportUsageError("с --remap указывается ровно одно изображение");
  const QString outName = parser.value(QStringLiteral("export-filename"));
  if (outName.isEmpty())
    return ReportUsageError("с --remap нужен --export-filename=OUT.png: куда записать изображение");
  if (!outName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
    return ReportUsageError("--remap записывает PNG с палитрой: имя «" + outName.toStdString() +
                            "» должно оканчиваться на .png");
  TDither dither = TDither::None;
  if (parser.isSet(QStringLiteral("dither"))) {
    const QString name = parser.value(QStringLiteral("dither"));
    const std::optional<TDither> named = DitherNamed(name.toStdString());
    if (!named)
      return ReportUsageError("--dither: none, fs или ordered, а не «" + name.toStdString() + "»");
    dither = *named;
  }
  const std::filesystem::path out = ToFileSystemPath(outName);
  const QString paletteName = parser.value(QStringLiteral("remap"));
  const TInputFile palette{paletteName, ToFileSystemPath(paletteName)};
  const TInputFile picture{pictures.constFirst(), ToFileSystemPath(pictures.constFirst())};
  if (const std::optional<std::string> problem = OutputOverwritesInput(out, {picture, palette}))
    return ReportUsageError(*problem);

  TPaletteColors colours{};
  try {
    colours = ImportPaletteFile(palette.Path).Colors;
  } catch (const std::exception& error) {
    ReportFailure(palette.Path, error);
    return ExitFailed;
  }
  QImage indexed;
  try {
    const QImage pixels = ReadPicture(picture.Name);
    indexed = RemapToIndexed(pixels, colours, dither);
    if (HasTransparentPixels(pixels))
      indexed.setColorTable(ColorTableOf(colours, true));
  } catch (const std::exception& error) {
    ReportFailure(picture.Path, error);
    return ExitFailed;
  }
  try {
    WriteIndexedPng(indexed, outName);
  } catch (const std::exception& error) {
    ReportFailure(out, error);
    return ExitFailed;
  }
  return ExitDone;
}

} // namespace palvix
