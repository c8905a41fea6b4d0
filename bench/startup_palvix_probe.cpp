// Palvix's start-up as the program does it (names, Qt's Russian translations, command line,
// icon, font, the main window), run until the window's first frame is painted.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "bench/first_frame_exit.h"
#include "headless/app_setup.h"
#include "headless/command_line.h"
#include "ui/main_palvix.h"
#include "ui/program_font.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  palvix::SetApplicationIdentity();
  palvix::InstallQtTranslations();

  QCommandLineParser parser;
  palvix::AddCommandLineOptions(parser);
  parser.process(app);

  QGuiApplication::setDesktopFileName(QStringLiteral("palvix"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/palvix/palvix.png")));

  palvix::UseProgramFont();

  palvix::TForm1 form;
  palvix::Form1 = &form;
  palvix::bench::TFirstFrameExit exitOnFirstFrame(&form);
  form.show();
  return QApplication::exec();
}
