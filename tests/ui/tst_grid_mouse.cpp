// Mouse commands on the swatch grid: click marks, double click recolours, right click tells.
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/test_window.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"

using namespace palvix;
using namespace palvix::testing;

// Each test opens its own window, usually on a pattern palette written to a file, sends mouse
// gestures to the swatch grid and compares marks, pixels and palette with what the gesture should
// leave. Dialogs are scripted: answers go into window.Dialogs.ColorAnswers before the gesture, and
// what was opened or shown is read back from the same object afterwards. Palette and mouse
// position live in globals such as CurrentPalette and LastMouseX, so tests compare against copies
// taken before the gesture.
class TestGridMouse : public QObject {
  Q_OBJECT

private slots:
  void clickTogglesMarkAndFrame() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes();
    window.Open(window.WriteFile(QStringLiteral("a.col"), bytes));
    // The expected colour is decoded from the file's bytes, not read from CurrentPalette, so a
    // decoding error in the window would show here too.
    const QRgb colour = ToQRgb(DecodedEntry(bytes, 45));

    window.ClickImage(TTestWindow::SwatchCentre(45));
    QVERIFY(window.Checked(45));
    QCOMPARE(window.CheckedCount(), 1);
    QString mismatch = SwatchMismatch(window.Swatches(), 45, colour, FrameRgb);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // The second click must undo both the check mark and the frame; the comparison below passes no
    // frame colour and so expects plain colour up to the swatch's edge.
    window.ClickImage(TTestWindow::SwatchCentre(45));
    QCOMPARE(window.CheckedCount(), 0);
    mismatch = SwatchMismatch(window.Swatches(), 45, colour);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(window.Dialogs.ColorDialogOpenedWith.empty());
  }

  void clickNearSwatch_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("entry");
    // Entry 33's square starts at (16, 16); the grid answers 2 pixels early.
    QTest::newRow("1 pixel left") << QPoint(15, 20) << 33;
    QTest::newRow("2 pixels left") << QPoint(14, 20) << 33;
    // With 2 added, x = 13 gives 15, still in the first 16 pixel column, while 14 gives 16 and
    // starts the second. Hence 32 here and 33 in the row above.
    QTest::newRow("3 pixels left") << QPoint(13, 20) << 32;
    QTest::newRow("2 pixels above") << QPoint(20, 14) << 33;
    QTest::newRow("last pixel inside") << QPoint(29, 29) << 33;
    // 511 + 2 = 513 lies in column 32, one past the last column 31. Counted on from row 0 that is
    // entry 32, the first of the next row.
    QTest::newRow("right strip of row 0") << QPoint(511, 5) << 32;
  }

  void clickNearSwatch() {
    QFETCH(QPoint, at);
    QFETCH(int, entry);
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    window.ClickImage(at);
    QCOMPARE(window.CheckedCount(), 1);
    QVERIFY(window.Checked(entry));
  }

  // Outside the 256 swatches no gesture touches anything.
  void gesturesOutsideTheGridDoNothing_data() {
    QTest::addColumn<QPoint>("at");
    // The same sum explains these points: 127 + 2 falls in row 8, past the last row 7, and x = 511
    // in row 7 gives 7 * 32 + 32 = 256, one past the last entry.
    QTest::newRow("bottom strip") << QPoint(100, 127);
    QTest::newRow("last pixel row") << QPoint(3, 129);
    QTest::newRow("far right of the last row") << QPoint(511, 120);
  }

  void gesturesOutsideTheGridDoNothing() {
    QFETCH(QPoint, at);
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    // One mark is set beforehand so that a stray redraw, which would drop the marks, is noticed as
    // well as a stray toggle.
    window.ClickImage(TTestWindow::SwatchCentre(7));
    const QImage before = window.Swatches();
    const TPaletteColors palette = CurrentPalette;

    window.ClickImage(at);
    window.ClickImage(at, Qt::RightButton);
    window.DoubleClickImage(at);
    // The position is recorded even where no entry answers; only the actions on entries are left
    // out.
    QCOMPARE(LastMouseX, at.x());
    QCOMPARE(LastMouseY, at.y());
    QVERIFY(window.Dialogs.Errors.empty());
    QVERIFY(window.Dialogs.Messages.empty());
    QVERIFY(window.Dialogs.ColorDialogOpenedWith.empty());
    QCOMPARE(window.CheckedCount(), 1);
    QVERIFY(window.Checked(7));
    QVERIFY(CurrentPalette == palette);
    QCOMPARE(window.Swatches(), before);
  }

  void doubleClickThenCancel() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(6);
    window.Open(window.WriteFile(QStringLiteral("a.col"), bytes));
    window.ClickImage(TTestWindow::SwatchCentre(10));
    const TPaletteColors palette = CurrentPalette;

    // An empty optional stands for Cancel. It has to be queued before the double click, because
    // the dialog opens while the gesture is still being handled.
    window.Dialogs.ColorAnswers.push_back(std::nullopt);
    window.DoubleClickImage(TTestWindow::SwatchCentre(50));
    QCOMPARE(window.Dialogs.ColorDialogOpenedWith, std::vector<TColor>{palette[50]});
    // The answer was used up and the dialog list holds one colour, so the dialog opened once, on
    // the entry's present colour.
    QVERIFY(window.Dialogs.ColorAnswers.empty());
    QVERIFY(CurrentPalette == palette);
    // Cancelling leaves the palette alone but still redraws the grid, so the marks on 10 and 50
    // are both gone.
    QCOMPARE(window.CheckedCount(), 0);
    const QString mismatch = GridMismatch(window.Swatches(), palette);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The first click of the double click made two marks; the buttons keep that refresh.
    QVERIFY(window.Form->Button2->isEnabled());
    QVERIFY(window.Form->Button3->isEnabled());
  }

  // Press, release (a click), then the second press: double click, then press; no second click.
  void doubleClickEventOrder() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    QStringList order;
    TSwatchImage* image = window.Form->Image1;
    QObject::connect(image, &TSwatchImage::mouseDown, image, [&] { order << "down"; });
    QObject::connect(image, &TSwatchImage::clicked, image, [&] { order << "click"; });
    QObject::connect(image, &TSwatchImage::doubleClicked, image, [&] { order << "double"; });
    // The double click also opens the colour dialog here, so it needs an answer although only the
    // signal order is checked.
    window.Dialogs.ColorAnswers.push_back(std::nullopt);
    window.DoubleClickImage(TTestWindow::SwatchCentre(3));
    QCOMPARE(order, QStringList({"down", "click", "double", "down"}));
  }

  void doubleClickThenConfirm() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(7)));
    TPaletteColors expected = CurrentPalette;
    const TColor chosen = BytesToColor({200, 16, 96});
    expected[130] = chosen;

    window.Dialogs.ColorAnswers.push_back(chosen);
    window.DoubleClickImage(TTestWindow::SwatchCentre(130));
    QVERIFY(CurrentPalette == expected);
    // The opened palette must not take over the edit; it still differs from the current one after
    // the recolour.
    QVERIFY(OpenedPalette != expected);
    const QString mismatch = GridMismatch(window.Swatches(), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The list text is built from the colour, so a recolour has to renew the item as well as the
    // swatch.
    QCOMPARE(window.List()->item(130)->text(), QString::fromStdString(EntryLabel(130, chosen)));
    QCOMPARE(window.CheckedCount(), 0);

    // The chooser keeps the colour last chosen for "Единый цвет".
    window.ClickImage(TTestWindow::SwatchCentre(1));
    // Button2 is enabled from two marks on, and the recolour above cleared them, so two fresh
    // clicks come before it is pressed.
    window.ClickImage(TTestWindow::SwatchCentre(2));
    window.Dialogs.ColorAnswers.push_back(std::nullopt);
    QTest::mouseClick(window.Form->Button2, Qt::LeftButton);
    QCOMPARE(window.Dialogs.ColorDialogOpenedWith.back(), chosen);
  }

  void rightClickShowsStoredValue() {
    TTestWindow window;
    QByteArray bytes = PatternPaletteBytes();
    // The message shows the two bytes in file order: 00 then F8 reads 00F8, not F800.
    bytes[0] = '\x00';
    bytes[1] = '\xF8';
    window.Open(window.WriteFile(QStringLiteral("red.col"), bytes));

    window.ClickImage(TTestWindow::SwatchCentre(0), Qt::RightButton);
    QCOMPARE(window.Dialogs.Messages.size(), size_t{1});
    QCOMPARE(window.Dialogs.Messages[0].Text, QStringLiteral("№0,HEX значение в файле: 00F8"));
    QCOMPARE(window.Dialogs.Messages[0].Caption, QStringLiteral("Palvix red.col"));
    QCOMPARE(window.CheckedCount(), 0);
  }

  void beforeOpenOnlyThePositionIsKept_data() {
    QTest::addColumn<TGesture>("gesture");
    QTest::newRow("left click") << TGesture::Click;
    QTest::newRow("right click") << TGesture::RightClick;
    QTest::newRow("double click") << TGesture::DoubleClick;
  }

  void beforeOpenOnlyThePositionIsKept() {
    QFETCH(TGesture, gesture);
    TTestWindow window;
    const QPoint at(40, 23);
    window.GestureOnImage(at, gesture);
    QCOMPARE(LastMouseX, at.x());
    QCOMPARE(LastMouseY, at.y());
    QVERIFY(window.Dialogs.Messages.empty() && window.Dialogs.Errors.empty());
    QVERIFY(window.Dialogs.ColorDialogOpenedWith.empty());
    // Earlier tests in this process have opened palettes, so this also relies on a new window
    // starting with the flag cleared.
    QVERIFY(!PaletteShown);
    QVERIFY(window.Form->Image1->Surface().isNull());
  }
};

// The class is declared in a source file, so moc's output is included below it; without that the
// test's meta-object would be missing at link time.
QTEST_MAIN(TestGridMouse)
#include "tst_grid_mouse.moc"
