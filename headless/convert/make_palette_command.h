// palvix --make-palette [--colors=N] [--base=PALETTE --keep=LIST] --export-filename=OUT
// [--export-type=TYPE] IMAGE...: one palette made for all the pictures together, with no window.
#pragma once

class QCommandLineParser;

namespace palvix {

// Runs the making a parsed command line asks for and returns the exit code (ExitDone, ExitFailed
// or ExitUsage). Everything is read and made before OUT is written, so a failure writes nothing;
// messages go to standard error, each naming its file.
int RunMakePalette(const QCommandLineParser& parser);

} // namespace palvix
