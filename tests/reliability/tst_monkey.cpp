// A monkey on the main window: a seeded stream of random user actions, each followed by a check
// of everything the window shows and holds. PALVIX_MONKEY_SEED and PALVIX_MONKEY_ACTIONS replay
// another stream or a longer one.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <deque>
#include <exception>

#include "tests/reliability/monkey_actions.h"
#include "tests/reliability/monkey_observer.h"
#include "tests/ui/test_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

constexpr std::uint32_t DefaultSeed = 20240615;
constexpr int DefaultActions = 20000;
// How many of the last actions a failure report lists.
constexpr std::size_t Recalled = 12;

std::uint32_t SettingOr(const char* name, std::uint32_t fallback) {
  bool ok = false;
  const std::uint32_t value = qEnvironmentVariable(name).toUInt(&ok);
  return ok ? value : fallback;
}

} // namespace

class TestMonkey : public QObject {
  Q_OBJECT

private slots:
  void randomUserActions() {
    const std::uint32_t seed = SettingOr("PALVIX_MONKEY_SEED", DefaultSeed);
    const int actions = static_cast<int>(SettingOr("PALVIX_MONKEY_ACTIONS", DefaultActions));
    qInfo("monkey: seed %u, %d actions", seed, actions);

    TTestWindow window;
    QApplication::setActiveWindow(window.Form.get());
    QVERIFY(QTest::qWaitForWindowActive(window.Form.get()));
    TMonkeyObserver observer(window);
    TMonkey monkey(window, observer, seed);
    monkey.MakeFiles(window.PathFor(QStringLiteral("monkey")));

    QElapsedTimer clock;
    clock.start();
    std::deque<QString> recent;
    for (int n = 1; n <= actions; ++n) {
      QString failure;
      try {
        recent.push_back(monkey.Step());
      } catch (const std::exception& error) {
        failure = QStringLiteral("an exception escaped: ") + QString::fromUtf8(error.what());
      } catch (...) {
        failure = QStringLiteral("an exception escaped");
      }
      if (recent.size() > Recalled)
        recent.pop_front();
      if (failure.isEmpty())
        failure = observer.EndAction(n % 100 == 0);
      if (!failure.isEmpty()) {
        QStringList last(recent.cbegin(), recent.cend());
        QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\n  last actions: %4")
                             .arg(seed)
                             .arg(n)
                             .arg(failure, last.join(QStringLiteral("; ")))));
      }
    }
    qInfo("monkey: %d actions in %lld ms; %d redraws, %d good opens, %d good saves, %d error "
          "boxes, %d messages",
          actions, clock.elapsed(), observer.Redraws(), observer.GoodOpens(), observer.GoodSaves(),
          static_cast<int>(window.Dialogs.Errors.size()),
          static_cast<int>(window.Dialogs.Messages.size()));
    qInfo("monkey: handlers run: %s", qPrintable(observer.Summary()));
    // The stream must have reached the window's commands, not only clicked around.
    QVERIFY(observer.GoodOpens() > actions / 100);
    QVERIFY(observer.GoodSaves() > actions / 200);
    QVERIFY(window.Dialogs.Errors.size() > static_cast<std::size_t>(actions / 100));
    QVERIFY(observer.Redraws() > actions / 20);
    for (const char* handler : {"the spin handler",
                                "Button2Click",
                                "Button4Click",
                                "Button5Click",
                                "Image1DblClick",
                                "N6Click",
                                "UndoActionClick",
                                "RedoActionClick",
                                "UndoActionClick, preview dropped",
                                "closeEvent, closed",
                                "closeEvent, kept",
                                "the save question, Сохранить",
                                "the save question, Не сохранять",
                                "the save question, Отмена",
                                "closeEvent, saved",
                                "N2Click, saved",
                                "closeEvent, save failed",
                                "N2Click, palette kept",
                                "PreviewActionClick",
                                "ToggleMark"})
      QVERIFY2(observer.Runs(QString::fromUtf8(handler)) > actions / 1000, handler);
    // Crashes and other programs' writes come seldom; each kind must still have come.
    for (const char* kind : {"crash now, restored", "outside write, Перечитать",
                             "outside write, Оставить", "outside write, changes unsaved",
                             "the replace question, Да", "the replace question, Нет"})
      QVERIFY2(observer.Runs(QString::fromUtf8(kind)) > 0, kind);
  }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
