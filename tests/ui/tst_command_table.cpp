// The command table against the window made from it: every row is one item in its menu, in the
// table's order, with its caption, keys and status tip, and can run and be enabled.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "tests/ui/test_window.h"
#include "ui/commands/command_table.h"

using namespace palvix;
using namespace palvix::testing;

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

      const QList<QAction*> items = menu->actions();
      qsizetype next = 0;
      for (const TCommandRow& row : CommandTable()) {
        if (qstrcmp(row.Menu, menuRow.Name) != 0)
          continue;
        QVERIFY2(next < items.size(), row.Name ? row.Name : "separator");
        const QAction* item = items[next++];
        if (!row.Name) {
          QVERIFY(item->isSeparator());
          continue;
        }
        QCOMPARE(item->objectName(), QString::fromLatin1(row.Name));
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
    QStringList bar;
    for (const QAction* top : window.Form->MainMenu1->actions())
      bar << top->text();
    QCOMPARE(bar, titles);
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
                            *window.Form->PaletteFromPictures};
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
