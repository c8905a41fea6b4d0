// Правка › Отменить and Повторить: every step of the history walked back and forth through the
// window, with all 256 entries compared on the palette, the grid and the list.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/view/entry_text.h"
#include "tests/ui/test_window.h"
#include "ui/commands/palette_history.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

const QList<int> Marked{3, 40, 41, 200};

// Empty when CurrentPalette, the grid and the list all hold `palette`, marked on `marks` alone.
QString Holds(const TTestWindow& window, const TPaletteColors& palette,
              const QList<int>& marks = {}) {
  for (int i = 0; i < PaletteSize; ++i) {
    if (CurrentPalette[i] != palette[i])
      return QStringLiteral("CurrentPalette entry %1 is %2, expected %3")
          .arg(i)
          .arg(CurrentPalette[i], 6, 16)
          .arg(palette[i], 6, 16);
    const QString label = QString::fromStdString(EntryLabel(i, palette[i]));
    if (window.List()->item(i)->text() != label)
      return QStringLiteral("list item %1 reads %2").arg(i).arg(window.List()->item(i)->text());
  }
  if (QString mismatch = GridMismatch(window.Swatches(), palette, marks); !mismatch.isEmpty())
    return mismatch;
  for (int i = 0; i < PaletteSize; ++i) {
    if (window.Checked(i) != marks.contains(i))
      return QStringLiteral("list item %1 is %2")
          .arg(i)
          .arg(window.Checked(i) ? "marked" : "unmarked");
  }
  return {};
}

class TUndoWindow : public TTestWindow {
public:
  TUndoWindow() { Open(WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(8))); }

  void Mark() {
    for (int entry : Marked)
      ClickImage(SwatchCentre(entry));
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void PressArrow(TSpinBox* box, bool up) {
    QTest::mouseClick(box, Qt::LeftButton, {}, box->ArrowRect(up).center());
  }
  void Recolour(int entry, TColor colour) {
    Dialogs.ColorAnswers.push_back(colour);
    DoubleClickImage(SwatchCentre(entry));
  }
  void PaintMarked(TColor colour) {
    Mark();
    Dialogs.ColorAnswers.push_back(colour);
    Click(Form->Button2);
  }
  // Marks, the panel, red up twice and green down once, then "Применить".
  void ApplyIntensity() {
    Mark();
    Click(Form->Button3);
    PressArrow(Form->UpDown1, true);
    PressArrow(Form->UpDown1, true);
    PressArrow(Form->UpDown2, false);
    Click(Form->Button4);
  }
  // Button3 toggles IntensityMode: make sure the next press shows the panel.
  void ShowPanel() {
    if (IntensityMode)
      Click(Form->Button3);
    Click(Form->Button3);
  }

  // The palette tools and the editing buttons that are enabled.
  QStringList Enabled() const {
    QStringList enabled;
    for (const char* name :
         {"CopyColorsAction", "PasteColorsAction", "RampAction", "SwapAction", "SortAction"}) {
      if (Form->findChild<QAction*>(QString::fromLatin1(name))->isEnabled())
        enabled << QString::fromLatin1(name);
    }
    for (const QPushButton* button : {Form->Button2, static_cast<QPushButton*>(Form->Button3)}) {
      if (button->isEnabled())
        enabled << button->objectName();
    }
    return enabled;
  }

  QString Menu() const {
    return QStringLiteral("%1 [%2] | %3 [%4]")
        .arg(Form->UndoAction->text(), Form->UndoAction->isEnabled() ? "on" : "off",
             Form->RedoAction->text(), Form->RedoAction->isEnabled() ? "on" : "off");
  }
};

QString MenuFor(const QString& undo, const QString& redo) {
  const auto item = [](const char* verb, const QString& step) {
    return step.isEmpty() ? QStringLiteral("%1 [off]").arg(QString::fromUtf8(verb))
                          : QStringLiteral("%1 «%2» [on]").arg(QString::fromUtf8(verb), step);
  };
  return item("Отменить", undo) + QStringLiteral(" | ") + item("Повторить", redo);
}

using TCommand = std::function<void(TUndoWindow&)>;

} // namespace

Q_DECLARE_METATYPE(TCommand)

class TestUndoRedo : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false); }

  // Four different steps, then all the way back and all the way forward again.
  void everyStepBackAndForth() {
    TUndoWindow window;
    QCOMPARE(window.Menu(), MenuFor({}, {}));
    const QStringList names{"Цвет №77", "Единый цвет", "Смена интенсивности цвета", "Отменить все"};
    std::vector<TPaletteColors> palettes{CurrentPalette};
    window.Recolour(77, BytesToColor({8, 252, 16}));
    palettes.push_back(CurrentPalette);
    window.PaintMarked(BytesToColor({200, 20, 96}));
    palettes.push_back(CurrentPalette);
    window.ApplyIntensity();
    palettes.push_back(CurrentPalette);
    window.Form->N6->trigger();
    palettes.push_back(CurrentPalette);
    for (std::size_t i = 1; i < palettes.size(); ++i)
      QVERIFY2(palettes[i] != palettes[i - 1], qPrintable(names[int(i) - 1]));
    QCOMPARE(window.Form->History->count(), 4);

    for (int step = 4; step > 0; --step) {
      QCOMPARE(window.Menu(), MenuFor(names[step - 1], step < 4 ? names[step] : QString()));
      window.Form->UndoAction->trigger();
      const QString mismatch = Holds(window, palettes[step - 1]);
      QVERIFY2(mismatch.isEmpty(), qPrintable(names[step - 1] + ": " + mismatch));
    }
    QCOMPARE(window.Menu(), MenuFor({}, names[0]));
    for (int step = 1; step <= 4; ++step) {
      window.Form->RedoAction->trigger();
      const QString mismatch = Holds(window, palettes[step]);
      QVERIFY2(mismatch.isEmpty(), qPrintable(names[step - 1] + ": " + mismatch));
    }
    QCOMPARE(window.Menu(), MenuFor(names[3], {}));
    QVERIFY(window.Dialogs.Errors.empty());
  }

  // Undo and redo keep the marks, as the palette tools do: the frames are drawn again and the
  // tools and editing buttons follow the marks kept.
  void marksSurviveUndoAndRedo() {
    TUndoWindow window;
    const TPaletteColors opened = CurrentPalette;
    window.Recolour(77, BytesToColor({8, 252, 16}));
    const TPaletteColors recoloured = CurrentPalette;
    window.Mark();
    const QStringList four{"CopyColorsAction", "PasteColorsAction", "RampAction",
                           "SortAction",       "Button2",           "Button3"};
    QCOMPARE(window.Enabled(), four);

    window.Form->UndoAction->trigger();
    QString mismatch = Holds(window, opened, Marked);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window.Enabled(), four);

    // Two marks left: swap instead of gradient and sort.
    window.ClickImage(TTestWindow::SwatchCentre(40));
    window.ClickImage(TTestWindow::SwatchCentre(41));
    window.Form->RedoAction->trigger();
    mismatch = Holds(window, recoloured, {3, 200});
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window.Enabled(), QStringList({"CopyColorsAction", "PasteColorsAction", "SwapAction",
                                            "Button2", "Button3"}));

    // One mark: the editing buttons go with the count an undo makes again.
    window.ClickImage(TTestWindow::SwatchCentre(200));
    window.Form->UndoAction->trigger();
    mismatch = Holds(window, opened, {3});
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window.Enabled(), QStringList({"CopyColorsAction", "PasteColorsAction"}));
    QVERIFY(window.Dialogs.Errors.empty());
  }

  // "Выбрать все" keeps its caption through an undo, as the marks stay all set.
  void selectAllSurvivesUndo() {
    TUndoWindow window;
    window.Recolour(5, 0x0000F8);
    window.Click(window.Form->Button1);
    QCOMPARE(window.Form->Button1->text(), QStringLiteral("Отменить выбор"));
    window.Form->UndoAction->trigger();
    QCOMPARE(window.CheckedCount(), PaletteSize);
    QCOMPARE(window.Form->Button1->text(), QStringLiteral("Отменить выбор"));
    QVERIFY(!SelectAllNext);
    window.Click(window.Form->Button1);
    QCOMPARE(window.CheckedCount(), 0);
  }

  // A new step after an undo forgets the steps that could have been redone.
  void newStepAfterUndoDropsRedo() {
    TUndoWindow window;
    window.Recolour(5, 0x0000F8);
    window.Recolour(6, 0x00FC00);
    window.Form->UndoAction->trigger();
    const TPaletteColors afterFirst = CurrentPalette;
    window.Recolour(7, 0xF80000);
    QCOMPARE(window.Menu(), MenuFor(QStringLiteral("Цвет №7"), {}));
    window.Form->UndoAction->trigger();
    QVERIFY(CurrentPalette == afterFirst);
  }

  void shortcuts_data() {
    QTest::addColumn<QKeySequence>("redo");
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
  }

  void shortcuts() {
    QFETCH(QKeySequence, redo);
    TUndoWindow window;
    QApplication::setActiveWindow(window.Form.get());
    QVERIFY(QTest::qWaitForWindowActive(window.Form.get()));
    const TPaletteColors opened = CurrentPalette;
    window.PaintMarked(0x123456);
    const TPaletteColors painted = CurrentPalette;
    QTest::keySequence(window.Form.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QVERIFY(CurrentPalette == opened);
    QTest::keySequence(window.Form.get(), redo);
    QVERIFY(CurrentPalette == painted);
  }

  // Commands that leave the palette as it was make no step.
  void unchangedPaletteMakesNoStep_data() {
    QTest::addColumn<TCommand>("command");
    QTest::newRow("double click, cancelled") << TCommand([](TUndoWindow& window) {
      window.Dialogs.ColorAnswers.push_back(std::nullopt);
      window.DoubleClickImage(TTestWindow::SwatchCentre(9));
    });
    QTest::newRow("double click, the colour it has")
        << TCommand([](TUndoWindow& window) { window.Recolour(9, CurrentPalette[9]); });
    QTest::newRow("Единый цвет, cancelled") << TCommand([](TUndoWindow& window) {
      window.Mark();
      window.Dialogs.ColorAnswers.push_back(std::nullopt);
      window.Click(window.Form->Button2);
    });
    QTest::newRow("Применить, back at 0 %") << TCommand([](TUndoWindow& window) {
      window.Mark();
      window.Click(window.Form->Button3);
      // The up press applies 1 %, the down press 0 % again.
      window.PressArrow(window.Form->UpDown1, true);
      window.PressArrow(window.Form->UpDown1, false);
      window.Click(window.Form->Button4);
    });
    QTest::newRow("Отменить все, nothing changed")
        << TCommand([](TUndoWindow& window) { window.Form->N6->trigger(); });
  }

  void unchangedPaletteMakesNoStep() {
    QFETCH(TCommand, command);
    TUndoWindow window;
    const TPaletteColors opened = CurrentPalette;
    command(window);
    QVERIFY(CurrentPalette == opened);
    QCOMPARE(window.Form->History->count(), 0);
    QVERIFY(window.Form->History->isClean());
    QCOMPARE(window.Menu(), MenuFor({}, {}));
  }

  // Undo and redo first drop the preview exactly as "Сброс" does, then change the palette.
  void undoAndRedoDropThePreview_data() {
    QTest::addColumn<bool>("undo");
    QTest::newRow("Отменить") << true;
    QTest::newRow("Повторить") << false;
  }

  void undoAndRedoDropThePreview() {
    QFETCH(bool, undo);
    TUndoWindow window;
    const TPaletteColors opened = CurrentPalette;
    window.PaintMarked(0x204060);
    const TPaletteColors painted = CurrentPalette;
    if (!undo)
      window.Form->UndoAction->trigger();
    window.Mark();
    window.ShowPanel();
    window.PressArrow(window.Form->UpDown3, true);
    window.PressArrow(window.Form->UpDown3, true);
    const TPaletteColors preview = WorkPalette;
    QVERIFY(preview != CurrentPalette);
    QVERIFY(window.Form->Button4->isEnabled());

    (undo ? window.Form->UndoAction : window.Form->RedoAction)->trigger();
    QVERIFY(!window.Form->Panel1->isVisible());
    QVERIFY(!window.Form->Button4->isVisible());
    QVERIFY(!window.Form->Button4->isEnabled());
    // "Сброс" keeps the unapplied values in WorkPalette; the marks of the preview stay.
    QVERIFY(WorkPalette == preview);
    const QString mismatch = Holds(window, undo ? opened : painted, Marked);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // A number typed in a box but not confirmed goes with the preview: the focus leaving the
  // hidden box must not apply it to the palette the undo has just restored.
  void undoDropsANumberTypedButNotConfirmed() {
    TUndoWindow window;
    const TPaletteColors opened = CurrentPalette;
    window.PaintMarked(0x204060);
    window.Mark();
    window.ShowPanel();
    window.PressArrow(window.Form->UpDown3, true);
    const TPaletteColors preview = WorkPalette;
    QApplication::setActiveWindow(window.Form.get());
    window.Form->UpDown3->setFocus();
    QVERIFY(window.Form->UpDown3->hasFocus());
    window.Form->UpDown3->selectAll();
    QTest::keyClicks(window.Form->UpDown3, QStringLiteral("-12"));

    window.Form->UndoAction->trigger();
    window.Form->CheckListBox1->setFocus();
    QVERIFY(!window.Form->Panel1->isVisible());
    QVERIFY(WorkPalette == preview);
    const QString mismatch = Holds(window, opened, Marked);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // Open starts a new, empty history; a cancelled or failed Open keeps the old one.
  void openStartsANewHistory() {
    TUndoWindow window;
    window.Recolour(1, 0x0000F8);
    window.Recolour(2, 0x0000F8);
    window.Form->UndoAction->trigger();
    const QString menu = MenuFor(QStringLiteral("Цвет №1"), QStringLiteral("Цвет №2"));
    QCOMPARE(window.Menu(), menu);

    window.Dialogs.SaveChangesAnswers.push_back(TSaveChoice::Discard);
    window.Dialogs.OpenAnswers.push_back(std::nullopt);
    window.Form->N2->trigger();
    window.Dialogs.SaveChangesAnswers.push_back(TSaveChoice::Discard);
    window.Open(window.PathFor(QStringLiteral("missing.col")));
    QCOMPARE(window.Dialogs.Errors.size(), std::size_t{1});
    QCOMPARE(window.Menu(), menu);

    window.Dialogs.SaveChangesAnswers.push_back(TSaveChoice::Discard);
    window.Open(window.WriteFile(QStringLiteral("b.col"), PatternPaletteBytes(3)));
    QCOMPARE(window.Menu(), MenuFor({}, {}));
    QCOMPARE(window.Form->History->count(), 0);
    QVERIFY(window.Form->History->isClean());
    QCOMPARE(window.Dialogs.SaveChangesAsked.size(), std::size_t{3});
    QCOMPARE(window.Dialogs.Unanswered, 0);
  }

  // At least 1,000 steps are kept; the oldest beyond them is forgotten.
  void keepsAThousandSteps() {
    TUndoWindow window;
    const int steps = TPaletteHistory::StepLimit;
    QVERIFY(steps >= 1000);
    std::vector<TPaletteColors> palettes{CurrentPalette};
    for (int n = 0; n <= steps; ++n) {
      // A red byte with its low bit set: no decoded colour has one, so every step changes.
      window.Form->ChangePalette(QStringLiteral("step %1").arg(n),
                                 [n] { SetEntry(n % PaletteSize, TColor(n) << 8 | 1); });
      palettes.push_back(CurrentPalette);
    }
    QCOMPARE(window.Form->History->count(), steps);
    for (int n = 0; n < steps - 1; ++n)
      window.Form->History->undo();
    window.Form->UndoAction->trigger();
    QVERIFY(!window.Form->History->canUndo());
    QVERIFY(Holds(window, palettes[1]).isEmpty());
  }
};

QTEST_MAIN(TestUndoRedo)
#include "tst_undo_redo.moc"
