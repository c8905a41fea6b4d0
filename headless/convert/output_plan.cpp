#include "headless/convert/output_plan.h"

#include <QCommandLineParser>
#include <system_error>

#include "core/view/quoted_text.h"
#include "headless/convert/command_messages.h"

namespace palvix {

std::string WrittenTypeNames() {
  std::string names;
  for (const TPaletteFileType& type : PaletteFileTypes())
    if (!type.TypeName.empty())
      names += (names.empty() ? "" : ", ") + std::string(type.TypeName);
  return names;
}

TWrittenType WrittenTypeFor(const QCommandLineParser& parser, const std::filesystem::path& out) {
  if (parser.isSet(QStringLiteral("export-type"))) {
    const QString name = parser.value(QStringLiteral("export-type"));
    if (const TPaletteFileType* type = FileTypeNamed(name.toLower().toStdString()))
      return {type, {}};
    return {nullptr, "неизвестный тип «" + name.toStdString() + "»; типы: " + WrittenTypeNames()};
  }
  if (const TPaletteFileType* type = WrittenTypeForExtension(LowerExtension(out)))
    return {type, {}};
  return {nullptr, "по имени «" + Shown(out) + "» не понять формат; укажите --export-type (" +
                       WrittenTypeNames() + ")"};
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error) && !error)
    return true;
  const std::filesystem::path ca = std::filesystem::weakly_canonical(a, error);
  if (error)
    return false;
  const std::filesystem::path cb = std::filesystem::weakly_canonical(b, error);
  return !error && ca == cb;
}

std::optional<std::string> OutputOverwritesInput(const std::filesystem::path& out,
                                                 const std::vector<TInputFile>& inputs) {
  for (const TInputFile& input : inputs)
    if (SameFile(out, input.Path))
      return "выходной файл " + Quoted(Shown(out), 200) + " — это входной файл " +
             Quoted(Shown(input.Path), 200) + "; укажите другое имя в --export-filename";
  return std::nullopt;
}

} // namespace palvix
