// palvix-pictures: palettes made from pictures and pictures remapped to a palette, with no window.
// palvix hands it the command line; it reads pictures with Qt Gui's image readers and needs no
// display, and it never loads the widgets.
#include <QCommandLineParser>
#include <QCoreApplication>

#include "headless/app_setup.h"
#include "headless/command_line.h"
#include "headless/convert/make_palette_command.h"
#include "headless/convert/remap_command.h"

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  palvix::SetApplicationIdentity();
  palvix::InstallQtTranslations();

  QCommandLineParser parser;
  palvix::AddCommandLineOptions(parser);
  // Checked again here, since it may be started by itself.
  if (!parser.parse(QCoreApplication::arguments()))
    return palvix::ReportUsageError(parser.errorText().toStdString());
  if (parser.isSet(QStringLiteral("help")))
    parser.showHelp(palvix::ExitDone);
  if (parser.isSet(QStringLiteral("version")))
    parser.showVersion();
  if (const auto problem = palvix::UsageProblem(parser))
    return palvix::ReportUsageError(*problem);
  if (palvix::PartFor(parser) != palvix::TProgramPart::Pictures)
    return palvix::ReportUsageError("этот параметр понимает palvix, а не palvix-pictures");
  return parser.isSet(QStringLiteral("make-palette")) ? palvix::RunMakePalette(parser)
                                                      : palvix::RunRemap(parser);
}
