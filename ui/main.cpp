#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/main_palvix.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  // The interface is Russian, so Qt's own dialogs and buttons must be too.
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslator);

  palvix::TForm1 form;
  palvix::Form1 = &form;
  form.show();
  const int result = QApplication::exec();
  palvix::Form1 = nullptr;
  return result;
}
