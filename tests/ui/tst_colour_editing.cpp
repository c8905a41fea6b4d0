// "Единый цвет", the intensity panel with its live preview, "Применить", "Сброс", "Отменить все".
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/color/adjust_byte.h"
#include "core/view/swatch_grid.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/test_window.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Drives the palette window with real clicks and keys and checks that a recolour or an intensity
// change reaches the stored colours only when it should. Each slot builds a TEditingWindow, which
// opens a palette and marks the three entries below, then presses buttons and compares
// CurrentPalette (the stored colours), WorkPalette (the pending preview) and the drawn grid. Spin
// box presses alter WorkPalette and the grid, Button4 carries them into CurrentPalette, and
// Button5 redraws the grid from CurrentPalette. Dialog answers are queued before the click that
// asks for them, as the click runs the whole exchange.
const QList<int> Marked{4, 70, 255};

void PressArrow(TSpinBox* box, bool up) {
  QTest::mouseClick(box, Qt::LeftButton, {}, box->ArrowRect(up).center());
}

// The palette with `percent` applied to one channel of the marked entries, from `base`.
TPaletteColors Adjusted(TPaletteColors palette, const TPaletteColors& base, TChannel channel,
                        int percent) {
  for (int i : Marked) {
    // The two channels not named keep what `palette` already has, while the named one is worked
    // out from `base`. Passing an earlier result as `palette` and the opened colours as `base`
    // therefore stacks channels without scaling one of them twice.
    TColorBytes bytes = ColorToBytes(palette[i]);
    const TColorBytes from = ColorToBytes(base[i]);
    if (channel == TChannel::Red)
      bytes.R = AdjustByte(from.R, percent);
    else if (channel == TChannel::Green)
      bytes.G = AdjustByte(from.G, percent);
    else
      bytes.B = AdjustByte(from.B, percent);
    palette[i] = BytesToColor(bytes);
  }
  return palette;
}

// Opens the palette first and marks afterwards, since the marks belong to the entries of the open
// palette. A test starts with as many checked entries as `Marked` has.
class TEditingWindow : public TTestWindow {
public:
  explicit TEditingWindow(const QByteArray& bytes = PatternPaletteBytes(8)) {
    Open(WriteFile(QStringLiteral("a.col"), bytes));
    for (int entry : Marked)
      ClickImage(SwatchCentre(entry));
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

} // namespace

class TestColourEditing : public QObject {
  Q_OBJECT

private slots:
  void uniformColourPaintsTheMarked() {
    TEditingWindow window;
    TPaletteColors expected = CurrentPalette;
    const TColor chosen = BytesToColor({16, 200, 72});
    for (int i : Marked)
      expected[i] = chosen;

    window.Dialogs.ColorAnswers.push_back(chosen);
    window.Click(window.Form->Button2);
    QCOMPARE(window.Dialogs.ColorDialogOpenedWith, std::vector<TColor>{0});
    QVERIFY(CurrentPalette == expected);
    // Without a list of marked entries the grid is expected to have no frames, which goes with the
    // count of 0 below: painting takes the marks off.
    const QString mismatch = GridMismatch(window.Swatches(), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window.CheckedCount(), 0);
    QVERIFY(window.Form->Button2->isEnabled() && window.Form->Button3->isEnabled());
  }

  void uniformColourCancelled() {
    TEditingWindow window;
    const TPaletteColors palette = CurrentPalette;
    window.Dialogs.ColorAnswers.push_back(std::nullopt);
    window.Click(window.Form->Button2);
    QVERIFY(CurrentPalette == palette);
    QCOMPARE(window.CheckedCount(), Marked.size());
  }

  void intensityPreviewApplyAndUndo() {
    TEditingWindow window;
    const TPaletteColors opened = CurrentPalette;
    window.Click(window.Form->Button3);
    QVERIFY(IntensityMode);
    QVERIFY(window.Form->Panel1->isVisible());
    QVERIFY(window.Form->Button4->isVisible());
    QVERIFY(!window.Form->Button4->isEnabled());

    for (int press = 0; press < 3; ++press)
      PressArrow(window.Form->UpDown1, true);
    QCOMPARE(window.Form->UpDown1->text(), QStringLiteral("3"));
    // Three presses mean 3 percent of the opened red, not 1 percent taken three times over, hence
    // `opened` as the base.
    TPaletteColors expected = Adjusted(opened, opened, TChannel::Red, 3);
    QVERIFY(WorkPalette == expected);
    QVERIFY(CurrentPalette == opened);
    QString mismatch = GridMismatch(window.Swatches(), expected, Marked);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window.CheckedCount(), Marked.size());
    QVERIFY(window.Form->Button4->isEnabled());

    // Channels accumulate; the Down key counts as a press.
    window.Form->UpDown2->setFocus();
    QTest::keyClick(window.Form->UpDown2, Qt::Key_Down);
    QTest::keyClick(window.Form->UpDown2, Qt::Key_Down);
    QCOMPARE(window.Form->UpDown2->text(), QStringLiteral("-2"));
    // `expected` already carries red at +3, so this adds green at -2 percent of the opened value
    // and leaves red alone.
    expected = Adjusted(expected, opened, TChannel::Green, -2);
    QVERIFY(WorkPalette == expected);
    mismatch = GridMismatch(window.Swatches(), expected, Marked);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    window.Click(window.Form->Button4);
    QVERIFY(CurrentPalette == expected);
    QVERIFY(!window.Form->Panel1->isVisible());
    QVERIFY(window.Form->Button4->isVisible());
    QVERIFY(!window.Form->Button4->isEnabled());
    mismatch = GridMismatch(window.Swatches(), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    window.Form->N6->trigger();
    QVERIFY(CurrentPalette == opened);
    mismatch = GridMismatch(window.Swatches(), opened);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  void resetDropsThePreview() {
    TEditingWindow window;
    const TPaletteColors opened = CurrentPalette;
    window.Click(window.Form->Button3);
    PressArrow(window.Form->UpDown3, true);
    PressArrow(window.Form->UpDown1, false);
    const TPaletteColors preview = WorkPalette;
    // Guards the test itself: had the two presses changed nothing, the checks below would pass
    // without a reset.
    QVERIFY(preview != opened);

    window.Click(window.Form->Button5);
    QVERIFY(CurrentPalette == opened);
    // Button5 does not refresh WorkPalette, so it still holds the dropped preview; code that wants
    // the colours on screen must read CurrentPalette here.
    QVERIFY(WorkPalette == preview);
    const QString mismatch = GridMismatch(window.Swatches(), opened);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(!window.Form->Panel1->isVisible());
    QVERIFY(!window.Form->Button4->isVisible());
    QVERIFY(!window.Form->Button4->isEnabled());
  }

  void saveLeavesOutTheUnappliedPreview() {
    const QByteArray bytes = PatternPaletteBytes(8);
    TEditingWindow window(bytes);
    window.Click(window.Form->Button3);
    PressArrow(window.Form->UpDown2, true);
    QVERIFY(WorkPalette != CurrentPalette);
    const QString target = window.PathFor(QStringLiteral("saved.col"));
    window.Dialogs.SaveAnswers.push_back(target);
    window.Form->N3->trigger();
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), bytes);
  }

  // A typed number applies once it is confirmed, and the scaling saturates.
  void typedPercentAppliesOnce() {
    // Two bytes per entry put the second byte of entry 70 at 2 * 70 + 1 = 141. The mask 7 keeps
    // its low three bits, which are not part of red, and 70 is one of the marked entries, so the
    // spin box acts on it.
    QByteArray bytes = PatternPaletteBytes(8);
    // Entry 70 holds red 200: R5 = 25 in the top five bits of its second byte.
    bytes[141] = static_cast<char>((25 << 3) | (static_cast<unsigned char>(bytes[141]) & 7));
    TEditingWindow window(bytes);
    QCOMPARE(ColorToBytes(CurrentPalette[70]).R, 200);
    window.Click(window.Form->Button3);
    TSpinBox* red = window.Form->UpDown1;
    QSignalSpy runs(red, &TSpinBox::changedByUser);

    red->setFocus();
    red->selectAll();
    QTest::keyClicks(red, QStringLiteral("50"));
    QCOMPARE(runs.size(), 0);
    QTest::keyClick(red, Qt::Key_Return);
    QCOMPARE(runs.size(), 1);
    // 200 raised by 50 percent would be 300, which has to stop at 255 instead of wrapping to 44.
    QCOMPARE(ColorToBytes(WorkPalette[70]).R, 255);
    // Leaving the box confirms nothing new.
    window.Form->CheckListBox1->setFocus();
    QCOMPARE(runs.size(), 1);
  }

  void pressAtTheLimitStillCounts() {
    TEditingWindow window;
    window.Click(window.Form->Button3);
    TSpinBox* blue = window.Form->UpDown3;
    blue->SetPosition(100);
    QSignalSpy runs(blue, &TSpinBox::changedByUser);
    PressArrow(blue, true);
    // changedByUser reports the press, not a difference in value: the box is at 100 before and
    // after, yet the signal fires and Button4 is enabled.
    QCOMPARE(runs.size(), 1);
    QCOMPARE(blue->value(), 100);
    QVERIFY(window.Form->Button4->isEnabled());
  }

  // IntensityMode; Panel1; Button4 through the presses of Button3, "Сброс" and a spin press.
  void button3Table() {
    TEditingWindow window;
    auto state = [&] {
      return QStringLiteral("%1;%2;%3%4")
          .arg(IntensityMode ? "true" : "false")
          .arg(window.Form->Panel1->isVisible() ? "shown" : "hidden")
          .arg(window.Form->Button4->isVisible() ? "shown" : "hidden")
          .arg(window.Form->Button4->isEnabled() ? ",enabled" : "");
    };
    // The flag is not a member of the window, and earlier slots set it, so it has to be back at
    // false for a new window.
    QCOMPARE(state(), QStringLiteral("false;hidden;hidden"));
    window.Click(window.Form->Button3);
    QCOMPARE(state(), QStringLiteral("true;shown;shown"));
    PressArrow(window.Form->UpDown1, true);
    PressArrow(window.Form->UpDown1, true);
    QCOMPARE(state(), QStringLiteral("true;shown;shown,enabled"));
    const QImage preview = window.Swatches();

    // Clearing the flag refreshes WorkPalette only; the boxes keep their numbers.
    window.Click(window.Form->Button3);
    QCOMPARE(state(), QStringLiteral("false;shown;shown,enabled"));
    QVERIFY(WorkPalette == CurrentPalette);
    QCOMPARE(window.Form->UpDown1->value(), 2);

    // Setting it resets the boxes to 0 without running a spin handler: the preview stays drawn.
    QSignalSpy runs(window.Form->UpDown1, &TSpinBox::changedByUser);
    window.Click(window.Form->Button3);
    QCOMPARE(state(), QStringLiteral("true;shown;shown,enabled"));
    QCOMPARE(window.Form->UpDown1->text(), QStringLiteral("0"));
    QCOMPARE(runs.size(), 0);
    // The boxes read 0 while the grid still shows red at +2, so their numbers can't be taken as a
    // record of what is drawn.
    QCOMPARE(window.Swatches(), preview);

    window.Click(window.Form->Button5);
    QCOMPARE(state(), QStringLiteral("true;hidden;hidden"));
    // Button5 hid the panel without clearing the flag, so this press only turns the flag off; it
    // takes a second one to show the panel again.
    window.Click(window.Form->Button3);
    QCOMPARE(state(), QStringLiteral("false;hidden;hidden"));
    window.Click(window.Form->Button3);
    QCOMPARE(state(), QStringLiteral("true;shown;shown"));
  }
};

QTEST_MAIN(TestColourEditing)
#include "tst_colour_editing.moc"
