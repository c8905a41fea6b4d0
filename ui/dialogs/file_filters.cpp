#include "ui/dialogs/file_filters.h"

#include <QFileInfo>

namespace palvix {

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Pattern(const TPaletteFileType& type) {
  return QStringLiteral("*.") + Text(type.Extension);
}

std::vector<const TPaletteFileType*> PalvixTypes() {
  std::vector<const TPaletteFileType*> types;
  for (const TPaletteFileType& type : PaletteFileTypes())
    if (type.Format == TPaletteFormat::Palvix)
      types.push_back(&type);
  return types;
}

} // namespace

QString OpenPaletteFilter() {
  QStringList shown;
  QStringList patterns;
  for (const TPaletteFileType* type : PalvixTypes()) {
    shown << Pattern(*type);
    patterns << Pattern(*type);
  }
  // Qt reads the patterns from the last brackets; the dialog hides them, leaving the caption.
  return QStringLiteral("файлы палитр (%1) (%2)")
      .arg(shown.join(QStringLiteral(", ")), patterns.join(QLatin1Char(' ')));
}

QStringList SavePaletteFilters() {
  QStringList filters;
  for (const TPaletteFileType* type : PalvixTypes())
    filters << QStringLiteral("файл палитр (%1)").arg(Pattern(*type));
  return filters;
}

QStringList ImportFilters() {
  QStringList all;
  QStringList names;
  QList<QStringList> patterns;
  for (const TPaletteFileType& type : PaletteFileTypes()) {
    if (!all.contains(Pattern(type)))
      all << Pattern(type);
    const QString name = Text(type.FilterName);
    const qsizetype at = names.indexOf(name);
    if (at < 0) {
      names << name;
      patterns << QStringList{Pattern(type)};
    } else {
      patterns[at] << Pattern(type);
    }
  }
  QStringList filters{QStringLiteral("все палитры (%1)").arg(all.join(QLatin1Char(' ')))};
  for (qsizetype i = 0; i < names.size(); ++i)
    filters << QStringLiteral("%1 (%2)").arg(names[i], patterns[i].join(QLatin1Char(' ')));
  return filters;
}

std::vector<TExportFilter> ExportFilters() {
  std::vector<TExportFilter> filters;
  for (const TPaletteFileType& type : PaletteFileTypes())
    if (type.Write)
      filters.push_back(
          {QStringLiteral("%1 (%2)").arg(Text(type.FilterName), Pattern(type)), &type});
  return filters;
}

TPaletteFormat ExportFormatFor(const QString& path, const TPaletteFileType& filterType) {
  const std::string extension = QFileInfo(path).suffix().toLower().toStdString();
  if (extension == "pal" || extension == filterType.Extension)
    return filterType.Format;
  const TPaletteFileType* named = WrittenTypeForExtension(extension);
  return named ? named->Format : filterType.Format;
}

} // namespace palvix
