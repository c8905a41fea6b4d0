#include "headless/convert/converter.h"

#include <QCommandLineParser>
#include <QStringList>
#include <exception>
#include <vector>

#include "core/formats/palette_export.h"
#include "core/formats/palette_import.h"
#include "core/view/quoted_text.h"
#include "headless/command_line.h"
#include "headless/convert/command_messages.h"
#include "headless/convert/output_plan.h"
#include "headless/file_names.h"

namespace palvix {

namespace {

struct TConversion {
  QString InName; // as given, for the messages
  std::filesystem::path In;
  std::filesystem::path Out;
};

// Converts one file and reports on it; false when it failed. A failed read names the input, a
// failed write the output.
bool ConvertAndReport(const TConversion& conversion, TPaletteFormat format) {
  TImportResult result;
  try {
    result = ImportPaletteFile(conversion.In);
  } catch (const std::exception& error) {
    ReportFailure(conversion.In, error);
    return false;
  }
  try {
    ExportPalette(conversion.Out, result.Colors, format);
  } catch (const std::exception& error) {
    ReportFailure(conversion.Out, error);
    return false;
  }
  const std::string warning = DroppedColoursMessage(result);
  if (!warning.empty())
    PrintError(Shown(conversion.In) + ": " + warning);
  return true;
}

// Why the batch may not run as planned, or nothing.
std::optional<std::string> PlanProblem(const std::vector<TConversion>& plan) {
  std::vector<TInputFile> inputs;
  for (const TConversion& conversion : plan)
    inputs.push_back({conversion.InName, conversion.In});
  for (const TConversion& conversion : plan)
    if (const std::optional<std::string> problem = OutputOverwritesInput(conversion.Out, inputs))
      return problem;
  for (std::size_t i = 0; i < plan.size(); ++i)
    for (std::size_t j = i + 1; j < plan.size(); ++j)
      if (SameFile(plan[i].Out, plan[j].Out))
        return "файлы " + Quoted(Shown(plan[i].In), 200) + " и " + Quoted(Shown(plan[j].In), 200) +
               " записались бы в один и тот же файл " + Quoted(Shown(plan[i].Out), 200);
  return std::nullopt;
}

} // namespace

std::string ConvertPaletteFile(const std::filesystem::path& in, const std::filesystem::path& out,
                               TPaletteFormat format) {
  const TImportResult result = ImportPaletteFile(in);
  ExportPalette(out, result.Colors, format);
  return DroppedColoursMessage(result);
}

int RunConverter(const QCommandLineParser& parser) {
  const QStringList inputs = parser.positionalArguments();
  const QString outName = parser.value(QStringLiteral("export-filename"));
  const bool toOneFile = parser.isSet(QStringLiteral("export-filename"));
  const TPaletteFileType* type = nullptr;
  if (parser.isSet(QStringLiteral("export-type"))) {
    const TWrittenType named = WrittenTypeFor(parser, {});
    if (!named.Type)
      return ReportUsageError(named.Problem);
    type = named.Type;
  }
  if (inputs.isEmpty())
    return ReportUsageError("не указан входной файл");

  std::vector<TConversion> plan;
  if (toOneFile) {
    if (inputs.size() != 1)
      return ReportUsageError("с --export-filename указывается ровно один входной файл");
    if (outName.isEmpty())
      return ReportUsageError("в --export-filename не указан выходной файл");
    const std::filesystem::path out = ToFileSystemPath(outName);
    const TWrittenType written = WrittenTypeFor(parser, out);
    if (!written.Type)
      return ReportUsageError(written.Problem);
    type = written.Type;
    plan.push_back({inputs.constFirst(), ToFileSystemPath(inputs.constFirst()), out});
  } else {
    // Each input beside itself, with the type's extension.
    for (const QString& in : inputs) {
      const std::filesystem::path source = ToFileSystemPath(in);
      std::filesystem::path out = source;
      out.replace_extension(std::string(type->Extension));
      plan.push_back({in, source, out});
    }
  }
  if (const std::optional<std::string> problem = PlanProblem(plan))
    return ReportUsageError(*problem);

  // One failure does not stop the rest.
  bool allConverted = true;
  for (const TConversion& conversion : plan)
    allConverted = ConvertAndReport(conversion, type->Format) && allConverted;
  return allConverted ? ExitDone : ExitFailed;
}

} // namespace palvix
