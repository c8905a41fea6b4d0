// The format table is the one list of file types: every row reads back what it writes and is
// told by its content, and its dialog filter and command-line name are where a user looks for
// them.
#include <QCommandLineParser>
#include <QTest>

#include "core/formats/format_detect.h"
#include "core/formats/palette_export.h"
#include "core/formats/palette_format.h"
#include "headless/command_line.h"
#include "tests/ui/test_window.h"
#include "ui/dialogs/file_filters.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Walks the rows of PaletteFileTypes() and holds each against the code that relies on it:
// encoding, detection, reading, the dialog filters and the command-line help. Pattern supplies the
// palette to encode, and Text turns the table's UTF-8 views into QString for comparison with what
// the user interface shows. A row without Write can only be read, so it is left out of the round
// trip and the help check and must be absent from the export dialog.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A palette whose every entry differs, of stored colours.
TPaletteColors Pattern() {
  TPaletteColors palette{};
  // The remainders keep the three fields within 5, 6 and 5 bits, so no field overflows; entry 40
  // gives 8, 280 % 64 = 24 and 215 % 32 = 23.
  for (int i = 0; i < PaletteSize; ++i)
    palette[i] =
        FieldsToColor({static_cast<std::uint8_t>(i % 32), static_cast<std::uint8_t>((i * 7) % 64),
                       static_cast<std::uint8_t>((255 - i) % 32)});
  return palette;
}

} // namespace

class TestFormatTable : public QObject {
  Q_OBJECT

private slots:
  void everyWrittenTypeReadsBackWhatItWrote() {
    for (const TPaletteFileType& type : PaletteFileTypes()) {
      if (!type.Write)
        continue;
      const auto bytes = EncodePalette(Pattern(), type.Format, "table");
      // With an empty extension the content alone must decide; the next line checks that the
      // type's own extension does not change the answer.
      QCOMPARE(int(DetectFileType(bytes, "").Format), int(type.Format));
      QCOMPARE(int(DetectFileType(bytes, type.Extension).Format), int(type.Format));
      const TPaletteEntries entries = type.Read(bytes);
      QCOMPARE(entries.Colors.size(), std::size_t{PaletteSize});
      for (int i = 0; i < PaletteSize; ++i)
        QCOMPARE(BytesToColor(entries.Colors[static_cast<std::size_t>(i)]), Pattern()[i]);
      // Compares addresses: the lookup by name must return this very row, so two rows sharing a
      // name would fail here.
      QCOMPARE(FileTypeNamed(type.TypeName), &type);
    }
  }

  void everyTypeIsOfferedByTheImportDialog() {
    const QStringList filters = ImportFilters();
    for (const TPaletteFileType& type : PaletteFileTypes()) {
      const QString pattern = QStringLiteral("*.") + Text(type.Extension);
      // The first filter is the combined one and must list every type's pattern; the loop below
      // then looks for the type's own filter.
      QVERIFY2(filters.constFirst().contains(pattern), qPrintable(pattern));
      bool named = false;
      // Including " (" in the prefix stops a type whose name merely begins another type's name
      // from matching that one.
      for (const QString& filter : filters)
        named = named || (filter.startsWith(Text(type.FilterName) + QStringLiteral(" (")) &&
                          filter.contains(pattern));
      QVERIFY2(named, qPrintable(Text(type.FilterName)));
    }
  }

  void everyWrittenTypeIsOfferedOnceByTheExportDialog() {
    const std::vector<TExportFilter> filters = ExportFilters();
    for (const TPaletteFileType& type : PaletteFileTypes()) {
      // Filters are matched to rows by address, so each must point into the table and not to a
      // copy.
      const auto offered = std::count_if(filters.begin(), filters.end(),
                                         [&](const TExportFilter& f) { return f.Type == &type; });
      QCOMPARE(offered, type.Write ? 1 : 0);
    }
    // The two-argument arg() fills both places in one pass, so a percent sign in a name would not
    // be taken for a placeholder.
    for (const TExportFilter& filter : filters)
      QCOMPARE(filter.Text, QStringLiteral("%1 (*.%2)")
                                .arg(Text(filter.Type->FilterName), Text(filter.Type->Extension)));
  }

  void everyWrittenTypeIsNamedByHelp() {
    QCommandLineParser parser;
    AddCommandLineOptions(parser);
    const QString help = parser.helpText();
    for (const TPaletteFileType& type : PaletteFileTypes())
      if (type.Write)
        QVERIFY2(help.contains(Text(type.TypeName)), qPrintable(Text(type.TypeName)));
  }

  void openAndSaveOfferThePalvixTypes() {
    // The first brackets belong to the visible name; Qt takes the patterns from the last pair,
    // where they are separated by spaces.
    QCOMPARE(OpenPaletteFilter(), QStringLiteral("файлы палитр (*.col, *.pl) (*.col *.pl)"));
    QCOMPARE(SavePaletteFilters(), (QStringList{QStringLiteral("файл палитр (*.col)"),
                                                QStringLiteral("файл палитр (*.pl)")}));
  }
};

QTEST_MAIN(TestFormatTable)
#include "tst_format_table.moc"
