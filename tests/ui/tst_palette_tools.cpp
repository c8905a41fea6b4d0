// Правка's palette tools on a window in use: copy and paste colours, gradient, swap and sort.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/palette/palette_tools.h"
#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "tests/ui/test_window.h"
#include "ui/commands/palette_history.h"
#include "ui/commands/palette_tool_actions.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Enabled() walks this list and so reports names in this order. The expected lists in
// enabledStateFollowsTheMarks must keep the same order, because comparing two QStringLists
// compares positions too.
const QStringList ToolNames{"CopyColorsAction", "PasteColorsAction", "RampAction", "SwapAction",
                            "SortAction"};

// Turns entry numbers into the flag-per-entry form the core operations take. The braces start
// every flag as false. The order of the numbers and any repeats are lost: {200, 3} and {3, 200}
// give the same selection. Numbers are not checked, so they must be valid palette indices.
TSelection Selection(const QList<int>& entries) {
  TSelection marks{};
  for (int i : entries)
    marks[i] = true;
  return marks;
}

// Both ends are included: Range(16, 31) holds 16 entries. A first above last gives an empty list.
QList<int> Range(int first, int last) {
  QList<int> entries;
  for (int i = first; i <= last; ++i)
    entries << i;
  return entries;
}

// What a core operation makes of the palette the window holds, leaving that palette as it is.
TPaletteColors AfterCore(const std::function<void()>& operation) {
  // The core operations work on the global CurrentPalette, not on an argument, so the palette is
  // saved, the operation run on the real one, its result taken and the saved one put back. No
  // window is told of it, so what the form shows does not change and the tool under test still
  // starts from the old colours.
  const TPaletteColors held = CurrentPalette;
  operation();
  const TPaletteColors result = CurrentPalette;
  CurrentPalette = held;
  return result;
}

// A test window with a palette already open and the focus ready for shortcuts, which is the state
// the palette tools need. The palettes are globals, so a second window replaces what the first one
// had in them.
class TToolWindow : public TTestWindow {
public:
  // The seed picks the pattern written to the file. Tests that open a second palette pass another
  // seed so that the two can be told apart.
  explicit TToolWindow(int seed = 5) {
    Open(WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(seed)));
    // Press() sends keys to the focus widget, and shortcuts of the form work only while its window
    // is active. A window that fails to become active gives just a warning here, and the checks of
    // the test itself then decide.
    QApplication::setActiveWindow(Form.get());
    if (!QTest::qWaitForWindowActive(Form.get()))
      qWarning("the main window did not become active");
  }

  // Looks the action up by object name and gives null when there is none. Callers use the result
  // at once, so the name has to be one the form really has.
  QAction* Action(const QString& name) const { return Form->findChild<QAction*>(name); }

  // Ticks the entries' check boxes one by one, as the user marks them.
  void Mark(const QList<int>& entries) {
    // A click toggles the box, so naming an entry that is already marked takes its mark away.
    // Several tests use this: with 16 to 31 marked, Mark(Range(18, 31)) leaves just 16 and 17.
    for (int entry : entries)
      ClickCheckBox(entry);
  }

  // Правка opened from the menu bar and the item clicked in it.
  void ChooseFromMenu(QAction* action) {
    // The menu has to be on screen before its item can be clicked, and it must be closed again
    // before the helper returns, or the next click or key would go to the popup. A failed check
    // leaves this helper alone; the calling test is marked as failed but runs on.
    QMenuBar* bar = Form->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(Form->N4->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(Form->N4));
    QTest::mouseClick(Form->N4, Qt::LeftButton, {}, Form->N4->actionGeometry(action).center());
    QTRY_VERIFY(!Form->N4->isVisible());
  }

  // The keys pressed where the focus is, as the user presses them.
  void Press(const QKeySequence& keys) {
    // Sending the keys to the focus widget lets a control with its own use for them take them
    // before the form's shortcut does, which spinBoxesKeepTheirCopyAndPaste relies on. With no
    // focus widget the form gets them.
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : Form.get(), keys);
  }

  // The tools enabled now, so that one comparison checks the enabled ones and the disabled ones
  // together.
  QStringList Enabled() const {
    QStringList enabled;
    for (const QString& name : ToolNames)
      if (Action(name)->isEnabled())
        enabled << name;
    return enabled;
  }

  // Empty when the grid and the list show the palette with exactly the marks given.
  QString ShowsWithMarks(const TPaletteColors& palette, const QList<int>& marks) const {
    // The grid is compared first, then the text and check box of each list item against the same
    // palette and marks. The first difference is returned as text for QVERIFY2 to print, so a
    // failure names the entry. The order of the marks does not matter.
    const QString mismatch = GridMismatch(Swatches(), palette, marks);
    if (!mismatch.isEmpty())
      return mismatch;
    for (int i = 0; i < PaletteSize; ++i) {
      if (List()->item(i)->text() != QString::fromStdString(EntryLabel(i, palette[i])))
        return QStringLiteral("list item %1 reads %2").arg(i).arg(List()->item(i)->text());
      if (Checked(i) != marks.contains(i))
        return QStringLiteral("list item %1 is %2").arg(i).arg(Checked(i) ? "marked" : "unmarked");
    }
    return {};
  }
};

} // namespace

class TestPaletteTools : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseProgramFont(); }

  // The captions matter beyond the menu, since undo and redo quote them. Gradient, swap and sort
  // have an empty QKeySequence, meaning no shortcut at all.
  void menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("copy") << "CopyColorsAction"
                          << "Копировать цвета" << QKeySequence(QKeySequence::Copy);
    QTest::newRow("paste") << "PasteColorsAction"
                           << "Вставить цвета" << QKeySequence(QKeySequence::Paste);
    QTest::newRow("gradient") << "RampAction"
                              << "Градиент" << QKeySequence();
    QTest::newRow("swap") << "SwapAction"
                          << "Поменять местами" << QKeySequence();
    QTest::newRow("sort") << "SortAction"
                          << "Сортировать по яркости" << QKeySequence();
  }

  void menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    // A plain TTestWindow opens no file, so the actions are seen in their state from before any
    // palette.
    TTestWindow window;
    auto* action = window.Form->findChild<QAction*>(name);
    QVERIFY(action);
    QVERIFY(window.Form->N4->actions().contains(action));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    // Nothing to work on before a palette is shown.
    QVERIFY(!action->isEnabled());
  }

  void copyAndPasteAreControlCAndV() {
    TTestWindow window;
    // The standard keys depend on the platform, so the table above would pass with whatever the
    // platform calls Copy. Here the keys are spelled out.
    QCOMPARE(window.Form->findChild<QAction*>(QStringLiteral("CopyColorsAction"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(window.Form->findChild<QAction*>(QStringLiteral("PasteColorsAction"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_V));
  }

  // The enabled state follows every change of the marks, including the redraws that drop them.
  void enabledStateFollowsTheMarks() {
    TToolWindow window;
    const QStringList none;
    // One mark allows copy and paste, exactly two add the swap, and three or more replace the swap
    // with gradient and sort. Two is therefore the one count where the swap is offered.
    const QStringList one{"CopyColorsAction", "PasteColorsAction"};
    const QStringList two{"CopyColorsAction", "PasteColorsAction", "SwapAction"};
    const QStringList three{"CopyColorsAction", "PasteColorsAction", "RampAction", "SortAction"};
    QCOMPARE(window.Enabled(), none);
    window.Mark({40});
    QCOMPARE(window.Enabled(), one);
    // This mark is made on the picture and not in the list, so both ways of marking have to update
    // the actions.
    window.ClickImage(TTestWindow::SwatchCentre(41));
    QCOMPARE(window.Enabled(), two);
    window.Mark({42});
    QCOMPARE(window.Enabled(), three);
    // The second click on 42 unmarks it, going from three marks back to two: the swap returns and
    // gradient and sort go.
    window.Mark({42});
    QCOMPARE(window.Enabled(), two);
    // Four marks now, 40 to 43, which shows that three is a minimum for gradient and sort and not
    // an exact count.
    window.Mark({42, 43});
    QCOMPARE(window.Enabled(), three);

    // The first press marks everything, the second clears everything, so the state jumps from 256
    // marks straight to none.
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    QCOMPARE(window.CheckedCount(), 256);
    QCOMPARE(window.Enabled(), three);
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    QCOMPARE(window.Enabled(), none);

    // A spin press redraws the preview and puts the marks back.
    window.Mark({1, 2, 3});
    // The spin box belongs to the editing controls this button brings up, so it has to be pressed
    // before the arrow can be clicked.
    QTest::mouseClick(window.Form->Button3, Qt::LeftButton);
    QTest::mouseClick(window.Form->UpDown1, Qt::LeftButton, {},
                      window.Form->UpDown1->ArrowRect(true).center());
    QCOMPARE(window.CheckedCount(), 3);
    QCOMPARE(window.Enabled(), three);
    // "Сброс" redraws without the marks.
    QTest::mouseClick(window.Form->Button5, Qt::LeftButton);
    QCOMPARE(window.CheckedCount(), 0);
    QCOMPARE(window.Enabled(), none);

    // So does a double click, cancelled, and an Open.
    window.Mark({7, 8});
    // The answer is queued before the double click, because the colour dialog asks for it while
    // the click is being handled. An empty optional stands for a cancelled dialog.
    window.Dialogs.ColorAnswers.push_back(std::nullopt);
    window.DoubleClickImage(TTestWindow::SwatchCentre(9));
    QCOMPARE(window.CheckedCount(), 0);
    QCOMPARE(window.Enabled(), none);
    window.Mark({7, 8, 9});
    window.Open(window.WriteFile(QStringLiteral("b.col"), PatternPaletteBytes(6)));
    QCOMPARE(window.Enabled(), none);
    QCOMPARE(window.Dialogs.Errors.size(), size_t{0});
  }

  // The clipboard column is used by the paste rows alone and is empty elsewhere. The shortcut
  // column is true only for paste, since gradient, swap and sort have no shortcut to press.
  void toolsChangeRedrawAndKeepTheMarks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("byShortcut");
    // The marks are unevenly spaced, with 20 and 21 adjacent and gaps on both sides.
    QTest::newRow("gradient") << "RampAction" << QList<int>{16, 20, 21, 31} << QString() << false;
    QTest::newRow("gradient over the whole palette")
        << "RampAction" << QList<int>{0, 100, 255} << QString() << false;
    // The higher entry comes first on purpose: the swap must not depend on the order in which the
    // two were marked.
    QTest::newRow("swap") << "SwapAction" << QList<int>{200, 3} << QString() << false;
    QTest::newRow("sort") << "SortAction" << Range(16, 31) << QString() << false;
    // Three colours for three marks, written in every accepted manner at once: with and without #,
    // in upper, lower and mixed case, and parted by comma, semicolon, space and line break.
    QTest::newRow("paste from the menu")
        << "PasteColorsAction" << QList<int>{5, 6, 7} << "#FF0000, #00ff00;\n0000Ff" << false;
    // Two marks and three colours, so one colour has no entry to go to. The marks are also given
    // in falling order.
    QTest::newRow("paste with Ctrl+V, more colours than marks")
        << "PasteColorsAction" << QList<int>{60, 9} << "102030 405060 708090" << true;
    // One colour for three marks, with the line break at the end that a copied line carries.
    QTest::newRow("paste with Ctrl+V, fewer colours than marks")
        << "PasteColorsAction" << QList<int>{10, 11, 12} << "#f0f0f0\n"
        << true;
  }

  void toolsChangeRedrawAndKeepTheMarks() {
    QFETCH(QString, name);
    QFETCH(QList<int>, marks);
    QFETCH(QString, clipboard);
    QFETCH(bool, byShortcut);
    TToolWindow window;
    window.Mark(marks);
    const TSelection selection = Selection(marks);
    QApplication::clipboard()->setText(clipboard);
    const TPaletteColors before = CurrentPalette;
    // The expected palette comes from the same core functions the tools stand for. The test
    // therefore checks the wiring between menu, marks, palette, display and history, not the
    // colour arithmetic. All the operations are built for each row, but only the one named by the
    // row runs.
    const std::map<QString, std::function<void()>> core{
        {"RampAction", [&] { MakeRamp(selection); }},
        {"SwapAction", [&] { SwapEntries(marks[0], marks[1]); }},
        {"SortAction", [&] { SortByLightness(selection); }},
        {"PasteColorsAction",
         [&] { PasteColors(ParseHexList(clipboard.toStdString()), selection); }},
    };
    const TPaletteColors expected = AfterCore(core.at(name));
    // Guards against an empty proof: if the operation left these colours as they were, a tool that
    // did nothing would pass all the checks below.
    QVERIFY(expected != before);

    QAction* action = window.Action(name);
    QVERIFY(action->isEnabled());
    if (byShortcut)
      window.Press(action->shortcut());
    else
      window.ChooseFromMenu(action);

    QCOMPARE(window.Dialogs.Errors.size(), size_t{0});
    QVERIFY(CurrentPalette == expected);
    // The tools change CurrentPalette alone. OpenedPalette keeps the colours as they came from the
    // file.
    QVERIFY(OpenedPalette == before);
    QString mismatch = window.ShowsWithMarks(expected, marks);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(action->isEnabled());

    // One step, named after the tool; undo and redo keep the marks as the tool does, so the tool
    // can be tried again on them.
    QCOMPARE(window.Form->History->count(), 1);
    QCOMPARE(window.Form->UndoAction->text(), QStringLiteral("Отменить «%1»").arg(action->text()));
    window.Press(window.Form->UndoAction->shortcut());
    QVERIFY(CurrentPalette == before);
    mismatch = window.ShowsWithMarks(before, marks);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // With its single step undone the history has nothing further to undo.
    QVERIFY(!window.Form->UndoAction->isEnabled());
    QCOMPARE(window.Form->RedoAction->text(), QStringLiteral("Повторить «%1»").arg(action->text()));
    window.Press(window.Form->RedoAction->shortcut());
    QVERIFY(CurrentPalette == expected);
    mismatch = window.ShowsWithMarks(expected, marks);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Redo replays the existing step and must not add a second one.
    QCOMPARE(window.Form->History->count(), 1);
    QVERIFY(action->isEnabled());
  }

  // A caption given a keyboard accelerator names its step without it.
  void stepNameLeavesOutTheAccelerator() {
    TToolWindow window;
    QAction* ramp = window.Action(QStringLiteral("RampAction"));
    // The ampersand marks the accelerator letter in a Qt caption. ChooseFromMenu finds the item by
    // the action's geometry, so the changed caption does not disturb the click.
    ramp->setText(QStringLiteral("&Градиент"));
    window.Mark({16, 20, 31});
    window.ChooseFromMenu(ramp);
    QCOMPARE(window.Form->History->count(), 1);
    QCOMPARE(window.Form->UndoAction->text(), QStringLiteral("Отменить «Градиент»"));
  }

  void copyPutsTheMarkedColoursOnTheClipboard_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("menu") << false;
    QTest::newRow("Ctrl+C") << true;
  }

  void copyPutsTheMarkedColoursOnTheClipboard() {
    QFETCH(bool, byShortcut);
    TToolWindow window;
    // Marked out of order, while the text expected below runs 0, 31, 255: the colours are copied
    // by entry number, not in the order of marking.
    const QList<int> marks{255, 0, 31};
    window.Mark(marks);
    // A known text to overwrite, so that colours left on the clipboard by an earlier test cannot
    // be taken for this copy.
    QApplication::clipboard()->setText(QStringLiteral("earlier"));
    const TPaletteColors before = CurrentPalette;
    QAction* action = window.Action(QStringLiteral("CopyColorsAction"));
    if (byShortcut)
      window.Press(QKeySequence::Copy);
    else
      window.ChooseFromMenu(action);

    QString expected;
    for (int i : {0, 31, 255}) {
      const TColorBytes bytes = ColorToBytes(before[i]);
      // Two lower-case hexadecimal digits a channel, padded with zero, so a byte of 10 becomes 0a.
      // Every line ends with a line break, the last one included.
      expected += QStringLiteral("#%1%2%3\n")
                      .arg(bytes.R, 2, 16, QLatin1Char('0'))
                      .arg(bytes.G, 2, 16, QLatin1Char('0'))
                      .arg(bytes.B, 2, 16, QLatin1Char('0'));
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QVERIFY(CurrentPalette == before);
    // Copying changes no colour and so leaves no step to undo.
    QCOMPARE(window.Form->History->count(), 0);
    const QString mismatch = window.ShowsWithMarks(before, marks);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // Two outcomes that exclude each other: a clipboard without colours gives a plain message, a
  // token that is no colour gives an error quoting it. In each row one of the two columns is
  // empty, which means no such dialog.
  void pasteWithoutColoursOrWithABadTokenChangesNothing_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QString() << "В буфере обмена нет цветов" << QString();
    QTest::newRow("only separators") << " \n;, \t"
                                     << "В буфере обмена нет цветов" << QString();
    // The colours on both sides of the word are valid, yet none is pasted: one bad token refuses
    // the whole clipboard.
    QTest::newRow("a word") << "#ff0000 палитра #00ff00" << QString() << "Не цвет: «палитра».";
    // The word has 23 letters; 20 are shown and an ellipsis stands for the rest. Cyrillic letters
    // take two bytes in UTF-8, so the row also shows that the cut counts letters and not bytes.
    QTest::newRow("a long word cut to twenty letters")
        << "абвгдеёжзийклмнопрстуфх" << QString() << "Не цвет: «абвгдеёжзийклмнопрст…».";
  }

  void pasteWithoutColoursOrWithABadTokenChangesNothing() {
    QFETCH(QString, clipboard);
    QFETCH(QString, message);
    QFETCH(QString, error);
    TToolWindow window;
    const QList<int> marks{3, 4};
    window.Mark(marks);
    QApplication::clipboard()->setText(clipboard);
    const TPaletteColors before = CurrentPalette;
    window.Press(QKeySequence::Paste);

    // The count is compared before front() is used: a failed QCOMPARE leaves the test, so front()
    // is never called on an empty list.
    QCOMPARE(window.Dialogs.Messages.size(), size_t(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty())
      QCOMPARE(window.Dialogs.Messages.front().Text, message);
    QCOMPARE(window.Dialogs.Errors.size(), size_t(error.isEmpty() ? 0 : 1));
    if (!error.isEmpty())
      QCOMPARE(window.Dialogs.Errors.front().Text, error);
    QVERIFY(CurrentPalette == before);
    QCOMPARE(window.Form->History->count(), 0);
    const QString mismatch = window.ShowsWithMarks(before, marks);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // The spin boxes keep Ctrl+C and Ctrl+V for their own numbers.
  void spinBoxesKeepTheirCopyAndPaste() {
    TToolWindow window;
    // With marks present the Copy and Paste actions are enabled and compete for the same keys.
    // Without them the test would prove nothing.
    window.Mark({1, 2, 3});
    QTest::mouseClick(window.Form->Button3, Qt::LeftButton);
    TSpinBox* box = window.Form->UpDown2;
    box->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }));
    const TPaletteColors before = CurrentPalette;

    QApplication::clipboard()->setText(QStringLiteral("42"));
    // Selecting the whole text first makes the pasted number replace the old one and not join it.
    window.Press(QKeySequence::SelectAll);
    window.Press(QKeySequence::Paste);
    QCOMPARE(box->text(), QStringLiteral("42"));
    window.Press(QKeySequence::SelectAll);
    window.Press(QKeySequence::Copy);
    // Had the form's Copy taken the key, the clipboard would now hold three lines of colours.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("42"));

    QVERIFY(window.Dialogs.Errors.empty() && window.Dialogs.Messages.empty());
    QVERIFY(CurrentPalette == before);
    QCOMPARE(window.CheckedCount(), 3);
  }

  // A tool changes CurrentPalette, from which a preview measures each entry while keeping the
  // other channels of the entry's old colour: the preview goes first, as with "Сброс".
  void aToolDropsThePreview() {
    TToolWindow window;
    const QList<int> marks{0, 1, 2, 3};
    window.Mark(marks);
    QTest::mouseClick(window.Form->Button3, Qt::LeftButton);
    QTest::mouseClick(window.Form->UpDown1, Qt::LeftButton, {},
                      window.Form->UpDown1->ArrowRect(true).center());
    QTest::mouseClick(window.Form->UpDown1, Qt::LeftButton, {},
                      window.Form->UpDown1->ArrowRect(true).center());
    // Makes sure there is a preview to drop: the arrow presses changed WorkPalette and left
    // CurrentPalette alone.
    QVERIFY(WorkPalette != CurrentPalette);
    // Computed from CurrentPalette, which the preview has not touched, so the expected result is
    // the sort of the colours without the preview's changes.
    const TPaletteColors expected = AfterCore([&] { SortByLightness(Selection(marks)); });

    window.ChooseFromMenu(window.Action(QStringLiteral("SortAction")));
    QVERIFY(CurrentPalette == expected);
    QVERIFY(!window.Form->Panel1->isVisible());
    QVERIFY(!window.Form->Button4->isVisible());
    const QString mismatch = window.ShowsWithMarks(expected, marks);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // One undo reaches the opened palette, so the dropped preview left no step of its own in the
    // history.
    window.Form->UndoAction->trigger();
    QVERIFY(CurrentPalette == OpenedPalette);
  }

  // The user's road: entries 16 to 31 marked, gradient, sort, two swapped, the colours copied
  // into a text editor and pasted back.
  void gradientSortSwapCopyAndPasteBack() {
    TToolWindow window;
    const TPaletteColors opened = CurrentPalette;
    const QList<int> run = Range(16, 31);
    window.Mark(run);
    window.ChooseFromMenu(window.Action(QStringLiteral("RampAction")));
    // A gradient keeps its two end colours and fills in what lies between them.
    QCOMPARE(CurrentPalette[16], opened[16]);
    QCOMPARE(CurrentPalette[31], opened[31]);
    window.ChooseFromMenu(window.Action(QStringLiteral("SortAction")));
    // Starts at 17 because each entry is compared with the one before it. Equal lightness is
    // allowed.
    for (int i = 17; i <= 31; ++i)
      QVERIFY(Lightness(CurrentPalette[i - 1]) <= Lightness(CurrentPalette[i]));
    const TPaletteColors sorted = CurrentPalette;
    QCOMPARE(window.CheckedCount(), 16);

    // Unmarks 18 to 31, leaving the two marks the swap needs. The same call after the swap marks
    // them again, so the copy takes all 16 entries.
    window.Mark(Range(18, 31));
    window.ChooseFromMenu(window.Action(QStringLiteral("SwapAction")));
    QCOMPARE(CurrentPalette[16], sorted[17]);
    QCOMPARE(CurrentPalette[17], sorted[16]);
    window.Mark(Range(18, 31));
    window.Press(QKeySequence::Copy);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied.count(QLatin1Char('\n')), 16);

    // In a text editor: the first line upper-cased, the lines joined by commas.
    QString edited = copied.trimmed().replace(QLatin1Char('\n'), QStringLiteral(", "));
    // The first line is # and six digits, seven characters. Pasting must accept upper case
    // although copying writes lower case.
    edited.replace(0, 7, edited.left(7).toUpper());
    QApplication::clipboard()->setText(edited);
    // Kept here because opening the other file replaces CurrentPalette. That Open also drops the
    // marks, so the run is marked afresh before the paste.
    const TPaletteColors swapped = CurrentPalette;
    window.Open(window.WriteFile(QStringLiteral("other.col"), PatternPaletteBytes(9)));
    window.Mark(run);
    window.Press(QKeySequence::Paste);
    for (int i : run)
      QCOMPARE(CurrentPalette[i], swapped[i]);
    QVERIFY(window.Dialogs.Errors.empty());
  }

  // Gradient, sort and swap are three steps, walked back and forth through the menu.
  void eachToolIsOneStepOfTheHistory() {
    TToolWindow window;
    const TPaletteColors opened = CurrentPalette;
    window.Mark(Range(16, 31));
    // after[k] is the palette once step k + 1 is done: gradient, sort, swap.
    std::vector<TPaletteColors> after;
    for (const char* name : {"RampAction", "SortAction"}) {
      window.ChooseFromMenu(window.Action(QString::fromLatin1(name)));
      after.push_back(CurrentPalette);
    }
    window.Mark(Range(18, 31));
    window.ChooseFromMenu(window.Action(QStringLiteral("SwapAction")));
    after.push_back(CurrentPalette);
    QCOMPARE(window.Form->History->count(), 3);

    // Walks back: undoing the swap must give after[1], undoing the sort after[0], and undoing the
    // gradient the opened palette, which is not in the list.
    for (int step = 2; step >= 0; --step) {
      window.ChooseFromMenu(window.Form->UndoAction);
      QVERIFY(CurrentPalette == (step == 0 ? opened : after[step - 1]));
    }
    QVERIFY(!window.Form->UndoAction->isEnabled());
    for (int step = 0; step < 3; ++step) {
      window.ChooseFromMenu(window.Form->RedoAction);
      QVERIFY(CurrentPalette == after[step]);
      // The two marks the swap was made on stay.
      QVERIFY2(window.ShowsWithMarks(after[step], {16, 17}).isEmpty(),
               qPrintable(window.ShowsWithMarks(after[step], {16, 17})));
    }
  }

  // Copied in one window and pasted in another, the entries are stored exactly alike.
  void copyThenPasteBetweenTwoWindows() {
    // Seventeen entries on each side, paired in rising order: 0 goes to 100, 15 to 115 and 200 to
    // 116. The lone 200 shows that a gap in the marks leaves no gap in the paste.
    const QList<int> from = Range(0, 15) << 200;
    const QList<int> to = Range(100, 116);
    QByteArray fromFile;
    {
      // The first window lives in a block of its own because both share the global palettes. What
      // is needed later, the encoded bytes and the clipboard, outlives it.
      TToolWindow first(1);
      fromFile = EncodedPalette(CurrentPalette);
      first.Mark(from);
      first.Press(QKeySequence::Copy);
    }
    TToolWindow second(2);
    second.Mark(to);
    second.Press(QKeySequence::Paste);
    const QString saved = second.PathFor(QStringLiteral("pasted.col"));
    // The file name is queued before the save is triggered, as the dialog asks for it during that
    // call.
    second.Dialogs.SaveAnswers.push_back(saved);
    second.Form->N3->trigger();

    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray toFile = file.readAll();
    QCOMPARE(toFile.size(), 512);
    // Each entry takes two bytes, so entry e starts at 2 * e. The last pair compares bytes 232 and
    // 233 of the saved file with 400 and 401 of the source. Equal bytes mean that the trip through
    // hexadecimal text lost nothing the file format can hold.
    for (int k = 0; k < from.size(); ++k)
      QCOMPARE(toFile.mid(2 * to[k], 2), fromFile.mid(2 * from[k], 2));
    // Everything from entry 117 on, just past the last mark, is still as the second window opened
    // it.
    QCOMPARE(toFile.mid(2 * 117), EncodedPalette(OpenedPalette).mid(2 * 117));
    QVERIFY(second.Dialogs.Errors.empty());
  }
};

QTEST_MAIN(TestPaletteTools)
#include "tst_palette_tools.moc"
