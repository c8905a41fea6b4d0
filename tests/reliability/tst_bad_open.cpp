// Bad inputs for "Открыть", each answered through the window's open dialog: the error box
// shows the read's error and the window, the palettes and the caption stay as they were.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/view/entry_text.h"
#include "tests/reliability/file_sites.h"
#include "tests/reliability/window_state.h"
#include "tests/ui/test_window.h"
#include "ui/app_title.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// A window with a palette open, two marks, the full path in the caption and the intensity
// panel up with an unapplied change: a failed Open must keep all of it.
void BringToUse(TTestWindow& window) {
  window.Open(window.WriteFile(QStringLiteral("shown.col"), PatternPaletteBytes(3)));
  window.ClickCheckBox(5);
  window.ClickCheckBox(77);
  window.Form->N7->trigger();
  QTest::mouseClick(window.Form->Button3, Qt::LeftButton);
  // This key press makes the change that stays unapplied. Button4 is only looked at, since
  // clicking it could end the state this helper sets up.
  QTest::keyClick(window.Form->UpDown2, Qt::Key_Up);
  // qFatal ends the whole run. A QVERIFY here would return from this helper only, and the test
  // would go on with a window that is not in use.
  if (!window.Dialogs.Errors.empty() || !window.Form->Button4->isEnabled())
    qFatal("the window could not be brought into use");
}

// Returns an empty string when the list matches, otherwise the first mismatch. An item with a
// check mark counts as a mismatch, so this fits only a list without marks.
QString ListShows(const QListWidget* list, const TPaletteColors& palette) {
  // Checked before the loop because item() returns null past the end of the list.
  if (list->count() != PaletteSize)
    return QStringLiteral("%1 items").arg(list->count());
  for (int i = 0; i < PaletteSize; ++i) {
    const QString label = QString::fromStdString(EntryLabel(i, palette[i]));
    if (list->item(i)->text() != label || list->item(i)->checkState() != Qt::Unchecked)
      return QStringLiteral("item %1 is \"%2\", expected \"%3\"")
          .arg(i)
          .arg(list->item(i)->text(), label);
  }
  return {};
}

// Entry i takes bytes 2i and 2i + 1. An odd last byte is ignored, and entries past the end of the
// bytes stay 0: 100 bytes fill entries 0 to 49.
TPaletteColors Decoded(const QByteArray& bytes) {
  TPaletteColors palette{};
  for (int i = 0; 2 * i + 1 < bytes.size() && i < PaletteSize; ++i)
    palette[i] = DecodedEntry(bytes, i);
  return palette;
}

// Opens the path through the window and checks the single error box and the unchanged window.
void ExpectRefused(TTestWindow& window, const QString& path, const QString& error) {
  // Both snapshots must be taken before Open. The window must have shown no error box yet, because
  // the count below has to come to exactly one.
  const TWindowState before = CaptureWindow(*window.Form);
  const QString title = ApplicationTitle();
  window.Open(path);
  // The count goes first: a failed QCOMPARE returns at once, so Errors[0] is never read from an
  // empty list.
  QCOMPARE(window.Dialogs.Errors.size(), size_t{1});
  QCOMPARE(window.Dialogs.Errors[0].Text, error);
  QCOMPARE(window.Dialogs.Errors[0].Caption, title);
  QVERIFY(window.Dialogs.Messages.empty());
  QVERIFY(window.Dialogs.OpenAnswers.empty());
  const QString difference = WindowDifference(before, CaptureWindow(*window.Form));
  QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

} // namespace

class TestBadOpen : public QObject {
  Q_OBJECT

private slots:
  // The inputs are made here only to learn which ones this machine can make. Their folder goes
  // when this function returns, so a row carries the input's name, not its path, and the test
  // makes the inputs again. Each input gives two rows.
  void refusedWithItsErrorAndNothingChanged_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inUse");
    QTemporaryDir folder;
    for (const TBadOpen& bad : MakeBadOpens(folder.path())) {
      QTest::addRow("%s, first Open", qPrintable(bad.Name)) << bad.Name << false;
      QTest::addRow("%s, palette shown", qPrintable(bad.Name)) << bad.Name << true;
    }
  }

  void refusedWithItsErrorAndNothingChanged() {
    QFETCH(QString, kind);
    QFETCH(bool, inUse);
    TTestWindow window;
    if (inUse)
      BringToUse(window);
    const QString folder = window.PathFor(QStringLiteral("bad"));
    QVERIFY(QDir().mkpath(folder));
    for (const TBadOpen& bad : MakeBadOpens(folder)) {
      if (bad.Name == kind)
        return ExpectRefused(window, bad.Path, bad.Error);
    }
    // Reached when no input has the row's name, although it could be made while the rows were
    // built.
    QFAIL("this machine could not make the input again");
  }

  void fileWithoutReadPermission_data() {
    QTest::addColumn<bool>("inUse");
    QTest::newRow("first Open") << false;
    QTest::newRow("palette shown") << true;
  }

  void fileWithoutReadPermission() {
    QFETCH(bool, inUse);
    TTestWindow window;
    if (inUse)
      BringToUse(window);
    const QString path = window.WriteFile(QStringLiteral("secret.col"), PatternPaletteBytes(8));
    // Write permission alone remains, so the owner cannot read the file either. Root ignores these
    // bits, hence the switch to nobody below.
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    // The folders must stay passable, so that it is the file's own bits that refuse.
    const QString error = OpenFolderToNobody(QDir::tempPath(), window.PathFor({}));
    if (!error.isEmpty())
      QSKIP(qPrintable(error));
    // Comes after all preparation, which needs the test's own rights. Being declared after the
    // window, it is also destroyed before it.
    const TAsNobody nobody;
    if (!nobody.Error().isEmpty())
      QSKIP(qPrintable(nobody.Error()));
    ExpectRefused(window, path, QStringLiteral("File access denied."));
  }

  // Zero bytes are no error: every entry becomes 0. Starting from a window in use shows that the
  // old palette goes, and the marks on 5 and 77 too, since ListShows accepts no checked item.
  void emptyFileOpensAsBlack() {
    TTestWindow window;
    BringToUse(window);
    const QString path = window.WriteFile(QStringLiteral("empty.col"), {});
    window.Open(path);
    QVERIFY(window.Dialogs.Errors.empty());
    const TPaletteColors black{};
    QVERIFY(OpenedPalette == black);
    QVERIFY(CurrentPalette == black);
    QCOMPARE(FilePath, path);
    QCOMPARE(ApplicationTitle(), QStringLiteral("Palvix empty.col"));
    QString mismatch = ListShows(window.List(), black);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    mismatch = GridMismatch(window.Swatches(), black);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  void shortFileAfterAFullOneHasABlackTail() {
    TTestWindow window;
    // Every entry is non-zero first, so one left over from this file would show up in the black
    // tail.
    window.Open(window.WriteFile(QStringLiteral("white.col"), QByteArray(512, '\xFF')));
    const QByteArray shortBytes = PatternPaletteBytes(6).left(100);
    window.Open(window.WriteFile(QStringLiteral("short.col"), shortBytes));
    QVERIFY(window.Dialogs.Errors.empty());
    const TPaletteColors expected = Decoded(shortBytes);
    // Entry 49 is the last one the 100 bytes hold and entry 50 the first they lack. Were 49 black
    // as well, the place of the cut would not show.
    QVERIFY(expected[49] != 0);
    QCOMPARE(CurrentPalette[50], TColor{0});
    QVERIFY(OpenedPalette == expected);
    QVERIFY(CurrentPalette == expected);
    QString mismatch = ListShows(window.List(), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    mismatch = GridMismatch(window.Swatches(), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // Qt cannot hold bytes that are not UTF-8 in a file name: the name the window gets carries
  // replacement characters instead and names no file. It must fail like any missing file.
  void nameThatIsNotUtf8() {
    TTestWindow window;
    BringToUse(window);
    const QByteArray raw = QFile::encodeName(window.PathFor({})) + "/pal-\xFF\xFE.col";
    // The file is made and removed through the native path, which keeps the raw bytes that a
    // QString would lose.
    const std::filesystem::path native(raw.toStdString());
    {
      std::FILE* file = std::fopen(native.c_str(), "wb");
      QVERIFY(file);
      QCOMPARE(std::fwrite(PatternPaletteBytes(9).constData(), 1, 512, file), size_t{512});
      std::fclose(file);
    }
    QVERIFY(std::filesystem::exists(native));
    const QString name = QFile::decodeName(raw);
    // Makes sure the name really changed on its way through Qt. Otherwise it would name the
    // existing file and Open would have no reason to fail.
    QVERIFY(QFile::encodeName(name) != raw);
    ExpectRefused(window, name, QStringLiteral("File not found."));
    // Qt cannot remove it either.
    QVERIFY(std::filesystem::remove(native));
  }

  // The counterpart of the case above: a name outside ASCII but valid in UTF-8 must open, and
  // reach both the window's title and ApplicationTitle intact.
  void nameInCyrillicOpens() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(10);
    const QString path = window.WriteFile(QStringLiteral("палитра моря.col"), bytes);
    window.Open(path);
    QVERIFY(window.Dialogs.Errors.empty());
    QVERIFY(CurrentPalette == Decoded(bytes));
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix палитра моря.col"));
    QCOMPARE(ApplicationTitle(), QStringLiteral("Palvix палитра моря.col"));
  }
};

QTEST_MAIN(TestBadOpen)
#include "tst_bad_open.moc"
