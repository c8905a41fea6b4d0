// For the start-up probes: ends the process as soon as the main window's first frame is painted.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdlib>

namespace palvix::bench {

class TFirstFrameExit : public QObject {
public:
  // Watches `window` and its children from the application, which sees every paint event.
  explicit TFirstFrameExit(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || armed_)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
      return false;
    armed_ = true;
    // Queued, so the rest of the frame is painted and flushed first; _Exit skips the teardown,
    // which is not part of starting up.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
    return false;
  }

private:
  QWidget* window_;
  bool armed_ = false;
};

} // namespace palvix::bench
