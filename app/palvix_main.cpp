// palvix: reads the command line and runs the part it asks for. A conversion runs here, on Qt
// Core alone; the window and the picture modes are programs of their own, handed the command
// line, so a conversion loads no more than a plain command-line tool does.
#include <QCommandLineParser>
#include <QCoreApplication>

#include "app/hand_over.h"
#include "headless/app_setup.h"
#include "headless/command_line.h"
#include "headless/convert/converter.h"

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  palvix::SetApplicationIdentity();
  palvix::InstallQtTranslations();

  QCommandLineParser parser;
  // A wrong command line is told here, before anything starts that might need a display.
  if (const auto answered = palvix::ReadCommandLine(parser))
    return *answered;

  switch (palvix::PartFor(parser)) {
  case palvix::TProgramPart::Converter:
    return palvix::RunConverter(parser);
  case palvix::TProgramPart::Pictures:
    return palvix::HandOver("palvix-pictures", argc, argv);
  case palvix::TProgramPart::Window:
    break;
  }
  return palvix::HandOver("palvix-editor", argc, argv);
}
