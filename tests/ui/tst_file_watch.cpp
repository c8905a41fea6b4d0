// The palette file shown, changed by another program: written in place, replaced by a rename or
// deleted, with nothing unsaved and with changes unsaved; and the window's own saves, which stay
// silent however often they replace the file.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include "tests/ui/test_window.h"
#include "ui/commands/palette_history.h"
#include "ui/watch/file_watch.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Long enough for the window to have heard of a change and looked at the file.
void LetTheWatchSettle() { QTest::qWait(10 * TFileWatch::SettleMs); }

void Recolour(TTestWindow& window, int entry, TColor colour) {
  window.Dialogs.ColorAnswers.push_back(colour);
  window.DoubleClickImage(TTestWindow::SwatchCentre(entry));
}

void Save(TTestWindow& window, const QString& path) {
  window.Dialogs.SaveAnswers.push_back(path);
  window.Form->N3->trigger();
}

// Another program writing the file in place, as a plain editor does.
void WriteInPlace(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

// Another program replacing the file as a careful one does: a new file renamed over it.
void ReplaceByRename(const QString& path, const QByteArray& bytes) {
  const QString temporary = path + QStringLiteral(".new");
  WriteInPlace(temporary, bytes);
  if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
    qFatal("cannot rename over %s", qPrintable(path));
}

using TChange = void (*)(const QString&, const QByteArray&);

} // namespace

class TestFileWatch : public QObject {
  Q_OBJECT

private slots:
  void changedWithNothingUnsaved_data() {
    QTest::addColumn<bool>("byRename");
    QTest::addColumn<bool>("reread");
    for (bool byRename : {false, true}) {
      QTest::addRow("%s, Перечитать", byRename ? "renamed over" : "written") << byRename << true;
      QTest::addRow("%s, Оставить", byRename ? "renamed over" : "written") << byRename << false;
    }
  }

  void changedWithNothingUnsaved() {
    QFETCH(bool, byRename);
    QFETCH(bool, reread);
    const TChange change = byRename ? ReplaceByRename : WriteInPlace;
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(1));
    window.Open(sea);
    const TPaletteColors shown = CurrentPalette;
    window.Dialogs.RereadAnswers.push_back(reread);
    change(sea, PatternPaletteBytes(2));
    QTRY_COMPARE(window.Dialogs.RereadAsked.size(), std::size_t{1});
    QCOMPARE(window.Dialogs.RereadAsked[0], QStringLiteral("sea.col"));
    if (reread) {
      QCOMPARE(EncodedPalette(CurrentPalette), PatternPaletteBytes(2));
      QVERIFY(GridMismatch(window.Swatches(), CurrentPalette).isEmpty());
      QVERIFY(window.Form->History->isClean());
    } else {
      QVERIFY(CurrentPalette == shown);
      // The palette kept is no longer the file's: closing asks.
      QVERIFY(!window.Form->History->isClean());
      // The user has seen this change already: saving over it asks nothing more.
      Save(window, sea);
      QVERIFY(window.Dialogs.ReplaceChangedAsked.empty());
      QCOMPARE(ReadAll(sea), EncodedPalette(shown));
    }
    // Still watched: the next change is seen too, and asked about once.
    window.Dialogs.RereadAnswers.push_back(true);
    change(sea, PatternPaletteBytes(3));
    QTRY_COMPARE(window.Dialogs.RereadAsked.size(), std::size_t{2});
    QCOMPARE(EncodedPalette(CurrentPalette), PatternPaletteBytes(3));
    LetTheWatchSettle();
    QCOMPARE(window.Dialogs.RereadAsked.size(), std::size_t{2});
    QCOMPARE(window.Dialogs.Unanswered, 0);
  }

  void changedWithChangesUnsaved_data() {
    QTest::addColumn<bool>("byRename");
    QTest::addColumn<bool>("replace");
    for (bool byRename : {false, true}) {
      QTest::addRow("%s, Да", byRename ? "renamed over" : "written") << byRename << true;
      QTest::addRow("%s, Нет", byRename ? "renamed over" : "written") << byRename << false;
    }
  }

  void changedWithChangesUnsaved() {
    QFETCH(bool, byRename);
    QFETCH(bool, replace);
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(4));
    window.Open(sea);
    Recolour(window, 12, 0x00FC00);
    const TPaletteColors edited = CurrentPalette;
    const int seen = window.Form->Watch->ChangesSeen();
    (byRename ? ReplaceByRename : WriteInPlace)(sea, PatternPaletteBytes(5));
    QTRY_COMPARE(window.Form->Watch->ChangesSeen(), seen + 1);
    // Nothing is asked now: the question comes with the next save.
    QVERIFY(window.Dialogs.RereadAsked.empty());
    QVERIFY(CurrentPalette == edited);

    window.Dialogs.ReplaceChangedAnswers.push_back(replace);
    Save(window, sea);
    QCOMPARE(window.Dialogs.ReplaceChangedAsked, std::vector<QString>{QStringLiteral("sea.col")});
    if (replace) {
      QCOMPARE(ReadAll(sea), EncodedPalette(edited));
      QVERIFY(window.Form->History->isClean());
    } else {
      // Нет saves nothing.
      QCOMPARE(ReadAll(sea), PatternPaletteBytes(5));
      QVERIFY(!window.Form->History->isClean());
      // Saved elsewhere, nothing is asked: that file is no other program's.
      Save(window, window.PathFor(QStringLiteral("copy.col")));
      QCOMPARE(window.Dialogs.ReplaceChangedAsked.size(), std::size_t{1});
      QCOMPARE(ReadAll(window.PathFor(QStringLiteral("copy.col"))), EncodedPalette(edited));
    }
    QCOMPARE(window.Dialogs.Unanswered, 0);
  }

  void deleted() {
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(6));
    window.Open(sea);
    const TPaletteColors shown = CurrentPalette;
    QVERIFY(window.Form->History->isClean());
    QVERIFY(QFile::remove(sea));
    QTRY_VERIFY(!window.Form->History->isClean());
    QVERIFY(CurrentPalette == shown);
    QVERIFY(window.Dialogs.RereadAsked.empty());
    // The palette shown is its only copy now: closing asks.
    QVERIFY(!window.Form->close());
    QCOMPARE(window.Dialogs.SaveChangesAsked, std::vector<QString>{QStringLiteral("sea.col")});
    // Saved again where it was, it is written without a question, and watched again.
    Save(window, sea);
    QCOMPARE(ReadAll(sea), EncodedPalette(shown));
    QVERIFY(window.Dialogs.ReplaceChangedAsked.empty());
    window.Dialogs.RereadAnswers.push_back(false);
    WriteInPlace(sea, PatternPaletteBytes(7));
    QTRY_COMPARE(window.Dialogs.RereadAsked.size(), std::size_t{1});
  }

  // The palette that followed one left unsaved without a step starts saved, as any palette
  // opened does.
  void theNextPaletteStartsSaved() {
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(12));
    const QString reef = window.WriteFile(QStringLiteral("reef.col"), PatternPaletteBytes(13));
    window.Open(sea);
    QVERIFY(QFile::remove(sea));
    QTRY_VERIFY(!window.Form->History->isClean());
    window.Dialogs.SaveChangesAnswers.push_back(TSaveChoice::Discard);
    window.Open(reef);
    QCOMPARE(FilePath, reef);
    QVERIFY(window.Form->History->isClean());
    QVERIFY(window.Form->close());
    QCOMPARE(window.Dialogs.SaveChangesAsked.size(), std::size_t{1});
    QCOMPARE(window.Dialogs.Unanswered, 0);
  }

  void ownSavesStaySilent() {
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(8));
    window.Open(sea);
    for (int round = 0; round < 3; ++round) {
      Recolour(window, 30 + round, 0x0000F8);
      Save(window, sea);
      QCOMPARE(ReadAll(sea), EncodedPalette(CurrentPalette));
      LetTheWatchSettle();
    }
    QCOMPARE(window.Form->Watch->ChangesSeen(), 0);
    QVERIFY(window.Dialogs.RereadAsked.empty());
    QVERIFY(window.Dialogs.ReplaceChangedAsked.empty());
    QVERIFY(window.Form->History->isClean());
    // The renames of those saves left the file watched.
    window.Dialogs.RereadAnswers.push_back(true);
    WriteInPlace(sea, PatternPaletteBytes(9));
    QTRY_COMPARE(window.Dialogs.RereadAsked.size(), std::size_t{1});
    QCOMPARE(EncodedPalette(CurrentPalette), PatternPaletteBytes(9));
  }

  void anImportIsNotWatched() {
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(10));
    window.Open(sea);
    const QString gpl =
        window.WriteFile(QStringLiteral("sea.gpl"), "GIMP Palette\nName: sea\n#\n 0 0 0\tBlack\n");
    window.Dialogs.ImportAnswers.push_back(gpl);
    window.Form->ImportAction->trigger();
    QCOMPARE(FilePath, gpl);
    // The file opened before is no longer shown: its changes are none of the window's business.
    WriteInPlace(sea, PatternPaletteBytes(11));
    LetTheWatchSettle();
    QVERIFY(window.Dialogs.RereadAsked.empty());
    QVERIFY(window.Form->Watch->WatchedPath().isEmpty());
  }
};

QTEST_MAIN(TestFileWatch)
#include "tst_file_watch.moc"
