// The command line of every Palvix program: one set of options, so --help lists them all and a
// wrong command line is refused the same way whichever part would have run it.
#pragma once

#include <optional>
#include <string>

class QCommandLineParser;

namespace palvix {

// --help, --version, the optional FILE to open, --preview IMAGE, the converter's
// --export-filename and --export-type, and the picture modes' --make-palette, --colors, --base,
// --keep, --remap and --dither.
void AddCommandLineOptions(QCommandLineParser& parser);

// The part of Palvix a command line asks for: each is a program of its own, so that a conversion
// starts as quickly as a plain command-line tool and loads no window library.
enum class TProgramPart {
  Converter, // --export-filename, --export-type: palettes only, Qt Core
  Pictures,  // --make-palette, --remap: pictures, Qt Core and Qt Gui's image readers, no window
  Window     // the editor, with FILE and --preview
};

// The part a parsed command line asks for.
TProgramPart PartFor(const QCommandLineParser& parser);

// What is wrong with a command line the parser accepted (an option given twice, options of two
// parts or modes together, an option without the one it belongs to), in Russian; nothing when it
// may run.
std::optional<std::string> UsageProblem(const QCommandLineParser& parser);

// Exit codes of the command-line parts: everything done, some file failed, the command line
// was wrong.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// Prints "palvix: TEXT" and the pointer to --help on standard error; returns ExitUsage.
int ReportUsageError(const std::string& text);

// Reads the process's command line into `parser`, which learns every option first. --help and
// --version are answered there (the process ends); a wrong command line is reported, and so is
// one that asks for another part than `only` when given (the programs palvix hands over to, when
// started by themselves). Returns the exit status when the command line has been answered,
// nothing when a part is to run.
std::optional<int> ReadCommandLine(QCommandLineParser& parser,
                                   std::optional<TProgramPart> only = std::nullopt);

} // namespace palvix
