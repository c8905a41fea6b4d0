#include "ui/app_setup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/version.h"

namespace palvix {

void SetApplicationIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("Palvix"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PALVIX_VERSION));
  QCoreApplication::setOrganizationName(QStringLiteral("Orvendi"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("orvendi.org"));
}

void InstallQtTranslations() {
  // Owned by the application, so it lives as long as the texts it translates.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

QFont ProgramFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  return font;
}

void UseProgramFont() { QApplication::setFont(ProgramFont()); }

void AddCommandLineOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral("Palvix - редактор палитр"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("Файл палитры (*.col, *.pl), открываемый при запуске."),
      QStringLiteral("[FILE]"));
  parser.addOption({QStringLiteral("preview"),
                    QStringLiteral("Открыть индексированное изображение IMAGE в окне просмотра "
                                   "(после файла палитры FILE)."),
                    QStringLiteral("IMAGE")});
}

} // namespace palvix
