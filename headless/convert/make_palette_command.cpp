#include "headless/convert/make_palette_command.h"

#include <QCommandLineParser>
#include <QImage>
#include <QStringList>
#include <exception>
#include <stdexcept>
#include <vector>

#include "core/formats/palette_export.h"
#include "core/formats/palette_import.h"
#include "core/palette/entry_list.h"
#include "core/quantise/palette_making.h"
#include "headless/command_line.h"
#include "headless/convert/command_messages.h"
#include "headless/convert/output_plan.h"
#include "headless/file_names.h"
#include "headless/pictures/picture_quantise.h"
#include "headless/pictures/picture_reader.h"

namespace palvix {

namespace {

// --colors: 1..256, 256 when not given; nothing for anything else.
std::optional<int> ColourCount(const QCommandLineParser& parser) {
  if (!parser.isSet(QStringLiteral("colors")))
    return PaletteSize;
  bool number = false;
  const int count = parser.value(QStringLiteral("colors")).toInt(&number);
  if (!number || count < 1 || count > PaletteSize)
    return std::nullopt;
  return count;
}

} // namespace

int RunMakePalette(const QCommandLineParser& parser) {
  const QStringList pictures = parser.positionalArguments();
  if (pictures.isEmpty())
    return ReportUsageError("не указано ни одного изображения");
  const QString outName = parser.value(QStringLiteral("export-filename"));
  if (outName.isEmpty())
    return ReportUsageError("с --make-palette нужен --export-filename=OUT: куда записать палитру");
  const std::filesystem::path out = ToFileSystemPath(outName);
  const TWrittenType written = WrittenTypeFor(parser, out);
  if (!written.Type)
    return ReportUsageError(written.Problem);
  const std::optional<int> count = ColourCount(parser);
  if (!count)
    return ReportUsageError("--colors: число цветов от 1 до 256, а не «" +
                            parser.value(QStringLiteral("colors")).toStdString() + "»");
  TSelection kept{};
  if (parser.isSet(QStringLiteral("keep"))) {
    try {
      kept = ParseEntryList(parser.value(QStringLiteral("keep")).toStdString());
    } catch (const std::invalid_argument& error) {
      return ReportUsageError(std::string("--keep: ") + error.what());
    }
  }

  std::vector<TInputFile> inputs;
  for (const QString& picture : pictures)
    inputs.push_back({picture, ToFileSystemPath(picture)});
  std::optional<TInputFile> base;
  if (parser.isSet(QStringLiteral("base"))) {
    const QString name = parser.value(QStringLiteral("base"));
    base = TInputFile{name, ToFileSystemPath(name)};
    inputs.push_back(*base);
  }
  if (const std::optional<std::string> problem = OutputOverwritesInput(out, inputs))
    return ReportUsageError(*problem);

  // Everything is read before anything is written: the first file that fails ends the run.
  TPaletteColors colours{};
  if (base) {
    try {
      colours = ImportPaletteFile(base->Path).Colors;
    } catch (const std::exception& error) {
      ReportFailure(base->Path, error);
      return ExitFailed;
    }
  }
  TColorHistogram histogram;
  for (std::size_t i = 0; i < static_cast<std::size_t>(pictures.size()); ++i) {
    try {
      // One picture in memory at a time: the histogram keeps only its counts.
      const QImage picture = ReadPicture(pictures[static_cast<qsizetype>(i)]);
      histogram.AddPicture(ArgbRowsOf(picture));
    } catch (const std::exception& error) {
      ReportFailure(inputs[i].Path, error);
      return ExitFailed;
    }
  }
  const TMadePalette made = MakePaletteOfCount(histogram, colours, kept, *count);
  try {
    ExportPalette(out, made.Colors, written.Type->Format);
  } catch (const std::exception& error) {
    ReportFailure(out, error);
    return ExitFailed;
  }
  return ExitDone;
}

} // namespace palvix
