// Open, save, the window caption and the application title.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "core/view/swatch_grid.h"
#include "tests/ui/test_window.h"
#include "ui/app_title.h"
#include "ui/grid/swatch_image.h"

using namespace palvix;
using namespace palvix::testing;

namespace {} // namespace

// Drives the main window through menu actions, drag events and shortcuts, then reads the caption,
// the application title and the globals FilePath, PaletteShown, ShowFullPath and CurrentPalette.
// Each test builds its own TTestWindow, whose Dialogs member answers for the file dialogs and
// collects error messages in Errors. An answer must be queued in OpenAnswers or SaveAnswers before
// the command that asks for it is triggered. WriteFile and PathFor supply paths in the window's
// test folder, the first with a file behind the path, the second without making one.
class TestFileCommands : public QObject {
  Q_OBJECT

private slots:
  void captionAndTitle() {
    TTestWindow window;
    // Read before a file is opened, so this is the title with no file name in it; only its not
    // being empty is required.
    const QString defaultTitle = ApplicationTitle();
    QVERIFY(!defaultTitle.isEmpty());
    const QString path = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes());
    window.Open(path);
    QCOMPARE(FilePath, path);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix sea.col"));
    QCOMPARE(ApplicationTitle(), QStringLiteral("Palvix sea.col"));

    // The command's text names what the next trigger will show, so it offers the file name while
    // the path is in the caption. The application title keeps the bare name either way.
    window.Form->N7->trigger();
    QVERIFY(ShowFullPath);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix ") + path);
    QCOMPARE(window.Form->N7->text(), QStringLiteral("Имя &файла"));
    QCOMPARE(ApplicationTitle(), QStringLiteral("Palvix sea.col"));

    // A second trigger must undo the first completely: the flag, the caption and the command's own
    // text.
    window.Form->N7->trigger();
    QVERIFY(!ShowFullPath);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix sea.col"));
    QCOMPARE(window.Form->N7->text(), QStringLiteral("Путь к &файлу"));

    // With the full path shown, the next Open shows the new full path; the title, the name.
    window.Form->N7->trigger();
    const QString other = window.WriteFile(QStringLiteral("reef.pl"), PatternPaletteBytes(4));
    window.Open(other);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix ") + other);
    QCOMPARE(ApplicationTitle(), QStringLiteral("Palvix reef.pl"));
    QVERIFY(window.Dialogs.Errors.empty());
  }

  // Takes a snapshot of a window in use, lets an open fail and compares everything with the
  // snapshot.
  void failedOpenChangesNothing() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes();
    const QString path = window.WriteFile(QStringLiteral("sea.col"), bytes);
    window.Open(path);
    // Marks all the entries, so that there are marks for the failed open to lose; the count of 256
    // at the end depends on this click.
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    // Taken after the click, so the picture compared later includes the frames of the marked
    // swatches.
    const QImage before = window.Swatches();
    const TPaletteColors palette = CurrentPalette;

    window.Open(window.PathFor(QStringLiteral("missing.col")));
    QCOMPARE(window.Dialogs.Errors.size(), size_t{1});
    QCOMPARE(window.Dialogs.Errors[0].Text, QStringLiteral("File not found."));
    // The error is captioned with the application title, which still names the file that stays
    // open.
    QCOMPARE(window.Dialogs.Errors[0].Caption, QStringLiteral("Palvix sea.col"));
    QCOMPARE(FilePath, path);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix sea.col"));
    QCOMPARE(ApplicationTitle(), QStringLiteral("Palvix sea.col"));
    QVERIFY(CurrentPalette == palette);
    QCOMPARE(window.Swatches(), before);
    QCOMPARE(window.CheckedCount(), 256);
  }

  // The same failure with no earlier palette to fall back on: the window must stay as it started,
  // with a caption that names no file.
  void failedFirstOpenKeepsCommandsDisabled() {
    TTestWindow window;
    const QString title = ApplicationTitle();
    window.Open(window.PathFor(QStringLiteral("missing.col")));
    QCOMPARE(window.Dialogs.Errors.size(), size_t{1});
    QCOMPARE(window.Dialogs.Errors[0].Text, QStringLiteral("File not found."));
    QCOMPARE(window.Dialogs.Errors[0].Caption, title);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix"));
    QVERIFY(FilePath.isEmpty());
    QVERIFY(!PaletteShown);
    // These commands need a palette, so a failed first open must not enable them.
    QVERIFY(!window.Form->Button1->isEnabled());
    QVERIFY(!window.Form->N3->isEnabled());
    QVERIFY(!window.Form->N6->isEnabled());
    QVERIFY(!window.Form->N7->isEnabled());
    // A null surface means that no swatch has been drawn.
    QVERIFY(window.Form->Image1->Surface().isNull());
  }

  void cancelledOpenChangesNothing() {
    TTestWindow window;
    // An empty optional is the dialog's answer for Cancel.
    window.Dialogs.OpenAnswers.push_back(std::nullopt);
    window.Form->N2->trigger();
    // The answer has been used up, which proves that the dialog was asked; without this check a
    // command that did nothing would pass too.
    QVERIFY(window.Dialogs.OpenAnswers.empty());
    QVERIFY(!PaletteShown);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix"));
    QVERIFY(window.Dialogs.Errors.empty());
  }

  // Both rows start from the same .col source and expect the same encoding, so the target's
  // extension must not alter the bytes.
  void saveWritesCurrentPalette_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow(".col") << "out.col";
    QTest::newRow(".pl") << "out.pl";
  }

  void saveWritesCurrentPalette() {
    QFETCH(QString, name);
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(5);
    const QString path = window.WriteFile(QStringLiteral("sea.col"), bytes);
    window.Open(path);
    // An edit that lives in CurrentPalette only: Save must write it.
    SetEntry(9, 0x00F800F8);

    const QString target = window.PathFor(name);
    window.Dialogs.SaveAnswers.push_back(target);
    window.Form->N3->trigger();
    QVERIFY(window.Dialogs.Errors.empty());
    const QByteArray written = ReadAll(target);
    QCOMPARE(written, EncodedPalette(CurrentPalette));
    // An entry takes two bytes, so entry 9 lies at 9 * 2 = 18 and 19. Those two must differ from
    // the source, while bytes 0 to 17 and 20 onwards must match it.
    QCOMPARE(written.mid(0, 18), bytes.mid(0, 18));
    QVERIFY(written.mid(18, 2) != bytes.mid(18, 2));
    QCOMPARE(written.mid(20), bytes.mid(20));
    // Saving under another name leaves the window on the file it opened.
    QCOMPARE(FilePath, path);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix sea.col"));
  }

  void cancelledSaveWritesNothing() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes()));
    window.Dialogs.SaveAnswers.push_back(std::nullopt);
    window.Form->N3->trigger();
    QVERIFY(window.Dialogs.SaveAnswers.empty());
    // An empty name gives the folder itself. Listing it catches a file written under an unexpected
    // name, which a check of one path would miss.
    QCOMPARE(QDir(window.PathFor({})).entryList(QDir::Files), QStringList{"sea.col"});
  }

  void failedSaveShowsError() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes()));
    // The folders in this path do not exist, so the file cannot be created there.
    window.Dialogs.SaveAnswers.push_back(window.PathFor(QStringLiteral("no/such/folder/x.col")));
    window.Form->N3->trigger();
    QCOMPARE(window.Dialogs.Errors.size(), size_t{1});
    // Only the presence of a message is required here, not its wording.
    QVERIFY(!window.Dialogs.Errors[0].Text.isEmpty());
    QCOMPARE(window.Dialogs.Errors[0].Caption, QStringLiteral("Palvix sea.col"));
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix sea.col"));
  }

  void droppedFileOpens() {
    TTestWindow window;
    const QString path = window.WriteFile(QStringLiteral("drop.col"), PatternPaletteBytes());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = window.Form->rect().center();
    // The event keeps a pointer to the mime data without owning it, so data must outlive both
    // events.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.Form.get(), &enter);
    QVERIFY(enter.isAccepted());
    // Sent straight to the window, so the drop would arrive even if the enter event had been
    // refused; that is why acceptance is checked separately above.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.Form.get(), &drop);
    QCOMPARE(FilePath, path);
    QVERIFY(PaletteShown);
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix drop.col"));
  }

  void remoteFileIsNotAccepted() {
    TTestWindow window;
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/sea.col"))});
    QDragEnterEvent enter(window.Form->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
    // Clears the flag first, so that an accepted event afterwards can only be the window's doing.
    enter.setAccepted(false);
    QApplication::sendEvent(window.Form.get(), &enter);
    QVERIFY(!enter.isAccepted());
  }

  void shortcutsOpenAndSave() {
    TTestWindow window;
    QApplication::setActiveWindow(window.Form.get());
    // Shortcuts work only in an active window, and activation may take time, so the keys must wait
    // for it.
    QVERIFY(QTest::qWaitForWindowActive(window.Form.get()));
    const QString path = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes());
    window.Dialogs.OpenAnswers.push_back(path);
    // Uses the platform's own keys for the standard Open command. The handler has run by the time
    // this returns, so FilePath can be checked at once.
    QTest::keySequence(window.Form.get(), QKeySequence::Open);
    QCOMPARE(FilePath, path);

    const QString target = window.PathFor(QStringLiteral("copy.col"));
    window.Dialogs.SaveAnswers.push_back(target);
    QTest::keySequence(window.Form.get(), QKeySequence::Save);
    // Nothing was edited between the two commands, so the copy must equal the source byte for
    // byte.
    QCOMPARE(ReadAll(target), ReadAll(path));
  }
};

QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
