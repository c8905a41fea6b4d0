#include "core/file/palette_file_name.h"

#include <cstdint>
#include <string_view>
#include <system_error>

#include "core/color/color_types.h"

namespace palvix {

namespace {

// The extension compared letter by letter in ASCII: the system's own characters (wide on
// Windows) need no conversion that could fail.
bool ExtensionIs(const std::filesystem::path& path, std::string_view lowerCase) {
  const auto extension = path.extension().native();
  if (extension.size() != lowerCase.size())
    return false;
  for (std::size_t i = 0; i < extension.size(); ++i) {
    auto c = extension[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<decltype(c)>(c - 'A' + 'a');
    if (c != static_cast<decltype(c)>(lowerCase[i]))
      return false;
  }
  return true;
}

} // namespace

bool HasPaletteFileExtension(const std::filesystem::path& path) {
  return ExtensionIs(path, ".col") || ExtensionIs(path, ".pl");
}

std::filesystem::path SaveSuggestion(const std::filesystem::path& path) {
  if (path.empty() || HasPaletteFileExtension(path))
    return path;
  std::filesystem::path suggestion = path;
  suggestion.replace_extension(".col");
  return suggestion;
}

bool IsOtherThanPaletteFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return false;
  if (!HasPaletteFileExtension(path))
    return true;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error)
    return false;
  return size > static_cast<std::uintmax_t>(PaletteFileSize) || size % 2 != 0;
}

} // namespace palvix
