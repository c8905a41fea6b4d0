#include "tests/ui/menu_checks.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QStatusBar>
#include <QTest>

namespace palvix::testing {

QChar AcceleratorOf(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  if (at < 0 || at + 1 >= caption.size() || !caption[at + 1].isLetter() ||
      caption.indexOf(QLatin1Char('&'), at + 1) >= 0)
    return {};
  return caption[at + 1].toLower();
}

void CheckReachableByKeys(QMainWindow& window, const QList<QAction*>& items, const QString& where,
                          bool inMenu) {
  QSet<QChar> taken;
  for (QAction* item : items) {
    if (item->isSeparator())
      continue;
    const QString name = where + QStringLiteral(" › ") + item->text();
    const QChar letter = AcceleratorOf(item->text());
    QVERIFY2(!letter.isNull(), qPrintable(name + QStringLiteral(": no accelerator")));
    QVERIFY2(!taken.contains(letter), qPrintable(name + QStringLiteral(": its letter is taken")));
    taken << letter;
    if (inMenu) {
      QVERIFY2(!item->statusTip().isEmpty(), qPrintable(name + QStringLiteral(": no status tip")));
      window.statusBar()->clearMessage();
      item->showStatusText(&window);
      QCOMPARE(window.statusBar()->currentMessage(), item->statusTip());
    }
    if (item->menu()) {
      CheckReachableByKeys(window, item->menu()->actions(), name, true);
      if (QTest::currentTestFailed())
        return;
    }
  }
}

} // namespace palvix::testing
