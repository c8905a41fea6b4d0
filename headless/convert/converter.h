// The command-line converter: palvix --export-filename=OUT [--export-type=TYPE] IN, or
// palvix --export-type=TYPE IN..., with no window and no display.
#pragma once

#include <filesystem>
#include <string>

#include "core/formats/palette_format.h"

class QCommandLineParser;

namespace palvix {

// Runs the conversion a parsed command line asks for and returns the exit code (ExitDone,
// ExitFailed or ExitUsage). Every output is worked out before anything is written: a batch
// whose output would be one of its inputs, or two of whose inputs would share an output, is
// refused whole. Messages and warnings go to standard error, each naming the file it is about.
int RunConverter(const QCommandLineParser& parser);

// One file in, one file out: the window's import, then its export. Returns the warning about
// dropped colours, empty when none; raises the error the window would show.
std::string ConvertPaletteFile(const std::filesystem::path& in, const std::filesystem::path& out,
                               TPaletteFormat format);

} // namespace palvix
