// palvix --remap=PALETTE [--dither=none|fs|ordered] --export-filename=OUT.png IMAGE: a picture in
// the colours of a palette, written as an 8-bit palette PNG, with no window.
#pragma once

#include <optional>
#include <string_view>

#include "core/quantise/picture_remap.h"

class QCommandLineParser;

namespace palvix {

// The dithering --dither names: none, fs or ordered.
std::optional<TDither> DitherNamed(std::string_view name);

// Runs the remap a parsed command line asks for and returns the exit code (ExitDone, ExitFailed
// or ExitUsage). The PNG's table is the palette's 256 stored colours; transparent pixels are
// entry 0, which the PNG marks transparent when the picture has any. Everything is read and
// remapped before OUT is written, so a failure writes nothing.
int RunRemap(const QCommandLineParser& parser);

} // namespace palvix
