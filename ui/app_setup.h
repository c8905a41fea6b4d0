// The application-wide settings every Palvix process starts with: the program's own start-up,
// and the tests and benchmarks that must see the window exactly as a person does.
#pragma once

class QCommandLineParser;
class QFont;

namespace palvix {

// Name, version and organisation, as --version and the desktop see them.
void SetApplicationIdentity();

// Qt's own dialogs and buttons speak Russian like the rest of the interface.
void InstallQtTranslations();

// The window is laid out in pixels for a small sans-serif of about 8 points at 96 dpi.
QFont ProgramFont();
void UseProgramFont();

// --help, --version, the optional FILE to open, --preview IMAGE and the converter's
// --export-filename and --export-type.
void AddCommandLineOptions(QCommandLineParser& parser);

} // namespace palvix
