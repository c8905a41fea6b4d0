// Where Save writes: it suggests a palette file (".col" beside an imported file of another
// format), and asks before a file that is no palette is replaced by one.
#include <QAction>
#include <QTest>

#include "tests/ui/test_window.h"
#include "ui/app_title.h"
#include "ui/commands/palette_history.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

QByteArray DataFile(const QString& name) {
  return ReadAll(QStringLiteral(PALVIX_TEST_DATA_DIR "/") + name);
}

void Import(TTestWindow& window, const QString& path) {
  window.Dialogs.ImportAnswers.push_back(path);
  window.Form->ImportAction->trigger();
}

// A change of entry 0, so that there is something unsaved.
void Recolour(TTestWindow& window) {
  window.Dialogs.ColorAnswers.push_back(CurrentPalette[0] == 0x0000F8 ? 0x00FC00 : 0x0000F8);
  window.DoubleClickImage(TTestWindow::SwatchCentre(0));
}

} // namespace

class TestSaveTarget : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseProgramFont(); }

  // The imported file's folder and name, with ".col": never the imported file itself, which a
  // save would turn into 512 bytes of another format.
  void importSuggestsAPaletteFileBesideIt_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("GIMP") << "gimp-style.gpl"
                          << "Plasma.gpl"
                          << "Plasma.col";
    QTest::newRow("JASC") << "jasc-crlf.pal"
                          << "vga.pal"
                          << "vga.col";
    QTest::newRow("hex list") << "lospec.hex"
                              << "lospec.hex"
                              << "lospec.col";
    QTest::newRow("indexed PNG") << "indexed.png"
                                 << "sprite.png"
                                 << "sprite.col";
  }

  void importSuggestsAPaletteFileBesideIt() {
    QFETCH(QString, data);
    QFETCH(QString, imported);
    QFETCH(QString, suggested);
    TTestWindow window;
    const QByteArray bytes = DataFile(data);
    QVERIFY(!bytes.isEmpty());
    const QString path = window.WriteFile(imported, bytes);
    Import(window, path);
    QVERIFY(window.Dialogs.Errors.empty());

    window.Dialogs.SaveAnswers.push_back(std::nullopt);
    window.Form->N3->trigger();
    QCOMPARE(window.Dialogs.SaveDialogSuggestions.size(), std::size_t{1});
    QCOMPARE(window.Dialogs.SaveDialogSuggestions.back(), window.PathFor(suggested));
    // The caption and the title still name the file the palette came from.
    QCOMPARE(FilePath, path);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix ") + imported);
    QCOMPARE(ReadAll(path), bytes);
  }

  // A palette file shown is saved where it came from, ".pl" as ".pl".
  void openOfAPlSuggestsItself() {
    TTestWindow window;
    const QString path = window.WriteFile(QStringLiteral("sea.pl"), PatternPaletteBytes(4));
    window.Open(path);
    window.Dialogs.SaveAnswers.push_back(std::nullopt);
    window.Form->N3->trigger();
    QCOMPARE(window.Dialogs.SaveDialogSuggestions, std::vector<QString>{path});
  }

  // Taking the suggestion writes the palette file and leaves the imported file as it was.
  void savingTheSuggestionKeepsTheImport() {
    TTestWindow window;
    const QByteArray gpl = DataFile(QStringLiteral("gimp-style.gpl"));
    const QString path = window.WriteFile(QStringLiteral("Plasma.gpl"), gpl);
    Import(window, path);
    Recolour(window);
    window.Dialogs.SaveAnswers.push_back(window.PathFor(QStringLiteral("Plasma.col")));
    window.Form->N3->trigger();

    QVERIFY(window.Dialogs.Errors.empty());
    QVERIFY(window.Dialogs.NonPaletteAsked.empty());
    QCOMPARE(ReadAll(window.PathFor(QStringLiteral("Plasma.col"))), EncodedPalette(CurrentPalette));
    QCOMPARE(ReadAll(path), gpl);
    QVERIFY(window.Form->History->isClean());
  }

  // A file chosen in the save dialog that is no palette file is replaced only on "Да".
  void replacingAnotherFileAsks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("answer");
    const QByteArray gpl = DataFile(QStringLiteral("gimp-style.gpl"));
    QTest::newRow("GIMP palette, Да") << "Plasma.gpl" << gpl << true << true;
    QTest::newRow("GIMP palette, Нет") << "Plasma.gpl" << gpl << true << false;
    QTest::newRow(".col longer than a palette, Нет")
        << "long.col" << PatternPaletteBytes(1).repeated(2) << true << false;
    QTest::newRow("palette file, not asked")
        << "old.col" << PatternPaletteBytes(1) << false << true;
  }

  void replacingAnotherFileAsks() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, asks);
    QFETCH(bool, answer);
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(6)));
    Recolour(window);
    const QString target = window.WriteFile(name, content);
    window.Dialogs.SaveAnswers.push_back(target);
    if (asks)
      window.Dialogs.NonPaletteAnswers.push_back(answer);
    window.Form->N3->trigger();

    QCOMPARE(window.Dialogs.NonPaletteAsked,
             asks ? std::vector<QString>{target} : std::vector<QString>{});
    QVERIFY(window.Dialogs.Errors.empty());
    QCOMPARE(window.Dialogs.Unanswered, 0);
    const bool written = !asks || answer;
    QCOMPARE(ReadAll(target), written ? EncodedPalette(CurrentPalette) : content);
    QCOMPARE(window.Form->History->isClean(), written);
  }

  // "Нет" on the way out is a cancelled save: the palette and the window stay.
  void noOnTheWayOutKeepsTheWindow() {
    TTestWindow window;
    const QByteArray gpl = DataFile(QStringLiteral("gimp-style.gpl"));
    const QString path = window.WriteFile(QStringLiteral("Plasma.gpl"), gpl);
    Import(window, path);
    Recolour(window);
    window.Dialogs.SaveChangesAnswers.push_back(TSaveChoice::Save);
    window.Dialogs.SaveAnswers.push_back(path);
    window.Dialogs.NonPaletteAnswers.push_back(false);
    QVERIFY(!window.Form->close());

    QVERIFY(window.Form->isVisible());
    QCOMPARE(window.Dialogs.NonPaletteAsked, std::vector<QString>{path});
    QCOMPARE(ReadAll(path), gpl);
    QVERIFY(!window.Form->History->isClean());
  }
};

QTEST_MAIN(TestSaveTarget)
#include "tst_save_target.moc"
