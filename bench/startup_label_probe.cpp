// A second floor for start-up: a main window with one line of Russian and Latin text, so that the
// font system starts as it must for any window that shows text; run until its first frame.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "bench/first_frame_exit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Выбрать все, RED in %"), &window));
  palvix::bench::TFirstFrameExit exitOnFirstFrame(&window);
  window.show();
  return QApplication::exec();
}
