// Runs the event loop until nothing is left to do: posted events, zero timers and the repaints
// they schedule, as after a person's action once the screen has caught up.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace palvix::bench {

// Returns how many passes found work; a bound keeps a busy timer from looping forever.
inline int SettleEvents() {
  QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
  int busy = 0;
  for (int pass = 0; pass < 50; ++pass) {
    QCoreApplication::sendPostedEvents();
    if (!dispatcher->processEvents(QEventLoop::AllEvents))
      break;
    ++busy;
  }
  return busy;
}

} // namespace palvix::bench
