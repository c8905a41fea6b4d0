#include "headless/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <array>
#include <cstdio>

#include "core/formats/palette_format.h"

namespace palvix {

namespace {

struct TPartOptions {
  TProgramPart Part;
  std::array<const char*, 2> Options; // any of them asks for the part
};

// The window is what is left when no other part is asked for.
constexpr std::array<TPartOptions, 1> PartsByOption{{
    {TProgramPart::Converter, {"export-filename", "export-type"}},
}};

QString WrittenTypeNames() {
  QStringList names;
  for (const TPaletteFileType& type : PaletteFileTypes())
    if (!type.TypeName.empty())
      names << QString::fromUtf8(type.TypeName.data(),
                                 static_cast<qsizetype>(type.TypeName.size()));
  return names.join(QStringLiteral(", "));
}

} // namespace

void AddCommandLineOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Palvix - редактор палитр\n\n"
      "Преобразование без окна:\n"
      "  palvix --export-filename=OUT [--export-type=TYPE] IN\n"
      "  palvix --export-type=TYPE IN...\n"
      "Читает палитры GIMP (.gpl), JASC и Microsoft RIFF (.pal), Adobe (.act), Paint.NET (.txt),\n"
      "списки hex (.hex), индексированные PNG и BMP и палитры Palvix (.col, .pl).\n"
      "Код выхода: 0 - всё преобразовано, 1 - какой-то файл не удалось преобразовать,\n"
      "2 - ошибка в командной строке."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(QCommandLineOption(
      QStringLiteral("export-filename"),
      QStringLiteral("Записать палитру из IN в файл OUT, не открывая окна; формат - по расширению "
                     "OUT (.col, .pl, .gpl, .pal - JASC, .act, .hex) или по --export-type."),
      QStringLiteral("OUT")));
  parser.addOption(QCommandLineOption(
      QStringLiteral("export-type"),
      QStringLiteral("Формат записи: %1. Без --export-filename каждый IN записывается рядом с "
                     "ним, под тем же именем с расширением типа.")
          .arg(WrittenTypeNames()),
      QStringLiteral("TYPE")));
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("Файл палитры (*.col, *.pl), открываемый при запуске; при преобразовании - "
                     "входные файлы IN."),
      QStringLiteral("[FILE]"));
  parser.addOption({QStringLiteral("preview"),
                    QStringLiteral("Открыть индексированное изображение IMAGE в окне просмотра "
                                   "(после файла палитры FILE)."),
                    QStringLiteral("IMAGE")});
}

TProgramPart PartFor(const QCommandLineParser& parser) {
  for (const TPartOptions& part : PartsByOption)
    for (const char* option : part.Options)
      if (parser.isSet(QString::fromLatin1(option)))
        return part.Part;
  return TProgramPart::Window;
}

std::optional<std::string> UsageProblem(const QCommandLineParser& parser) {
  // The last of two values would silently win, and the first was meant as much.
  for (const QString& name : parser.optionNames())
    if (parser.optionNames().count(name) > 1)
      return "параметр --" + name.toStdString() + " указан дважды";
  if (PartFor(parser) != TProgramPart::Window && parser.isSet(QStringLiteral("preview")))
    return std::string("--preview открывает окно и не сочетается с преобразованием");
  return std::nullopt;
}

int ReportUsageError(const std::string& text) {
  std::fputs(("palvix: " + text + "\nПодробнее: palvix --help\n").c_str(), stderr);
  return ExitUsage;
}

} // namespace palvix
