#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <memory>

#include "ui/main_palvix.h"

namespace {

// --help and --version only print text, so they are answered without a display.
bool AsksOnlyForText(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0)
      return false;
    for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
      if (std::strcmp(arg, option) == 0)
        return true;
  }
  return false;
}

} // namespace

int main(int argc, char* argv[]) {
  std::unique_ptr<QCoreApplication> app = AsksOnlyForText(argc, argv)
                                              ? std::make_unique<QCoreApplication>(argc, argv)
                                              : std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Palvix"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
  QCoreApplication::setOrganizationName(QStringLiteral("Orvendi"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("orvendi.org"));

  // The interface is Russian, so Qt's own dialogs and buttons must be too.
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtTranslator);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Palvix - редактор палитр"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("Файл палитры (*.col, *.pl), открываемый при запуске."),
      QStringLiteral("[FILE]"));
  // Exits the process after --help, --version or a wrong option.
  parser.process(*app);
  if (!qobject_cast<QApplication*>(app.get()))
    return 0;

  QGuiApplication::setDesktopFileName(QStringLiteral("palvix"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/palvix/palvix.png")));

  // The window is laid out in pixels for a small sans-serif of about 8 points at 96 dpi.
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  QApplication::setFont(font);

  palvix::TForm1 form;
  palvix::Form1 = &form;
  form.show();
  if (!parser.positionalArguments().isEmpty())
    form.OpenFile(QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath());
  const int result = QCoreApplication::exec();
  palvix::Form1 = nullptr;
  return result;
}
