// The command table against the window made from it: every row is one item in its menu, in the
// table's order, with its caption, keys and status tip, and can run and be enabled.
#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>

#include "tests/ui/menu_checks.h"
#include "tests/ui/test_window.h"
#include "ui/commands/command_table.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// The items of `menu`, named `name` in the table, row by row; a submenu's rows in the submenu.
void CheckMenuItems(const QMenu* menu, const char* name) {
  const QList<QAction*> items = menu->actions();
  qsizetype next = 0;
  for (const TCommandRow& row : CommandTable()) {
    if (qstrcmp(row.Menu, name) != 0)
      continue;
    QVERIFY2(next < items.size(), row.Name ? row.Name : "separator");
    const QAction* item = items[next++];
    if (!row.Name) {
      QVERIFY(item->isSeparator());
      continue;
    }
    if (row.Submenu) {
      QVERIFY2(item->menu(), row.Name);
      QCOMPARE(item->menu()->objectName(), QString::fromLatin1(row.Name));
      QCOMPARE(item->text(), QString::fromUtf8(row.Text));
      QCOMPARE(item->statusTip(), QString::fromUtf8(row.StatusTip));
      QVERIFY2(!row.Run && row.EnabledWhen, row.Name);
      CheckMenuItems(item->menu(), row.Name);
      if (QTest::currentTestFailed())
        return;
      continue;
    }
    QCOMPARE(item->objectName(), QString::fromLatin1(row.Name));
    // Checkable as the row says; a group's items are one exclusive choice.
    QCOMPARE(item->isCheckable(), row.CheckedWhen != nullptr);
    if (row.Group) {
      QVERIFY2(item->actionGroup(), row.Name);
      QCOMPARE(item->actionGroup()->objectName(), QString::fromLatin1(row.Group));
      QVERIFY(item->actionGroup()->isExclusive());
    } else {
      QVERIFY2(!item->actionGroup(), row.Name);
    }
    QVERIFY2(row.Run && row.EnabledWhen, row.Name);
    QCOMPARE(item->statusTip(), QString::fromUtf8(row.StatusTip));
    // Отменить and Повторить add their step to the caption; there is none yet.
    QCOMPARE(item->text(), QString::fromUtf8(row.Text));
    const QList<QKeySequence> keys = item->shortcuts();
    if (row.Keys.Standard != QKeySequence::UnknownKey) {
      QCOMPARE(keys, QKeySequence::keyBindings(row.Keys.Standard));
    } else {
      QList<QKeySequence> expected;
      for (QKeyCombination key : {row.Keys.First, row.Keys.Second})
        if (key.key() != Qt::Key_unknown)
          expected << QKeySequence(key);
      QCOMPARE(keys, expected);
    }
  }
  QCOMPARE(next, items.size());
}

} // namespace

class TestCommandTable : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseProgramFont(); }

  void everyRowIsOneItemOfItsMenu() {
    TTestWindow window;
    QStringList titles;
    for (const TMenuRow& menuRow : MenuTable()) {
      auto* menu = window.Form->findChild<QMenu*>(QString::fromLatin1(menuRow.Name));
      QVERIFY2(menu, menuRow.Name);
      QCOMPARE(menu->title(), QString::fromUtf8(menuRow.Title));
      QCOMPARE((*window.Form).*menuRow.Member, menu);
      titles << menu->title();

      CheckMenuItems(menu, menuRow.Name);
      if (QTest::currentTestFailed())
        return;
    }
    QStringList bar;
    for (const QAction* top : window.Form->MainMenu1->actions())
      bar << top->text();
    QCOMPARE(bar, titles);
  }

  // Every command can be reached from the keyboard: Alt and a letter opens its menu, a letter
  // of its own chooses it, as Russian captions allow; its status tip shows under the window.
  void everyCommandHasAnAcceleratorAndAStatusTip() {
    TTestWindow window;
    CheckReachableByKeys(*window.Form, window.Form->MainMenu1->actions(),
                         QStringLiteral("menu bar"), false);
    if (QTest::currentTestFailed())
      return;
    // The caption Вид › Путь к файлу turns into while the path is shown keeps its letter.
    window.Open(window.WriteFile(QStringLiteral("a.col"), QByteArray(512, '\0')));
    window.Form->N7->trigger();
    CheckReachableByKeys(*window.Form, window.Form->N5->actions(), QStringLiteral("Вид"), true);
    if (QTest::currentTestFailed())
      return;
  }

  void namesAreUnique() {
    QSet<QString> names;
    for (const TMenuRow& row : MenuTable())
      names << QString::fromLatin1(row.Name);
    int named = static_cast<int>(MenuTable().size());
    for (const TCommandRow& row : CommandTable()) {
      if (row.Name) {
        names << QString::fromLatin1(row.Name);
        ++named;
      }
    }
    QCOMPARE(names.size(), named);
  }

  // The rows that keep their item in a member of the window fill it with that item.
  void itemsKeptInTheirMembers() {
    TTestWindow window;
    for (const TCommandRow& row : CommandTable()) {
      if (!row.Item)
        continue;
      TCommandOwners owners{*window.Form, *window.Form->PaletteTools,
                            *window.Form->PaletteFromPictures, *window.Form->ColourCommands};
      QCOMPARE(row.Item(owners), window.Form->findChild<QAction*>(QString::fromLatin1(row.Name)));
    }
  }

  // Every button of the button table exists and starts disabled, as nothing is shown yet.
  void buttonsStartAsTheirRowsSay() {
    TTestWindow window;
    for (const TButtonRow& row : ButtonTable()) {
      auto* button = window.Form->findChild<QPushButton*>(QString::fromLatin1(row.Name));
      QVERIFY2(button, row.Name);
      QCOMPARE(button->isEnabled(), row.EnabledWhen(TCommandState{}));
    }
  }
};

QTEST_MAIN(TestCommandTable)
#include "tst_command_table.moc"
