#include "headless/app_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "headless/version.h"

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

} // namespace palvix
