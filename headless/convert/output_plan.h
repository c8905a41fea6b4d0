// The outputs of a command-line mode, worked out before anything is written: the type a palette
// is written as, and outputs that would overwrite an input.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/palette_format.h"

class QCommandLineParser;

namespace palvix {

// The --export-type names of every type Palvix writes, "gpl, jasc, ...".
std::string WrittenTypeNames();

// The type --export-type names, or else the one `out`'s extension names; the usage problem when
// neither gives one.
struct TWrittenType {
  const TPaletteFileType* Type = nullptr;
  std::string Problem;
};
TWrittenType WrittenTypeFor(const QCommandLineParser& parser, const std::filesystem::path& out);

// The same file, followed through links: by device and inode where both exist, by the resolved
// path where one does not exist yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A file to read, with its name as given on the command line.
struct TInputFile {
  QString Name;
  std::filesystem::path Path;
};

// The usage problem when `out` is one of the inputs, which it would replace; nothing otherwise.
std::optional<std::string> OutputOverwritesInput(const std::filesystem::path& out,
                                                 const std::vector<TInputFile>& inputs);

} // namespace palvix
