// The floor for start-up: the smallest Qt Widgets program with a main window, run until its
// first frame is painted.
#include <QApplication>
#include <QMainWindow>

#include "bench/first_frame_exit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  palvix::bench::TFirstFrameExit exitOnFirstFrame(&window);
  window.show();
  return QApplication::exec();
}
