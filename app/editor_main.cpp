// palvix-editor: the window. palvix hands it the command line once it has found nothing wrong.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>

#include "headless/app_setup.h"
#include "headless/command_line.h"
#include "headless/file_names.h"
#include "ui/main_palvix.h"
#include "ui/program_font.h"
#include "ui/recovery/window_recovery.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  palvix::SetApplicationIdentity();
  palvix::InstallQtTranslations();

  QCommandLineParser parser;
  // Checked again here, since it may be started by itself.
  if (const auto answered = palvix::ReadCommandLine(parser, palvix::TProgramPart::Window))
    return *answered;

  QGuiApplication::setDesktopFileName(QStringLiteral("palvix"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/palvix/palvix.png")));
  palvix::UseProgramFont();

  palvix::TForm1 form;
  palvix::Form1 = &form;
  form.show();
  // The work a crash or a kill cut short comes first; the command line's file then opens as
  // Открыть would, unless it is the palette just restored.
  const QString restored = form.Recovery->OfferEarlierWork();
  if (const auto file = palvix::FileArgument(parser, argc, argv);
      file &&
      (restored.isEmpty() || QFileInfo(palvix::FromFileSystemPath(*file)) != QFileInfo(restored)))
    form.OpenFile(*file);
  if (parser.isSet(QStringLiteral("preview")))
    form.OpenPreview(QFileInfo(parser.value(QStringLiteral("preview"))).absoluteFilePath());
  const int result = QCoreApplication::exec();
  palvix::Form1 = nullptr;
  return result;
}
