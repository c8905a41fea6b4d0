// The swatch grid and the window's controls as screen readers see them through Qt's
// accessibility: a table of 8 × 32 cells named by number and colour, checked when marked,
// focused when current, with events as they change; names and descriptions of the controls.
#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/controls/spin_box.h"
#include "ui/grid/swatch_accessible.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Questions the swatch grid and the controls through QAccessible interfaces, as a screen reader
// would, and checks the events the grid sends when something changes. RecordEvent, installed for
// the whole run, appends each event to the shared seenEvents list; a test clears the list just
// before an action and reads the result through ChildrenOf. Child numbers are palette entry
// numbers, so the expected lists can be read as entries. The list keeps the order of arrival, so
// the comparisons check order as well as content.
struct TSeenEvent {
  QAccessible::Event Type;
  // Only compared with the grid's address, never dereferenced, because a record can outlast the
  // window it came from.
  QObject* Object;
  int Child;
  // True only for a state change that includes the checked flag, which tells marking apart from
  // other state changes.
  bool CheckedChanged;
};

// Every event the grid reports, in order.
QList<TSeenEvent> seenEvents;

void RecordEvent(QAccessibleEvent* event) {
  bool checked = false;
  // The cast is valid only for this event type, so the type must be tested first.
  if (event->type() == QAccessible::StateChanged)
    checked = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
  // Stores values rather than the event itself, which need not live on after the handler returns.
  seenEvents.append({event->type(), event->object(), event->child(), checked});
}

// The grid's events of one type, as the children they name.
QList<int> ChildrenOf(QAccessible::Event type, QObject* grid, bool checkedOnly = false) {
  QList<int> children;
  // as_const keeps the loop from detaching the shared list and copying it.
  for (const TSeenEvent& event : std::as_const(seenEvents))
    if (event.Type == type && event.Object == grid && (!checkedOnly || event.CheckedChanged))
      children << event.Child;
  return children;
}

// Builds the expected name with the core's own SwatchName, so these tests check that the grid
// passes the right entry and colour, not how the name is worded.
QString ColourName(int entry, TColor colour) {
  return QString::fromStdString(SwatchName(entry, colour));
}

} // namespace

class TestGridAccessibility : public QObject {
  Q_OBJECT

private slots:
  // The offscreen platform has no accessibility bridge, which would pass the events on to a
  // screen reader: the test listens to the grid in its place.
  void initTestCase() { SetAccessibilityListener(&RecordEvent); }
  void cleanupTestCase() { SetAccessibilityListener(nullptr); }
  // Runs before each test function, so events left by an earlier window cannot be counted in the
  // next test.
  void init() { seenEvents.clear(); }

  void gridIsATableOfNamedCells() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(2);
    window.Open(window.WriteFile(QStringLiteral("a.col"), bytes));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window.Form->Image1);
    QVERIFY(grid);
    QCOMPARE(grid->role(), QAccessible::Table);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Палитра"));
    QVERIFY(!grid->text(QAccessible::Description).isEmpty());
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 8);
    QCOMPARE(table->columnCount(), 32);
    QCOMPARE(grid->childCount(), 256);
    // Includes both sides of a row boundary, 31 and 32, and the two ends of the table. Entry 200
    // falls at row 6, column 8, as 6 * 32 + 8 = 200.
    for (int entry : {0, 12, 31, 32, 200, 255}) {
      QAccessibleInterface* cell = table->cellAt(entry / 32, entry % 32);
      QVERIFY(cell);
      QCOMPARE(cell->role(), QAccessible::Cell);
      QCOMPARE(cell->text(QAccessible::Name), ColourName(entry, DecodedEntry(bytes, entry)));
      // Compares pointers: every route to a cell must yield the same interface object, not merely
      // an equal one.
      QCOMPARE(grid->child(entry), cell);
      QCOMPARE(grid->indexOfChild(cell), entry);
      QCOMPARE(cell->parent(), grid);
      QAccessibleTableCellInterface* place = cell->tableCellInterface();
      QVERIFY(place);
      QCOMPARE(place->rowIndex(), entry / 32);
      QCOMPARE(place->columnIndex(), entry % 32);
      QCOMPARE(place->table(), grid);
      const QAccessible::State state = cell->state();
      // Nothing has been marked yet, so a cell can be checked but is not.
      QVERIFY(state.checkable && !state.checked && state.focusable && !state.disabled);
      // Where it is on screen: a point there gives the cell back.
      QCOMPARE(cell->rect().size(), QSize(16, 16));
      QCOMPARE(grid->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
    // The first row, column and child past the end must give null rather than wrap round to
    // another cell.
    QVERIFY(!table->cellAt(8, 0) && !table->cellAt(0, 32) && !grid->child(256));
  }

  void cellsBeforeAnyPaletteHaveNumbersOnly() {
    TTestWindow window;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window.Form->Image1);
    QAccessibleInterface* cell = grid->child(5);
    // With no palette there is no colour to name, so only the number is left.
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("№5"));
    QVERIFY(cell->state().disabled);
    // Asking draws nothing.
    QVERIFY(window.Form->Image1->Surface().isNull());
  }

  void marksAndTheCurrentEntryAreStatesWithEvents() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    // Cells count as focused only while the window is active, so the focus checks below depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(window.Form.get()));
    TSwatchImage* image = window.Form->Image1;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(image);
    // Drops the events caused by opening the file and activating the window.
    seenEvents.clear();

    window.KeysOnGrid(QStringLiteral("Right Right"));
    // The current entry starts at 0, so two steps to the right report 1 and then 2, one event for
    // each step.
    QCOMPARE(ChildrenOf(QAccessible::Focus, image), (QList<int>{1, 2}));
    QVERIFY(grid->child(2)->state().focused);
    QVERIFY(!grid->child(1)->state().focused);
    QCOMPARE(grid->focusChild(), grid->child(2));

    seenEvents.clear();
    window.KeysOnGrid(QStringLiteral("Space"));
    // The last argument keeps only changes of the checked flag, so other state changes do not
    // disturb the count.
    QCOMPARE(ChildrenOf(QAccessible::StateChanged, image, true), QList<int>{2});
    QVERIFY(grid->child(2)->state().checked);

    seenEvents.clear();
    // The range grows from entry 2, where the keys above left the current entry, to 3 and then 4.
    window.KeysOnGrid(QStringLiteral("Shift+Right Shift+Right"));
    // Entry 2 was marked already: only the entries newly marked change.
    QCOMPARE(ChildrenOf(QAccessible::StateChanged, image, true), (QList<int>{3, 4}));
    for (int entry : {2, 3, 4})
      QVERIFY(grid->child(entry)->state().checked);

    // A mark from the list and from the mouse tell the grid's cell too.
    seenEvents.clear();
    window.ClickCheckBox(70);
    window.ClickImage(TTestWindow::SwatchCentre(3));
    // Entry 70 becomes marked and entry 3, marked by the range above, becomes unmarked; both
    // directions must send an event.
    QCOMPARE(ChildrenOf(QAccessible::StateChanged, image, true), (QList<int>{70, 3}));
    QVERIFY(grid->child(70)->state().checked);
    QVERIFY(!grid->child(3)->state().checked);

    // Away from the grid no cell is focused.
    window.List()->setFocus();
    // Entry 3 was clicked last, yet it must lose the focused state once the keyboard focus moves
    // to the list.
    QVERIFY(!grid->child(3)->state().focused);
    QVERIFY(!grid->focusChild());
  }

  void recolourRenamesTheCell() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window.Form->Image1);
    seenEvents.clear();
    // These values have zeros in the low bits that 5-, 6- and 5-bit fields drop, so the colour
    // survives storage and can be compared as chosen.
    const TColor chosen = BytesToColor({200, 16, 96});
    window.Dialogs.ColorAnswers.push_back(chosen);
    // Down moves one row, from entry 0 to 32, and Return asks for a colour, which takes the answer
    // queued above.
    window.KeysOnGrid(QStringLiteral("Down Return"));
    QCOMPARE(grid->child(32)->text(QAccessible::Name), ColourName(32, chosen));
    // Only the swatch whose colour changed is renamed.
    QCOMPARE(ChildrenOf(QAccessible::NameChanged, window.Form->Image1), QList<int>{32});
  }

  void toggleActionMarksAsSpaceDoes() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes();
    window.Open(window.WriteFile(QStringLiteral("a.col"), bytes));
    // Entry 77 is at row 2, column 13, away from the entry that is current at the start.
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(window.Form->Image1)->child(77);
    QAccessibleActionInterface* actions = cell->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Called by action name, as assistive software does, without a key or mouse event.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(window.MarkedEntries(), QList<int>{77});
    QVERIFY(cell->state().checked);
    // The swatch must keep its colour and gain the frame. The helper returns an empty string on a
    // match and otherwise a description, which becomes the failure message.
    const QString mismatch =
        SwatchMismatch(window.Swatches(), 77, ToQRgb(DecodedEntry(bytes, 77)), FrameRgb);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The focus action must do two things: make the entry current and give the grid the keyboard
    // focus.
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(window.Form->Image1->Current(), 77);
    QVERIFY(window.Form->Image1->hasFocus());
  }

  // The first column holds Qt object names, by which the test finds the controls, so renaming a
  // control in the window breaks its row.
  void controlsHaveNamesAndDescriptions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("list") << "CheckListBox1"
                          << "Список цветов";
    QTest::newRow("select all") << "Button1"
                                << "Выбрать все";
    QTest::newRow("one colour") << "Button2"
                                << "Единый цвет";
    QTest::newRow("intensity") << "Button3"
                               << "Смена интенсивности цвета";
    QTest::newRow("apply") << "Button4"
                           << "Применить";
    QTest::newRow("reset") << "Button5"
                           << "Сброс";
    QTest::newRow("red") << "UpDown1"
                         << "RED %";
    QTest::newRow("green") << "UpDown2"
                           << "GREEN %";
    QTest::newRow("blue") << "UpDown3"
                          << "BLUE %";
  }

  void controlsHaveNamesAndDescriptions() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    TTestWindow window;
    auto* widget = window.Form->findChild<QWidget*>(control);
    // findChild gives null for an unknown name; stopping here reports that before the pointer is
    // used.
    QVERIFY(widget);
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(seen);
    QCOMPARE(seen->text(QAccessible::Name), name);
    const QString description = seen->text(QAccessible::Description);
    // At least 21 characters are needed. The check after it wants four lowercase Cyrillic letters
    // in a row, with ё listed separately because it lies outside the range а-я.
    QVERIFY2(description.size() > 20, qPrintable(description));
    // In Russian, as the window is.
    QVERIFY2(description.contains(QRegularExpression(QStringLiteral("[а-яё]{4}"))),
             qPrintable(description));
  }

  void previewPictureHasANameAndDescription() {
    TTestWindow window;
    const QString path = window.PathFor(QStringLiteral("p.png"));
    // The picture has to be on disk before OpenPreview is given its path.
    QVERIFY(AllIndicesImage().save(path));
    window.Form->OpenPreview(path);
    // Also guards the next line, since constFirst must not be called on an empty list.
    QCOMPARE(window.Form->Previews().Windows().size(), 1);
    TPreviewCanvas* canvas = window.Form->Previews().Windows().constFirst()->Canvas();
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(canvas);
    QCOMPARE(seen->text(QAccessible::Name), QStringLiteral("Изображение"));
    QVERIFY(!seen->text(QAccessible::Description).isEmpty());
  }
};

QTEST_MAIN(TestGridAccessibility)
#include "tst_grid_accessibility.moc"
