// The file dialogs' filters, made from the format table so that a new format shows up in them
// by its row alone.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/formats/palette_format.h"

namespace palvix {

// Open's one filter, "файлы палитр (*.col, *.pl)", with the patterns Qt reads after it.
QString OpenPaletteFilter();
// Save's two, "файл палитр (*.col)" first.
QStringList SavePaletteFilters();
// Import's: every readable type together, then one per type name ("палитра Palvix (*.col *.pl)").
QStringList ImportFilters();

// Export's: one per writable type, .pal twice (JASC, RIFF), told apart by the filter.
struct TExportFilter {
  QString Text;
  const TPaletteFileType* Type;
};
std::vector<TExportFilter> ExportFilters();

// The type a name typed under an export filter is written as: the filter's, unless the name
// plainly asks for another one (.gpl while JASC is chosen); .pal keeps the filter's choice.
TPaletteFormat ExportFormatFor(const QString& path, const TPaletteFileType& filterType);

} // namespace palvix
