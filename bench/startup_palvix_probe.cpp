// Palvix's start-up as the program does it (names, Qt's Russian translations, command line,
// icon, font, the main window), run until the window's first frame is painted.
#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "bench/first_frame_exit.h"
#include "ui/main_palvix.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Palvix"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
  QCoreApplication::setOrganizationName(QStringLiteral("Orvendi"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("orvendi.org"));

  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtTranslator);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Palvix - редактор палитр"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Файл палитры"),
                               QStringLiteral("[FILE]"));
  parser.process(app);

  QGuiApplication::setDesktopFileName(QStringLiteral("palvix"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/palvix/palvix.png")));

  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  QApplication::setFont(font);

  palvix::TForm1 form;
  palvix::Form1 = &form;
  palvix::bench::TFirstFrameExit exitOnFirstFrame(&form);
  form.show();
  return QApplication::exec();
}
