// The main window as it starts: controls, menus, layout and captions.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "tests/ui/test_window.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"

using namespace palvix;
using namespace palvix::testing;

// Starts the main window and compares its state, menus, widget rectangles and captions with fixed
// expectations. startState builds TForm1 directly over scripted dialogs, because it must set the
// global flags beforehand; the other tests each build their own TTestWindow, so no test or data
// row works on a window another one used. The paired _data functions supply rows that name widgets
// and actions by object name, and the test body finds them with findChild. Renaming an object
// therefore breaks its row even when the window looks the same.
class TestMainWindow : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this once before the other slots. The font has to be in place before a window is
  // built, since the caption tests compare text measured in it with fixed widget sizes.
  void initTestCase() { UseProgramFont(); }

  void startState() {
    ResetWindowState();
    // Left over from an earlier window: FormCreate sets every flag itself.
    SelectAllNext = false;
    // Each of the four flags starts as the opposite of what is asserted below, so a form that left
    // one untouched would fail. They are set after ResetWindowState, which could otherwise
    // overwrite them, and before the form is constructed.
    PaletteShown = true;
    IntensityMode = true;
    ShowFullPath = true;
    // Declared before the form, which receives its address: locals are destroyed in reverse order,
    // so the dialogs outlive the form.
    TScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QVERIFY(SelectAllNext);
    QVERIFY(!PaletteShown);
    QVERIFY(!IntensityMode);
    QVERIFY(!ShowFullPath);
    QCOMPARE(form.windowTitle(), QStringLiteral("Palvix"));
    QCOMPARE(form.CheckListBox1->count(), 0);
    QVERIFY(form.Image1->Surface().isNull());
    // The cast gives all three pointers one type, which the braced list needs for its element type
    // to be deduced. On failure the message carries the object name, as the loop line alone would
    // not tell which button was enabled.
    for (QPushButton* button :
         {form.Button1, form.Button2, static_cast<QPushButton*>(form.Button3)})
      QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    QVERIFY(form.N2->isEnabled());
    QVERIFY(!form.N3->isEnabled());
    QVERIFY(!form.N6->isEnabled());
    QVERIFY(!form.N7->isEnabled());
    QVERIFY(form.N9->isEnabled());
    QVERIFY(!form.UndoAction->isEnabled());
    QVERIFY(!form.RedoAction->isEnabled());
    QVERIFY(form.ExitAction->isEnabled());
    // isVisible() is also false for a child of a hidden window, so these checks mean something
    // only because the form has been shown and exposed first.
    QVERIFY(!form.Panel1->isVisible());
    QVERIFY(!form.Button4->isVisible());
    QVERIFY(!form.Button4->isEnabled());
    // Starting must be silent: no message box and no error box was asked for on the way.
    QVERIFY(dialogs.Messages.empty() && dialogs.Errors.empty());
  }

  void menus_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // The Open and Save shortcuts come from Qt's standard keys, which differ between platforms,
    // while the rows with literal text expect the same keys everywhere. An empty string means that
    // the action has no shortcut.
    QTest::newRow("N2") << "N2"
                        << "N1"
                        << "Открыть" << QKeySequence(QKeySequence::Open).toString();
    QTest::newRow("N3") << "N3"
                        << "N1"
                        << "Сохранить" << QKeySequence(QKeySequence::Save).toString();
    QTest::newRow("ImportAction") << "ImportAction"
                                  << "N1"
                                  << "Импорт…" << QString();
    QTest::newRow("ExportAction") << "ExportAction"
                                  << "N1"
                                  << "Экспорт…" << QString();
    QTest::newRow("ExitAction") << "ExitAction"
                                << "N1"
                                << "Выход" << QStringLiteral("Ctrl+Q");
    QTest::newRow("UndoAction") << "UndoAction"
                                << "N4"
                                << "Отменить" << QStringLiteral("Ctrl+Z");
    QTest::newRow("RedoAction") << "RedoAction"
                                << "N4"
                                << "Повторить" << QStringLiteral("Ctrl+Shift+Z");
    QTest::newRow("N6") << "N6"
                        << "N4"
                        << "Отменить все" << QString();
    QTest::newRow("N7") << "N7"
                        << "N5"
                        << "Путь к файлу" << QString();
    QTest::newRow("N9") << "N9"
                        << "N8"
                        << "Версия" << QString();
  }

  void menus() {
    QFETCH(QString, item);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    TTestWindow window;
    auto* action = window.Form->findChild<QAction*>(item);
    auto* parent = window.Form->findChild<QMenu*>(menu);
    QVERIFY(action && parent);
    // actions() lists the menu's direct entries, so an item moved into a submenu would fail here
    // although findChild still finds it.
    QVERIFY(parent->actions().contains(action));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(), shortcut);
  }

  // Открыть, Сохранить, Импорт…, Экспорт…, Выход; Отменить and Повторить above Отменить все, the
  // palette tools below, then Палитра из изображения….
  void menuItemOrder_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    // An empty string stands for a separator. This row therefore expects seven entries: two items,
    // a separator, two items, a separator and the exit item.
    QTest::newRow("Файл") << "N1"
                          << QStringList({"N2", "N3", "", "ImportAction", "ExportAction", "",
                                          "ExitAction"});
    QTest::newRow("Правка") << "N4"
                            << QStringList({"UndoAction", "RedoAction", "", "N6", "",
                                            "CopyColorsAction", "PasteColorsAction", "RampAction",
                                            "SwapAction", "SortAction", "",
                                            "PaletteFromPicturesAction"});
  }

  void menuItemOrder() {
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    TTestWindow window;
    QStringList names;
    // Separators are turned into the same empty string the rows use, so one list comparison covers
    // order, grouping, missing items and extra ones.
    for (const QAction* action : window.Form->findChild<QMenu*>(menu)->actions())
      names << (action->isSeparator() ? QString() : action->objectName());
    QCOMPARE(names, items);
  }

  void menuBarOrder() {
    TTestWindow window;
    auto* bar = window.Form->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QVERIFY(bar);
    QStringList titles;
    // The bar's own actions are the menu titles in display order; their text is compared, not
    // their object names.
    for (QAction* top : bar->actions())
      titles << top->text();
    QCOMPARE(titles, QStringList({"Файл", "Правка", "Вид", "О программе"}));
  }

  void geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Rectangles are left, top, width and height, relative to each widget's own parent. Image1
    // spans x 8 to 521, for example, which leaves six pixels before the buttons at 528.
    QTest::newRow("Image1") << "Image1" << QRect(8, 8, 514, 130);
    QTest::newRow("CheckListBox1") << "CheckListBox1" << QRect(5, 144, 790, 407);
    QTest::newRow("Button1") << "Button1" << QRect(528, 8, 97, 25);
    QTest::newRow("Button2") << "Button2" << QRect(528, 40, 97, 25);
    QTest::newRow("Button3") << "Button3" << QRect(528, 72, 97, 41);
    QTest::newRow("Button4") << "Button4" << QRect(528, 118, 97, 18);
    QTest::newRow("Panel1") << "Panel1" << QRect(632, 0, 145, 143);
    QTest::newRow("UpDown1") << "UpDown1" << QRect(8, 24, 80, 19);
    QTest::newRow("UpDown2") << "UpDown2" << QRect(8, 70, 80, 19);
    QTest::newRow("UpDown3") << "UpDown3" << QRect(8, 112, 80, 19);
    QTest::newRow("Button5") << "Button5" << QRect(96, 56, 40, 25);
  }

  void geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    TTestWindow window;
    auto* widget = window.Form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), rect);
  }

  void windowIsFixedWithoutMaximise() {
    TTestWindow window;
    QCOMPARE(window.Form->centralWidget()->size(), QSize(792, 554));
    // The menu bar takes its height from the style and font, so the central widget's top is
    // compared with that height instead of a number.
    QCOMPARE(window.Form->centralWidget()->y(), window.Form->menuBar()->height());
    // Equal minimum and maximum sizes are what make the window impossible to resize; the next
    // check confirms that it really has that size.
    QCOMPARE(window.Form->minimumSize(), window.Form->maximumSize());
    QCOMPARE(window.Form->size(), window.Form->minimumSize());
    const Qt::WindowFlags flags = window.Form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    const QPoint screenCentre = window.Form->screen()->availableGeometry().center();
    // Centring halves sizes in whole pixels, so a small offset is allowed. manhattanLength adds
    // both axes: an offset of (1, 1) passes, (2, 1) does not.
    QVERIFY((window.Form->frameGeometry().center() - screenCentre).manhattanLength() <= 2);
  }

  void spinBoxesRange_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::newRow("red") << "UpDown1"
                         << "LabeledEdit1"
                         << "RED in %";
    QTest::newRow("green") << "UpDown2"
                           << "LabeledEdit2"
                           << "GREEN in %";
    QTest::newRow("blue") << "UpDown3"
                          << "LabeledEdit3"
                          << "BLUE in %";
  }

  // QRect::bottom() is the last row inside the label, hence the added 1 in the gap check. For
  // UpDown1 at y 24 the label must end on row 20, leaving rows 21 to 23 free.
  void spinBoxesRange() {
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    TTestWindow window;
    auto* spin = window.Form->findChild<TSpinBox*>(box);
    auto* text = window.Form->findChild<QLabel*>(label);
    QVERIFY(spin && text);
    QCOMPARE(spin->minimum(), -100);
    QCOMPARE(spin->maximum(), 100);
    QCOMPARE(spin->singleStep(), 1);
    QCOMPARE(spin->value(), 0);
    // Without wrapping, stepping up from 100 stays at 100 instead of jumping to -100.
    QVERIFY(!spin->wrapping());
    QCOMPARE(text->text(), caption);
    QCOMPARE(text->buddy(), spin);
    // The caption sits 3 pixels above its box, left-aligned with it.
    QCOMPARE(text->geometry().bottom() + 1 + 3, spin->y());
    // Both positions are relative to a parent, so comparing them holds only while the label and
    // its box share one.
    QCOMPARE(text->x(), spin->x());
    QVERIFY(text->fontMetrics().horizontalAdvance(caption) <= text->width());
  }

  // Every caption is shown whole, Button1's second caption included.
  void captionsFit_data() {
    // Button3 has no row because its caption runs over several lines; wrappedCaptionFits measures
    // that one.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Button1") << "Button1"
                             << "Выбрать все";
    QTest::newRow("Button1 second caption") << "Button1"
                                            << "Отменить выбор";
    QTest::newRow("Button2") << "Button2"
                             << "Единый цвет";
    QTest::newRow("Button4") << "Button4"
                             << "Применить";
    QTest::newRow("Button5") << "Button5"
                             << "Сброс";
  }

  // Measures the row's caption rather than the button's current text, so Button1's second caption
  // can be tried without bringing the window into the state that shows it.
  void captionsFit() {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    TTestWindow window;
    auto* widget = window.Form->findChild<QPushButton*>(button);
    QVERIFY(widget);
    // The style computes the contents rectangle from this option, so it must first take over the
    // widget's rectangle, state and font metrics. The result is the area left inside the frame,
    // which is stricter than the button's full width.
    QStyleOptionButton option;
    option.initFrom(widget);
    const QRect room =
        widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
    const QRect needed = widget->fontMetrics().boundingRect(caption);
    QVERIFY2(needed.width() <= room.width(),
             qPrintable(QStringLiteral("%1 px wide in %2").arg(needed.width()).arg(room.width())));
    // Uses the full line height rather than the caption's own bounds, so room for ascenders and
    // descenders is required whatever letters the caption has.
    QVERIFY(widget->fontMetrics().height() <= room.height());
  }

  void wrappedCaptionFits() {
    TTestWindow window;
    TWrapButton* button = window.Form->Button3;
    QCOMPARE(button->text(), QStringLiteral("Смена интенсивности цвета"));
    // The room and the text flags both come from TWrapButton, so the measurement follows changes
    // to that class without numbers repeated here.
    const QRect room = button->CaptionRect();
    // The bounding rectangle may grow beyond the room when the wrapped text does not fit, and the
    // contains check relies on this to detect an overflow in either direction.
    const QRect needed =
        button->fontMetrics().boundingRect(room, TWrapButton::TextFlags, button->text());
    QVERIFY2(room.contains(needed), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                   .arg(needed.width())
                                                   .arg(needed.height())
                                                   .arg(room.width())
                                                   .arg(room.height())));
    // Not a single cut line: the words are spread over more than one line.
    QVERIFY(needed.height() >= 2 * button->fontMetrics().height());
  }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
