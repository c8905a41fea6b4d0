#include "headless/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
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

// The window is what is left when no other part is asked for. The picture modes come first: they
// write with --export-filename too.
constexpr std::array<TPartOptions, 2> PartsByOption{{
    {TProgramPart::Pictures, {"make-palette", "remap"}},
    {TProgramPart::Converter, {"export-filename", "export-type"}},
}};

// Options that mean something only beside the mode they refine.
struct TModeOption {
  const char* Option;
  const char* Mode;
};

constexpr std::array<TModeOption, 4> ModeOptions{{
    {"colors", "make-palette"},
    {"base", "make-palette"},
    {"keep", "make-palette"},
    {"dither", "remap"},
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
      "Палитра из изображений и изображение в цветах палитры:\n"
      "  palvix --make-palette [--colors=N] [--base=PALETTE --keep=LIST] --export-filename=OUT "
      "IMAGE...\n"
      "  palvix --remap=PALETTE [--dither=none|fs|ordered] --export-filename=OUT.png IMAGE\n"
      "Читает палитры GIMP (.gpl), JASC и Microsoft RIFF (.pal), Adobe (.act), Paint.NET (.txt),\n"
      "списки hex (.hex), индексированные PNG и BMP и палитры Palvix (.col, .pl);\n"
      "изображения PNG, JPEG, BMP, GIF, WebP и TIFF.\n"
      "Код выхода: 0 - всё сделано, 1 - какой-то файл не удалось прочитать или записать,\n"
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
                     "входные файлы IN, с --make-palette и --remap - изображения IMAGE."),
      QStringLiteral("[FILE]"));
  parser.addOption(QCommandLineOption(
      QStringLiteral("make-palette"),
      QStringLiteral("Составить одну палитру для всех изображений IMAGE вместе и записать её в OUT "
                     "(--export-filename, формат - как при преобразовании), не открывая окна.")));
  parser.addOption(QCommandLineOption(
      QStringLiteral("colors"),
      QStringLiteral("Сколько элементов (0 ... N-1) --make-palette заполняет составленными "
                     "цветами: от 1 до 256, по умолчанию 256; остальные элементы чёрные."),
      QStringLiteral("N")));
  parser.addOption(QCommandLineOption(
      QStringLiteral("base"),
      QStringLiteral("Палитра (любой файл, который читает импорт), из которой элементы --keep "
                     "берут свои цвета."),
      QStringLiteral("PALETTE")));
  parser.addOption(QCommandLineOption(
      QStringLiteral("keep"),
      QStringLiteral("Элементы, которые сохраняют цвета палитры --base и служат изображениям "
                     "наравне с составленными, например 0,16-31,255."),
      QStringLiteral("LIST")));
  parser.addOption(QCommandLineOption(
      QStringLiteral("remap"),
      QStringLiteral("Перевести изображение IMAGE в цвета палитры PALETTE и записать в OUT.png "
                     "(--export-filename) 8-битный PNG с палитрой; прозрачные точки - элемент 0."),
      QStringLiteral("PALETTE")));
  parser.addOption(QCommandLineOption(
      QStringLiteral("dither"),
      QStringLiteral("Дизеринг для --remap: none - без него (по умолчанию), fs - Флойд - "
                     "Стейнберг, ordered - упорядоченный."),
      QStringLiteral("MODE")));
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
  const auto isSet = [&parser](const char* option) {
    return parser.isSet(QString::fromLatin1(option));
  };
  if (isSet("make-palette") && isSet("remap"))
    return std::string("--make-palette и --remap - два разных действия; укажите одно");
  for (const TModeOption& option : ModeOptions)
    if (isSet(option.Option) && !isSet(option.Mode))
      return "--" + std::string(option.Option) + " действует только вместе с --" + option.Mode;
  if (isSet("keep") && !isSet("base"))
    return std::string("--keep без --base: укажите палитру, из которой элементы берут цвета");
  if (isSet("base") && !isSet("keep"))
    return std::string("--base без --keep ничего не меняет: укажите в --keep, какие элементы "
                       "сохранить");
  if (isSet("remap") && isSet("export-type"))
    return std::string("--remap записывает только PNG; --export-type с ним не указывается");
  if (PartFor(parser) != TProgramPart::Window && parser.isSet(QStringLiteral("preview")))
    return std::string("--preview открывает окно и не сочетается с преобразованием");
  return std::nullopt;
}

int ReportUsageError(const std::string& text) {
  std::fputs(("palvix: " + text + "\nПодробнее: palvix --help\n").c_str(), stderr);
  return ExitUsage;
}

std::optional<int> ReadCommandLine(QCommandLineParser& parser, std::optional<TProgramPart> only) {
  AddCommandLineOptions(parser);
  if (!parser.parse(QCoreApplication::arguments()))
    return ReportUsageError(parser.errorText().toStdString());
  if (parser.isSet(QStringLiteral("help")))
    parser.showHelp(ExitDone);
  if (parser.isSet(QStringLiteral("version")))
    parser.showVersion();
  if (const auto problem = UsageProblem(parser))
    return ReportUsageError(*problem);
  if (only && PartFor(parser) != *only) {
    return ReportUsageError(*only == TProgramPart::Pictures
                                ? "этот параметр понимает palvix, а не palvix-pictures"
                                : "этот параметр понимает palvix, а не palvix-editor");
  }
  return std::nullopt;
}

} // namespace palvix
