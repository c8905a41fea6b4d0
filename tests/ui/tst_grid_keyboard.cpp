// The swatch grid by keyboard, as an item view: the current entry, its focus frame, marks by
// Space and Shift, recolouring by Enter, the stored value by the menu key, and the list's
// current row following the grid's current entry and back.
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/test_window.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/focus_frame.h"
#include "ui/grid/swatch_image.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

QList<int> Range(int first, int last) {
  QList<int> entries;
  for (int i = first; i <= last; ++i)
    entries << i;
  return entries;
}

// A window with the pattern palette open and the grid focused, as a user finds it.
struct TOpenWindow {
  TOpenWindow() {
    window.Open(window.WriteFile(QStringLiteral("keys.col"), PatternPaletteBytes(3)));
    palette = CurrentPalette;
    if (!QTest::qWaitForWindowActive(window.Form.get()))
      qWarning("the main window was not activated");
  }
  TTestWindow window;
  TPaletteColors palette{};
};

// Empty when the swatch shows the focus frame's two rings around its colour; otherwise the first
// pixel that differs. `shot` is a grab of Image1 at 1:1.
QString FocusFrameMismatch(const QImage& shot, int entry, QRgb colour) {
  const TRect cell = CellRect(entry);
  const QRect device(cell.Left, cell.Top, SwatchSize, SwatchSize);
  const QRect outer = FocusOuterRing(device, 1);
  const QRect inner = FocusInnerRing(device, 1);
  for (int y = device.top(); y <= device.bottom(); ++y)
    for (int x = device.left(); x <= device.right(); ++x) {
      const QPoint at(x, y);
      QRgb expected = colour;
      if (outer.contains(at) && !outer.adjusted(1, 1, -1, -1).contains(at))
        expected = qRgb(0, 0, 0);
      else if (inner.contains(at) && !inner.adjusted(1, 1, -1, -1).contains(at))
        expected = qRgb(255, 255, 255);
      const QRgb actual = shot.pixel(at) & RGB_MASK;
      if (actual != (expected & RGB_MASK))
        return QStringLiteral("entry %1 at (%2, %3): #%4, expected #%5")
            .arg(entry)
            .arg(x)
            .arg(y)
            .arg(actual, 6, 16, QLatin1Char('0'))
            .arg(expected & RGB_MASK, 6, 16, QLatin1Char('0'));
    }
  return {};
}

} // namespace

class TestGridKeyboard : public QObject {
  Q_OBJECT

private slots:
  void keySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<int>("current");
    // The entry whose colour dialog opens (answered with a new colour), or -1.
    QTest::addColumn<int>("recoloured");
    // The entry whose stored value is shown, or -1.
    QTest::addColumn<int>("valueShown");
    // The list's current row afterwards: the grid's current entry once the grid has had a key.
    QTest::addColumn<int>("listRow");

    const QList<int> none;
    QTest::newRow("no key") << "" << none << 0 << -1 << -1 << -1;
    QTest::newRow("right") << "Right Right" << none << 2 << -1 << -1 << 2;
    QTest::newRow("left back") << "Right Right Left" << none << 1 << -1 << -1 << 1;
    QTest::newRow("left at entry 0 stays") << "Left" << none << 0 << -1 << -1 << 0;
    QTest::newRow("right at a row's end goes on") << "End Right" << none << 32 << -1 << -1 << 32;
    QTest::newRow("down by a row") << "Down Down" << none << 64 << -1 << -1 << 64;
    QTest::newRow("up in the first row stays") << "Right Up" << none << 1 << -1 << -1 << 1;
    QTest::newRow("end of the row") << "Down Right End" << none << 63 << -1 << -1 << 63;
    QTest::newRow("home of the row") << "Down End Left Home" << none << 32 << -1 << -1 << 32;
    QTest::newRow("ctrl end") << "Ctrl+End" << none << 255 << -1 << -1 << 255;
    QTest::newRow("ctrl home") << "Down Ctrl+End Ctrl+Home" << none << 0 << -1 << -1 << 0;
    QTest::newRow("page down") << "Right Right Right PgDown" << none << 227 << -1 << -1 << 227;
    QTest::newRow("page up") << "Ctrl+End Left PgUp" << none << 30 << -1 << -1 << 30;
    QTest::newRow("ctrl right is not a move")
        << "Ctrl+Right Alt+Down" << none << 0 << -1 << -1 << -1;
    QTest::newRow("space marks") << "Right Space" << QList<int>{1} << 1 << -1 << -1 << 1;
    QTest::newRow("space again unmarks") << "Right Space Space" << none << 1 << -1 << -1 << 1;
    QTest::newRow("space marks several")
        << "Space Right Right Space" << QList<int>{0, 2} << 2 << -1 << -1 << 2;
    QTest::newRow("shift right marks what it passes")
        << "Shift+Right Shift+Right" << Range(0, 2) << 2 << -1 << -1 << 2;
    QTest::newRow("shift left") << "End Shift+Left Shift+Left" << Range(29, 31) << 29 << -1 << -1
                                << 29;
    QTest::newRow("shift down marks the entries between")
        << "Right Shift+Down" << Range(1, 33) << 33 << -1 << -1 << 33;
    QTest::newRow("shift end") << "Down Right Shift+End" << Range(33, 63) << 63 << -1 << -1 << 63;
    QTest::newRow("shift keeps the other marks")
        << "Space Right Right Right Shift+Right" << (QList<int>{0} + Range(3, 4)) << 4 << -1 << -1
        << 4;
    QTest::newRow("shift over marked entries leaves them marked")
        << "Right Space Left Shift+Right Shift+Right" << Range(0, 2) << 2 << -1 << -1 << 2;
    QTest::newRow("to 40, then 40 to 44 marked")
        << "Down Right Right Right Right Right Right Right Right Shift+Right Shift+Right "
           "Shift+Right Shift+Right"
        << Range(40, 44) << 44 << -1 << -1 << 44;
    QTest::newRow("return recolours the current entry")
        << "Right Right Return" << none << 2 << 2 << -1 << 2;
    QTest::newRow("keypad enter recolours") << "Down Enter" << none << 32 << 32 << -1 << 32;
    // As a double click: the marks go with the redraw.
    QTest::newRow("return drops the marks")
        << "Space Right Space Return" << none << 1 << 1 << -1 << 1;
    QTest::newRow("menu key shows the value") << "Right Menu" << none << 1 << -1 << 1 << 1;
    QTest::newRow("shift f10 shows the value") << "Down Shift+F10" << none << 32 << -1 << 32 << 32;
    QTest::newRow("value box keeps the marks")
        << "Space Menu" << QList<int>{0} << 0 << -1 << 0 << 0;
  }

  void keySequences() {
    QFETCH(QString, keys);
    QFETCH(QList<int>, marked);
    QFETCH(int, current);
    QFETCH(int, recoloured);
    QFETCH(int, valueShown);
    QFETCH(int, listRow);
    TOpenWindow open;
    TTestWindow& window = open.window;
    const TColor chosen = BytesToColor({200, 16, 96});
    if (recoloured >= 0)
      window.Dialogs.ColorAnswers.push_back(chosen);

    window.KeysOnGrid(keys);

    QCOMPARE(window.MarkedEntries(), marked);
    QCOMPARE(window.Form->Image1->Current(), current);
    TPaletteColors expected = open.palette;
    if (recoloured >= 0) {
      QCOMPARE(window.Dialogs.ColorDialogOpenedWith, std::vector<TColor>{open.palette[recoloured]});
      expected[recoloured] = chosen;
    } else {
      QVERIFY(window.Dialogs.ColorDialogOpenedWith.empty());
    }
    QVERIFY(CurrentPalette == expected);
    if (valueShown >= 0) {
      QCOMPARE(window.Dialogs.Messages.size(), size_t{1});
      QCOMPARE(window.Dialogs.Messages[0].Text,
               QString::fromStdString(StoredValueMessage(valueShown, open.palette[valueShown])));
    } else {
      QVERIFY(window.Dialogs.Messages.empty());
    }
    QVERIFY(window.Dialogs.Errors.empty());
    // The same frames, buttons and list as clicks give; the surface holds no focus frame.
    const QString mismatch = GridMismatch(window.Form->Image1->Surface(), expected, marked);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // After a recolour the buttons keep their state, as after a double click.
    if (recoloured < 0) {
      QCOMPARE(window.Form->Button2->isEnabled(), marked.size() >= 2);
      QCOMPARE(window.Form->Button3->isEnabled(), marked.size() >= 2);
    }
    QCOMPARE(window.List()->currentRow(), listRow);
  }

  void keysBeforeAnyPaletteDoNothing() {
    TTestWindow window;
    window.KeysOnGrid(
        QStringLiteral("Right Down Shift+Right Space Return Menu Shift+F10 Ctrl+End"));
    QCOMPARE(window.Form->Image1->Current(), 0);
    QVERIFY(window.Form->Image1->Surface().isNull());
    QVERIFY(window.Dialogs.Messages.empty() && window.Dialogs.Errors.empty());
    QVERIFY(window.Dialogs.ColorDialogOpenedWith.empty());
    QCOMPARE(window.Dialogs.Unanswered, 0);
  }

  void gridHasTheFocusFirstAndTabGoesToTheList() {
    TOpenWindow open;
    TTestWindow& window = open.window;
    QVERIFY(window.Form->Image1->hasFocus());
    QTest::keyClick(window.Form->Image1, Qt::Key_Tab);
    QVERIFY(window.List()->hasFocus());
    QTest::keyClick(window.List(), Qt::Key_Tab);
    QVERIFY(window.Form->Button1->hasFocus());
    QTest::keyClick(window.Form->Button1, Qt::Key_Backtab);
    QTest::keyClick(window.List(), Qt::Key_Backtab);
    QVERIFY(window.Form->Image1->hasFocus());
    // A click takes the focus back.
    window.List()->setFocus();
    window.ClickImage(TTestWindow::SwatchCentre(70));
    QVERIFY(window.Form->Image1->hasFocus());
  }

  void focusFrameShowsTheCurrentEntryWhileFocused() {
    TOpenWindow open;
    TTestWindow& window = open.window;
    TSwatchImage* image = window.Form->Image1;
    // Opened with the mouse in mind: no frame until the keyboard is used.
    QVERIFY(!image->FocusFrameShown());
    QString mismatch = GridMismatch(window.Swatches(), open.palette);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    window.KeysOnGrid(QStringLiteral("Right Space Right"));
    QVERIFY(image->FocusFrameShown());
    QImage shot = window.Swatches();
    mismatch = FocusFrameMismatch(shot, 2, ToQRgb(open.palette[2]));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The marked entry keeps its mark's frame; nothing else shows a focus frame.
    mismatch = SwatchMismatch(shot, 1, ToQRgb(open.palette[1]), FrameRgb);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(SwatchMismatch(shot, 0, ToQRgb(open.palette[0])).isEmpty());

    // On a marked entry the mark's frame stays outside the focus rings.
    window.KeysOnGrid(QStringLiteral("Left"));
    shot = window.Swatches();
    for (int x = 16; x < 32; ++x)
      QCOMPARE(shot.pixel(x, 0) & RGB_MASK, FrameRgb & RGB_MASK);
    QCOMPARE(shot.pixel(17, 1) & RGB_MASK, 0u);
    QCOMPARE(shot.pixel(18, 2) & RGB_MASK, 0xFFFFFFu);

    // Away from the grid, no frame; back by Shift+Tab, the frame again.
    QTest::keyClick(image, Qt::Key_Tab);
    QVERIFY(!image->FocusFrameShown());
    mismatch = GridMismatch(window.Swatches(), open.palette, {1});
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QTest::keyClick(window.List(), Qt::Key_Backtab);
    QVERIFY(image->hasFocus());
    QVERIFY(image->FocusFrameShown());
    // A click is the mouse's: the frame goes until the next key.
    window.ClickImage(TTestWindow::SwatchCentre(5));
    QVERIFY(!image->FocusFrameShown());
    QCOMPARE(image->Current(), 5);
    mismatch = GridMismatch(window.Swatches(), open.palette, {1, 5});
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // A focused control that hides passes the focus on as Tab would; that is no keyboard use of
  // the grid, and no frame appears.
  void focusFromAHiddenControlShowsNoFrame() {
    TOpenWindow open;
    TTestWindow& window = open.window;
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    QTest::mouseClick(window.Form->Button3, Qt::LeftButton);
    window.Form->Button5->setFocus();
    // "Сброс" by its key hides the panel, and the button with it.
    QTest::keyClick(window.Form->Button5, Qt::Key_Space);
    QVERIFY(window.Form->Panel1->isHidden());
    QVERIFY(window.Form->Image1->hasFocus());
    QVERIFY(!window.Form->Image1->FocusFrameShown());
    // Tab away and back is keyboard use.
    QTest::keyClick(window.Form->Image1, Qt::Key_Tab);
    QTest::keyClick(window.List(), Qt::Key_Backtab);
    QVERIFY(window.Form->Image1->FocusFrameShown());
  }

  void clicksMakeTheEntryCurrentAndShiftClickMarksARange() {
    TOpenWindow open;
    TTestWindow& window = open.window;
    window.ClickImage(TTestWindow::SwatchCentre(40));
    QCOMPARE(window.MarkedEntries(), QList<int>{40});
    QCOMPARE(window.Form->Image1->Current(), 40);
    window.ClickImage(TTestWindow::SwatchCentre(44), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(window.MarkedEntries(), Range(40, 44));
    QCOMPARE(window.Form->Image1->Current(), 44);
    // Backwards, over marked and unmarked entries alike.
    window.ClickImage(TTestWindow::SwatchCentre(37), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(window.MarkedEntries(), Range(37, 44));
    // A plain click still toggles one entry.
    window.ClickImage(TTestWindow::SwatchCentre(38));
    QCOMPARE(window.MarkedEntries(), QList<int>{37} + Range(39, 44));
    QCOMPARE(window.Form->Image1->Current(), 38);
    const QString mismatch = GridMismatch(window.Swatches(), open.palette, window.MarkedEntries());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Outside the swatches Shift+click does nothing.
    window.ClickImage(QPoint(100, 127), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(window.MarkedEntries().size(), 7);
    QCOMPARE(window.Form->Image1->Current(), 38);
  }

  void shiftClickBeforeAnyPaletteDoesNothing() {
    TTestWindow window;
    window.ClickImage(TTestWindow::SwatchCentre(44), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(window.Form->Image1->Current(), 0);
    QVERIFY(window.Form->Image1->Surface().isNull());
  }

  void listAndGridShareTheCurrentEntry() {
    TOpenWindow open;
    TTestWindow& window = open.window;
    QListWidget* list = window.List();
    // A click on an item's text makes it current without marking it.
    const QRect item = list->visualItemRect(list->item(10));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(window.CheckBoxRect(10).right() + 30, item.center().y()));
    QCOMPARE(window.Form->Image1->Current(), 10);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(window.Form->Image1->Current(), 11);
    window.KeysOnGrid(QStringLiteral("Ctrl+End"));
    QCOMPARE(list->currentRow(), 255);
    // The list shows the row it follows.
    QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->item(255))));
    QVERIFY(window.MarkedEntries().isEmpty());
  }

  void toolTipNamesTheSwatchUnderThePointer() {
    TOpenWindow open;
    TTestWindow& window = open.window;
    TSwatchImage* image = window.Form->Image1;
    const auto tipAt = [image](QPoint at) {
      QHelpEvent event(QEvent::ToolTip, at, image->mapToGlobal(at));
      QCoreApplication::sendEvent(image, &event);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipAt(TTestWindow::SwatchCentre(12)),
             QString::fromStdString(SwatchToolTip(12, open.palette[12])));
    QCOMPARE(tipAt(TTestWindow::SwatchCentre(255)),
             QString::fromStdString(SwatchToolTip(255, open.palette[255])));
    // The entry a click there would pick, 2 pixels early.
    QCOMPARE(tipAt(QPoint(14, 20)), QString::fromStdString(SwatchToolTip(33, open.palette[33])));
    QHelpEvent below(QEvent::ToolTip, QPoint(100, 127), image->mapToGlobal(QPoint(100, 127)));
    QCoreApplication::sendEvent(image, &below);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  void noToolTipBeforeAnyPalette() {
    TTestWindow window;
    QHelpEvent event(QEvent::ToolTip, QPoint(20, 20),
                     window.Form->Image1->mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(window.Form->Image1, &event);
    QVERIFY(!QToolTip::isVisible());
    QVERIFY(window.Form->Image1->Surface().isNull());
  }
};

QTEST_MAIN(TestGridKeyboard)
#include "tst_grid_keyboard.moc"
