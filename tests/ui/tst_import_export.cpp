// Файл › "Импорт…" and "Экспорт…": an import acts as Open, a failure changes nothing, an
// export writes the chosen format and asks before replacing a file.
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "core/color/nearest_stored.h"
#include "core/file/palette_file.h"
#include "core/formats/palette_export.h"
#include "core/palette/palette_editor.h"
#include "tests/ui/test_window.h"
#include "ui/app_title.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// The folder comes from a macro that must expand to a string literal, since the compiler joins it
// with the "/" beside it. Names are read as Latin-1, so they should stay plain ASCII.
QByteArray DataFile(const char* name) {
  return ReadAll(QStringLiteral(PALVIX_TEST_DATA_DIR "/") + QString::fromLatin1(name));
}

// Copies the encoder's output into the type ReadAll returns, so QCOMPARE can set the two side by
// side. Because it is a copy, a temporary vector may be passed in.
QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// The answer is queued before the trigger because the import asks for its file while trigger() is
// still running. When this returns the import is over, and its errors, messages and globals can be
// checked at once.
void Import(TTestWindow& window, const QString& path) {
  window.Dialogs.ImportAnswers.push_back(path);
  window.Form->ImportAction->trigger();
}

} // namespace

// Makes the enum known to QVariant, which carries the "format" column of
// exportWritesTheChosenFormat. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(palvix::TPaletteFormat)

class TestImportExport : public QObject {
  Q_OBJECT

private slots:
  void importActsAsOpen() {
    TTestWindow window;
    // Checked before the import, so that finding the action enabled at the end shows the import
    // enabled it.
    QVERIFY(!window.Form->ExportAction->isEnabled());
    const QString path = window.WriteFile(QStringLiteral("vga.gpl"), DataFile("gimp-style.gpl"));
    Import(window, path);

    QVERIFY(window.Dialogs.Errors.empty());
    QVERIFY(window.Dialogs.Messages.empty());
    QCOMPARE(FilePath, path);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix vga.gpl"));
    QCOMPARE(ApplicationTitle(), QStringLiteral("Palvix vga.gpl"));
    // 255, 0, 0 becomes the nearest stored red; past the 16 colours the palette is black.
    QCOMPARE(CurrentPalette[9], BytesToColor({248, 0, 0}));
    QCOMPARE(CurrentPalette[7], NearestStored(BytesToColor({192, 192, 192})));
    QCOMPARE(CurrentPalette[16], TColor{0});
    // The opened copy and the current one must both be replaced; an import that filled only the
    // current one would fail here.
    QVERIFY(OpenedPalette == CurrentPalette);
    // The raw bytes have to follow the colours: entry 9, whose red was stored as 248, has 0xF8
    // here.
    QCOMPARE(RawSecond[9], std::uint8_t{0xF8});
    QCOMPARE(SwatchMismatch(window.Swatches(), 9, qRgb(248, 0, 0)), QString());
    for (QAction* action :
         {window.Form->N3, window.Form->N6, window.Form->N7, window.Form->ExportAction})
      QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(window.Form->Button1->isEnabled());
  }

  // Qt pairs this table with failedImportChangesNothing by name and runs that test once a row. The
  // file name counts as much as the content, since its extension takes part in how the bytes are
  // judged.
  void failedImportChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "empty.gpl" << QByteArray() << "Файл пуст.";
    QTest::newRow("value above 255") << "big.gpl" << QByteArray("GIMP Palette\n1 2 3\n300 0 0\n")
                                     << "Строка 3: значение 300 больше 255.";
    QTest::newRow("769-byte act") << "t.act" << QByteArray(769, '\x20')
                                  << "Таблица цветов ACT занимает 768 или 772 байта, а этот "
                                     "файл — 769 байт.";
    QTest::newRow("true-colour picture")
        << "photo.png" << DataFile("truecolour.png")
        << "Изображение не индексированное: в нём нет таблицы цветов, из которой взять палитру.";
    // Named as a text format, binary bytes that would fit a .col are refused, not read as one.
    QTest::newRow("binary named .gpl") << "odd.gpl" << QByteArray("\x01\x02\x03\x04", 4)
                                       << "Файл не похож ни на одну известную палитру.";
    // The length is given because a plain literal would end at its first zero byte. The 11 bytes
    // are the 8-byte PNG signature and 3 of the 4 bytes of the first chunk's length.
    QTest::newRow("damaged picture") << "bad.png" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0", 11)
                                     << "Файл PNG обрывается в заголовке.";
  }

  // One reader of .col files: a damaged one is told the same way by Open as by import.
  void damagedPaletteFileIsToldAsOpenTellsIt_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // Colours take two bytes each, so 511 bytes make 255 whole entries and leave one byte without
    // its pair.
    QTest::newRow("odd length") << QByteArray(511, '\x01') << "Read beyond end of file.";
    QTest::newRow("longer than 512 bytes")
        << QByteArray(600, '\x01') << "Это не файл палитры: длина больше 512 байт.";
  }

  // Open and import run one after the other in the same window, so Errors[0] is what Open said and
  // Errors[1] what the import said.
  void damagedPaletteFileIsToldAsOpenTellsIt() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TTestWindow window;
    const QString path = window.WriteFile(QStringLiteral("bad.col"), content);
    window.Dialogs.OpenAnswers.push_back(path);
    window.Form->N2->trigger();
    Import(window, path);
    QCOMPARE(window.Dialogs.Errors.size(), size_t{2});
    // Open's text only has to begin with the message less its full stop, so it may carry on after
    // those words; the import's text must match to the last character.
    QVERIFY2(window.Dialogs.Errors[0].Text.startsWith(message.chopped(1)),
             qPrintable(window.Dialogs.Errors[0].Text));
    QCOMPARE(window.Dialogs.Errors[1].Text, message);
  }

  // Text saved as UTF-16 or UTF-32 reads as the same text, never as a .col's bytes.
  void unicodeTextIsImportedAsText_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("UTF-16LE GIMP") << "utf16le.gpl";
    QTest::newRow("UTF-16BE hex") << "utf16be.hex";
    QTest::newRow("UTF-32LE JASC") << "utf32le.pal";
  }

  void unicodeTextIsImportedAsText() {
    QFETCH(QString, file);
    TTestWindow window;
    // The row's name picks the data file and also names the copy, so each text keeps the extension
    // it is imported under.
    Import(window, window.WriteFile(file, DataFile(qPrintable(file))));
    QVERIFY(window.Dialogs.Errors.empty());
    QCOMPARE(CurrentPalette[0], BytesToColor({8, 20, 32}));
    QCOMPARE(CurrentPalette[1], BytesToColor({200, 100, 48}));
    // The files hold two colours, so black here shows that no leftover bytes of the wider encoding
    // were taken for a third.
    QCOMPARE(CurrentPalette[2], TColor{0});
  }

  void failedImportChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TTestWindow window;
    const QString shown = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes());
    window.Open(shown);
    // Selecting comes before the snapshot, so the selection is part of the state a failed import
    // must leave alone; CheckedCount at the end expects all 256 still checked.
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    const QImage before = window.Swatches();
    // This and rawFirst are copies, not references; otherwise the later checks would compare the
    // globals with themselves.
    const TPaletteColors palette = CurrentPalette;
    const auto rawFirst = RawFirst;

    Import(window, window.WriteFile(name, content));
    QCOMPARE(window.Dialogs.Errors.size(), size_t{1});
    QCOMPARE(window.Dialogs.Errors[0].Text, message);
    QCOMPARE(FilePath, shown);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix sea.col"));
    QCOMPARE(ApplicationTitle(), QStringLiteral("Palvix sea.col"));
    QVERIFY(CurrentPalette == palette);
    QVERIFY(OpenedPalette == palette);
    QVERIFY(RawFirst == rawFirst);
    QCOMPARE(window.Swatches(), before);
    QCOMPARE(window.CheckedCount(), 256);
  }

  // The path is only named and no file is written there. Earlier tests have already shown
  // palettes, so the checks on PaletteShown here and below also rely on a new TTestWindow starting
  // with none.
  void missingFileGivesOpensMessage() {
    TTestWindow window;
    Import(window, window.PathFor(QStringLiteral("gone.gpl")));
    QCOMPARE(window.Dialogs.Errors.size(), size_t{1});
    QCOMPARE(window.Dialogs.Errors[0].Text, QStringLiteral("File not found."));
    QVERIFY(!PaletteShown);
    QVERIFY(!window.Form->ExportAction->isEnabled());
  }

  void cancelledImportChangesNothing() {
    TTestWindow window;
    window.Dialogs.ImportAnswers.push_back(std::nullopt);
    window.Form->ImportAction->trigger();
    // The empty queue proves the dialog was really asked. Without this check, an action that did
    // nothing would pass the test as well.
    QVERIFY(window.Dialogs.ImportAnswers.empty());
    QVERIFY(!PaletteShown);
    QVERIFY(FilePath.isEmpty());
    QVERIFY(window.Dialogs.Errors.empty());
  }

  // Too many colours is a message and not an error, as the import still goes through: 896 - 256 =
  // 640 are dropped. The caption already bears the new file's name.
  void droppedColoursAreReported() {
    TTestWindow window;
    const QString path =
        window.WriteFile(QStringLiteral("all.gpl"), DataFile("mypaint-All_color_choice.gpl"));
    Import(window, path);
    QVERIFY(window.Dialogs.Errors.empty());
    QCOMPARE(window.Dialogs.Messages.size(), size_t{1});
    QCOMPARE(window.Dialogs.Messages[0].Text,
             QStringLiteral("В файле 896 цветов: взяты первые 256, остальные 640 отброшены."));
    QCOMPARE(window.Dialogs.Messages[0].Caption, QStringLiteral("Palvix all.gpl"));
    QCOMPARE(FilePath, path);
    QCOMPARE(CurrentPalette[0], BytesToColor({248, 0, 0}));
  }

  void indexedPictureIsImported() {
    TTestWindow window;
    Import(window, window.WriteFile(QStringLiteral("pic.bmp"), DataFile("indexed.bmp")));
    QVERIFY(window.Dialogs.Errors.empty());
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix pic.bmp"));
    const QImage picture = QImage::fromData(DataFile("indexed.bmp"));
    // Qt's own decoding serves as the reference. A picture without a colour table has a colorCount
    // of 0, and the loop below would then pass without comparing anything.
    QVERIFY(picture.colorCount() > 1);
    for (int i = 0; i < picture.colorCount(); ++i) {
      const QRgb rgb = picture.color(i);
      QCOMPARE(CurrentPalette[static_cast<std::size_t>(i)],
               NearestStored(BytesToColor({static_cast<std::uint8_t>(qRed(rgb)),
                                           static_cast<std::uint8_t>(qGreen(rgb)),
                                           static_cast<std::uint8_t>(qBlue(rgb))})));
    }
  }

  void exportWritesTheChosenFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TPaletteFormat>("format");
    QTest::newRow("gpl") << "out.gpl" << TPaletteFormat::Gpl;
    // This row and the next share the name out.pal, so the export must go by the chosen format,
    // not the extension, and the import must tell the two apart by content.
    QTest::newRow("jasc") << "out.pal" << TPaletteFormat::Jasc;
    QTest::newRow("riff") << "out.pal" << TPaletteFormat::Riff;
    QTest::newRow("act") << "out.act" << TPaletteFormat::Act;
    QTest::newRow("hex") << "out.hex" << TPaletteFormat::Hex;
    QTest::newRow("col") << "out.col" << TPaletteFormat::Palvix;
  }

  // The shown palette goes out as Save would store it, and comes back in as the same 512 bytes.
  void exportWritesTheChosenFormat() {
    QFETCH(QString, name);
    QFETCH(TPaletteFormat, format);
    TTestWindow window;
    const QByteArray original = PatternPaletteBytes(3);
    window.Open(window.WriteFile(QStringLiteral("sea.col"), original));
    const QString out = window.PathFor(name);
    window.Dialogs.ExportAnswers.push_back(TExportChoice{out, format});
    window.Form->ExportAction->trigger();
    QVERIFY(window.Dialogs.Errors.empty());
    // Nothing exists at the path yet, so no question may be asked; exportAsksBeforeReplacing
    // covers the other case.
    QVERIFY(window.Dialogs.ReplaceAsked.empty());
    QCOMPARE(ReadAll(out), Bytes(EncodePalette(CurrentPalette, format, "out")));
    // Export leaves the shown file as it was.
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix sea.col"));

    Import(window, out);
    QVERIFY(window.Dialogs.Errors.empty());
    // Bytes can be compared exactly because the colours came from a stored palette, so rounding to
    // the nearest stored colour on the way back must not move them.
    QCOMPARE(EncodedPalette(CurrentPalette), original);
  }

  // Refuses first, then accepts, in one window. Each export uses up its queued answers, so both
  // are pushed again, while ReplaceAsked keeps growing: 1 after the first pass, 2 after the
  // second.
  void exportAsksBeforeReplacing() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes()));
    const QString out = window.WriteFile(QStringLiteral("old.hex"), QByteArray("keep me\n"));

    window.Dialogs.ExportAnswers.push_back(TExportChoice{out, TPaletteFormat::Hex});
    window.Dialogs.ReplaceAnswers.push_back(false);
    window.Form->ExportAction->trigger();
    QCOMPARE(window.Dialogs.ReplaceAsked, std::vector<QString>{out});
    QCOMPARE(ReadAll(out), QByteArray("keep me\n"));

    window.Dialogs.ExportAnswers.push_back(TExportChoice{out, TPaletteFormat::Hex});
    window.Dialogs.ReplaceAnswers.push_back(true);
    window.Form->ExportAction->trigger();
    QCOMPARE(window.Dialogs.ReplaceAsked.size(), size_t{2});
    QCOMPARE(ReadAll(out), Bytes(EncodePalette(CurrentPalette, TPaletteFormat::Hex, "old")));
    // Covers both passes: declining to replace the file is not reported as an error.
    QVERIFY(window.Dialogs.Errors.empty());
  }

  void failedExportShowsItsMessage() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes()));
    // The parent folder does not exist, so the file cannot be created; the last check confirms
    // that the export did not make the folder and write the file anyway.
    const QString out = window.PathFor(QStringLiteral("no-folder/out.gpl"));
    window.Dialogs.ExportAnswers.push_back(TExportChoice{out, TPaletteFormat::Gpl});
    window.Form->ExportAction->trigger();
    QCOMPARE(window.Dialogs.Errors.size(), size_t{1});
    QCOMPARE(window.Dialogs.Errors[0].Text, QStringLiteral("File not found."));
    QVERIFY(!QFile::exists(out));
  }
};

// Supplies main(), which creates the application object the window needs and runs the slots in
// order of declaration. The .moc include has to follow, because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TestImportExport)
#include "tst_import_export.moc"
