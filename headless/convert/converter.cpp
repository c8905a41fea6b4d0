#include "headless/convert/converter.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <system_error>
#include <vector>

#include "core/file/in_out_error.h"
#include "core/formats/palette_export.h"
#include "core/formats/palette_import.h"
#include "core/view/message_text.h"
#include "core/view/quoted_text.h"
#include "headless/command_line.h"
#include "headless/file_names.h"

namespace palvix {

namespace {

struct TConversion {
  QString InName; // as given, for the messages
  std::filesystem::path In;
  std::filesystem::path Out;
};

void PrintError(const std::string& text) { std::fputs(("palvix: " + text + "\n").c_str(), stderr); }

std::string Shown(const std::filesystem::path& path) {
  return FromFileSystemPath(path).toStdString();
}

std::string TypeNames() {
  std::string names;
  for (const TPaletteFileType& type : PaletteFileTypes())
    if (!type.TypeName.empty())
      names += (names.empty() ? "" : ", ") + std::string(type.TypeName);
  return names;
}

// An error as the converter tells it: the file it is about, then what went wrong in Russian. An
// input/output error also gives the window's own text, so a damaged file reads the same here.
void ReportFailure(const std::filesystem::path& file, const std::exception& error) {
  std::string text = error.what();
  if (const auto* io = dynamic_cast<const EInOutError*>(&error))
    text = InOutErrorTextInRussian(io->ErrorCode) + " (" + io->what() + ")";
  PrintError(Shown(file) + ": " + ErrorBoxText(text));
}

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

// The same file, followed through links: by device and inode where both exist, by the
// resolved path where one does not exist yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error) && !error)
    return true;
  const std::filesystem::path ca = std::filesystem::weakly_canonical(a, error);
  if (error)
    return false;
  const std::filesystem::path cb = std::filesystem::weakly_canonical(b, error);
  return !error && ca == cb;
}

// Why the batch may not run as planned, or nothing.
std::optional<std::string> PlanProblem(const std::vector<TConversion>& plan) {
  for (const TConversion& conversion : plan)
    for (const TConversion& other : plan)
      if (SameFile(conversion.Out, other.In))
        return "выходной файл " + Quoted(Shown(conversion.Out), 200) + " — это входной файл " +
               Quoted(Shown(other.In), 200) + "; укажите другое имя в --export-filename";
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
    const QString name = parser.value(QStringLiteral("export-type"));
    type = FileTypeNamed(name.toLower().toStdString());
    if (!type)
      return ReportUsageError("неизвестный тип «" + name.toStdString() + "»; типы: " + TypeNames());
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
    if (!type)
      type = WrittenTypeForExtension(LowerExtension(out));
    if (!type)
      return ReportUsageError("по имени «" + outName.toStdString() +
                              "» не понять формат; укажите --export-type (" + TypeNames() + ")");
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
