#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/main_palvix.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  // The window is laid out in pixels for a small sans-serif of about 8 points at 96 dpi.
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  QApplication::setFont(font);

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
