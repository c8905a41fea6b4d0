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
  // Checked again here, since it may be started by itself.
  if (const auto answered = palvix::ReadCommandLine(parser, palvix::TProgramPart::Pictures))
    return *answered;
  return parser.isSet(QStringLiteral("make-palette")) ? palvix::RunMakePalette(parser)
                                                      : palvix::RunRemap(parser);
}
