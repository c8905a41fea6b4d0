#include "ui/grid/tab_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace palvix {

namespace {

class TTabWatch : public QObject {
public:
  using QObject::QObject;
  bool LastWasTab = false;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      LastWasTab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      LastWasTab = false;
      break;
    default:
      break;
    }
    return QObject::eventFilter(watched, event);
  }
};

TTabWatch* watch = nullptr;

} // namespace

void WatchForTab() {
  if (watch || !QCoreApplication::instance())
    return;
  // Goes with the application.
  watch = new TTabWatch(QCoreApplication::instance());
  QObject::connect(watch, &QObject::destroyed, [] { watch = nullptr; });
  QCoreApplication::instance()->installEventFilter(watch);
}

bool LastPressWasTab() { return watch && watch->LastWasTab; }

} // namespace palvix
