// The palette view: swatch grid and check list, selection frames and select-all.
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/test_window.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"

using namespace palvix;
using namespace palvix::testing;

class TestPaletteView : public QObject {
  Q_OBJECT

private slots:
  void openShowsGridAndList() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes();
    window.Open(window.WriteFile(QStringLiteral("sea.col"), bytes));

    QCOMPARE(window.Dialogs.Errors.size(), size_t{0});
    QCOMPARE(window.List()->count(), 256);
    const QImage shown = window.Swatches();
    for (int i = 0; i < 256; ++i) {
      // Decoded here from the bytes of the file, this colour is the yardstick for five places at
      // once: list text, check box, swatch, CurrentPalette and OpenedPalette.
      const TColor colour = DecodedEntry(bytes, i);
      QCOMPARE(window.List()->item(i)->text(), QString::fromStdString(EntryLabel(i, colour)));
      QVERIFY(!window.Checked(i));
      const QString mismatch = SwatchMismatch(shown, i, ToQRgb(colour));
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
      QCOMPARE(CurrentPalette[i], colour);
      QCOMPARE(OpenedPalette[i], colour);
    }
    // The 2-pixel strips right of and below the grid stay cream.
    for (int y = 0; y < 130; ++y)
      QVERIFY(shown.pixel(512, y) == CreamRgb && shown.pixel(513, y) == CreamRgb);
    // The picture is 514 by 130 pixels. The grid takes 512 by 128 of it, 32 columns and 8 rows of
    // 16-pixel swatches. Both loops pass over the corner where the strips meet.
    for (int x = 0; x < 514; ++x)
      QVERIFY(shown.pixel(x, 128) == CreamRgb && shown.pixel(x, 129) == CreamRgb);

    QVERIFY(PaletteShown);
    QVERIFY(window.Form->Button1->isEnabled());
    QVERIFY(window.Form->N3->isEnabled());
    QVERIFY(window.Form->N6->isEnabled());
    QVERIFY(window.Form->N7->isEnabled());
    // An open palette is enough for the controls above, but these two buttons also need marks, and
    // opening sets none.
    QVERIFY(!window.Form->Button2->isEnabled());
    QVERIFY(!window.Form->Button3->isEnabled());
  }

  void marksEnableEditing_data() {
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<bool>("withSpaceBar");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one mark") << QList<int>{5} << false << false;
    QTest::newRow("two marks") << QList<int>{5, 200} << false << true;
    QTest::newRow("two marks with the space bar") << QList<int>{0, 255} << true << true;
    // The second click on 4 takes its mark back, so a single mark is left and editing is off
    // again.
    QTest::newRow("two marks, one taken back") << QList<int>{3, 4, 4} << false << false;
  }

  void marksEnableEditing() {
    QFETCH(QList<int>, entries);
    QFETCH(bool, withSpaceBar);
    QFETCH(bool, enabled);
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    for (int entry : entries) {
      if (withSpaceBar) {
        // The key goes to the current row, so the row is set first. Making a row current does not
        // mark it; the space bar does.
        window.List()->setFocus();
        window.List()->setCurrentRow(entry);
        QTest::keyClick(window.List(), Qt::Key_Space);
      } else {
        window.ClickCheckBox(entry);
      }
    }
    QCOMPARE(window.Form->Button2->isEnabled(), enabled);
    QCOMPARE(window.Form->Button3->isEnabled(), enabled);
  }

  void checkedSwatchIsFramed() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(3);
    window.Open(window.WriteFile(QStringLiteral("a.col"), bytes));
    const QRgb colour = ToQRgb(DecodedEntry(bytes, 40));

    window.ClickCheckBox(40);
    QVERIFY(window.Checked(40));
    QImage shown = window.Swatches();
    QString mismatch = SwatchMismatch(shown, 40, colour, FrameRgb);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Entry 40 sits in the second row, ninth column of a grid 32 wide. These are its neighbours
    // left, right, above (40 - 32) and below (40 + 32), which the frame must not spill into.
    for (int neighbour : {39, 41, 8, 72}) {
      mismatch = SwatchMismatch(shown, neighbour, ToQRgb(DecodedEntry(bytes, neighbour)));
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The second click unmarks the entry, and the swatch must be whole again, with no trace of the
    // frame.
    window.ClickCheckBox(40);
    QVERIFY(!window.Checked(40));
    mismatch = SwatchMismatch(window.Swatches(), 40, colour);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  void clickOnTextOnlySelects() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    QListWidget* list = window.List();
    const QRect item = list->visualItemRect(list->item(10));
    // A point 30 pixels to the right of the box, on the label. The check that follows makes sure
    // it still lies in item 10; a narrower column would send the click to another entry.
    const QPoint onText(window.CheckBoxRect(10).right() + 30, item.center().y());
    QVERIFY(item.contains(onText));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onText);
    QCOMPARE(list->currentRow(), 10);
    QCOMPARE(window.CheckedCount(), 0);
  }

  void selectAllTwice() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(1);
    window.Open(window.WriteFile(QStringLiteral("a.col"), bytes));

    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    QCOMPARE(window.CheckedCount(), 256);
    QCOMPARE(window.Form->Button1->text(), QStringLiteral("Отменить выбор"));
    // SelectAllNext says what the next press will do, and the caption goes with it: after marking
    // all it is false and the button offers to clear.
    QVERIFY(!SelectAllNext);
    QVERIFY(window.Form->Button2->isEnabled() && window.Form->Button3->isEnabled());
    QImage shown = window.Swatches();
    for (int i = 0; i < 256; ++i) {
      const QString mismatch = SwatchMismatch(shown, i, ToQRgb(DecodedEntry(bytes, i)), FrameRgb);
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    QCOMPARE(window.CheckedCount(), 0);
    QCOMPARE(window.Form->Button1->text(), QStringLiteral("Выбрать все"));
    QVERIFY(SelectAllNext);
    QVERIFY(!window.Form->Button2->isEnabled() && !window.Form->Button3->isEnabled());
    shown = window.Swatches();
    for (int i = 0; i < 256; ++i) {
      const QString mismatch = SwatchMismatch(shown, i, ToQRgb(DecodedEntry(bytes, i)));
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
  }

  // A redraw (here: opening another file) drops the marks without a selection refresh.
  void redrawKeepsButtonStates() {
    // Fixes what a redraw leaves alone. The marks go, but the caption, SelectAllNext behind it and
    // the two edit buttons stay as the last selection refresh set them. The palette tools differ:
    // their enabled state follows a redraw too, as enabledStateFollowsTheMarks checks.
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(1)));
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);

    const QByteArray second = PatternPaletteBytes(2);
    window.Open(window.WriteFile(QStringLiteral("b.col"), second));
    QCOMPARE(window.CheckedCount(), 0);
    QCOMPARE(window.Form->Button1->text(), QStringLiteral("Отменить выбор"));
    QVERIFY(window.Form->Button2->isEnabled());
    QVERIFY(window.Form->Button3->isEnabled());
    const QImage shown = window.Swatches();
    for (int i = 0; i < 256; ++i) {
      const QString mismatch = SwatchMismatch(shown, i, ToQRgb(DecodedEntry(second, i)));
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Frames take the colour of the palette drawn last.
    window.ClickCheckBox(77);
    const QString mismatch =
        SwatchMismatch(window.Swatches(), 77, ToQRgb(DecodedEntry(second, 77)), FrameRgb);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // The button still stands at clearing, so this press clears: the count stays 0, the mark on 77
    // included, and the caption turns back to selecting all.
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    QCOMPARE(window.CheckedCount(), 0);
    QCOMPARE(window.Form->Button1->text(), QStringLiteral("Выбрать все"));
  }

  void sixColumnsShow() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    QListWidget* list = window.List();
    // 256 entries need more than six columns: the list scrolls sideways.
    QTRY_VERIFY(list->horizontalScrollBar()->isVisible());
    // Items are 13 pixels high and fill one column before the next begins. The division drops a
    // partial row: a viewport 200 pixels high would hold 15 rows, and six columns 90 entries.
    const int rows = list->viewport()->height() / 13;
    QSet<int> columns;
    for (int i = 0; i < 6 * rows; ++i) {
      const QRect item = list->visualItemRect(list->item(i));
      // Just the top left corner has to be in view, so the right edge of the sixth column may pass
      // the viewport's.
      QVERIFY(list->viewport()->rect().contains(item.topLeft()));
      columns.insert(item.left());
    }
    // Items of one column share their left edge, so the number of different left edges is the
    // number of columns.
    QCOMPARE(columns.size(), 6);
    // The seventh column starts where the six visible ones end.
    QVERIFY(list->visualItemRect(list->item(6 * rows)).left() >= list->viewport()->width() - 6);
    QCOMPARE(list->visualItemRect(list->item(1)).top(),
             list->visualItemRect(list->item(0)).top() + 13);
  }
};

QTEST_MAIN(TestPaletteView)
#include "tst_palette_view.moc"
