#include "headless/convert/command_messages.h"

#include <cstdio>

#include "core/file/in_out_error.h"
#include "core/view/message_text.h"
#include "headless/file_names.h"

namespace palvix {

void PrintError(const std::string& text) { std::fputs(("palvix: " + text + "\n").c_str(), stderr); }

std::string Shown(const std::filesystem::path& path) {
  return FromFileSystemPath(path).toStdString();
}

void ReportFailure(const std::filesystem::path& file, const std::exception& error) {
  std::string text = error.what();
  if (const auto* io = dynamic_cast<const EInOutError*>(&error))
    text = InOutErrorTextInRussian(io->ErrorCode) + " (" + io->what() + ")";
  PrintError(Shown(file) + ": " + ErrorBoxText(text));
}

} // namespace palvix
